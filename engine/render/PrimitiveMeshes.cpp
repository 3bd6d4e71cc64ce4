/*
 * Generates the built-in shapes in code and wraps them in ready-made objects. Each Make function
 * fills a Builder with grids, discs or rings of vertices, and Builder::Make() turns the arrays
 * into a Mesh. The PrimitiveMeshes getters build a shape on first use and hand out the same mesh
 * afterwards. CreatePrimitive() attaches that mesh and the default material to a new object.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

struct Builder {
    // Parallel arrays: entry i of v, n and uv describes one vertex, and t holds indices into them.
    // Add() keeps them the same length.
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;

    int Add(const Vector3& p, const Vector3& normal, Vector2 tex) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(tex);
        return static_cast<int>(v.size()) - 1;
    }
    // Winds the triangle so that it faces along its vertex normals; drops slivers at poles.
    void Tri(int a, int b, int c) {
        const auto A = static_cast<std::size_t>(a), B = static_cast<std::size_t>(b), C = static_cast<std::size_t>(c);
        const Vector3 f = Vector3::Cross(v[B] - v[A], v[C] - v[A]);
        // A tolerance is needed because the cosine at a pole is not exactly zero in floats, so the
        // pole ring's points differ slightly. The limit applies to the squared cross product, so
        // it drops triangles with an area below about 5e-8.
        if (f.sqrMagnitude() < 1e-14f) return;
        // Swapping two corners reverses the winding, so callers may pass corners in either order
        // as long as the normals are right.
        if (Vector3::Dot(f, n[A] + n[B] + n[C]) < 0.0f) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    // A flat grid of segU x segV cells centred on c, spanned by u and v (half sizes), facing n.
    void Grid(const Vector3& c, const Vector3& u, const Vector3& vv, const Vector3& normal, int segU, int segV) {
        // Indices are offset by what is already stored, so several pieces can share one builder.
        // The cube's second face starts at 4.
        const int base = static_cast<int>(v.size());
        for (int j = 0; j <= segV; ++j)
            for (int i = 0; i <= segU; ++i) {
                const float s = static_cast<float>(i) / static_cast<float>(segU);
                const float r = static_cast<float>(j) / static_cast<float>(segV);
                // Maps 0..1 to -1..1 around the centre. For the plane, with u 5 long and 10 cells,
                // i = 0, 5 and 10 give x = -5, 0 and 5.
                Add(c + u * (2.0f * s - 1.0f) + vv * (2.0f * r - 1.0f), normal, {s, r});
            }
        for (int j = 0; j < segV; ++j)
            for (int i = 0; i < segU; ++i) {
                // Rows are segU + 1 vertices apart. a and b are neighbours along u, d and e the
                // same pair one row further, and the cell is split along a-e.
                const int a = base + j * (segU + 1) + i, b = a + 1, d = a + (segU + 1), e = d + 1;
                Tri(a, d, e);
                Tri(a, e, b);
            }
    }
    // Rings of a surface of revolution around y: each ring (y, radius, normal y, normal radius, v).
    struct Ring {
        // The normal is given apart from the radius because the two need not agree: a cylinder
        // wall has radius 0.5 but a purely horizontal normal.
        float y, radius, ny, nr, tv;
    };
    // Joins each ring to the next one in the list, so rings must come in order along the surface.
    void Revolve(const std::vector<Ring>& rings, int slices) {
        const int base = static_cast<int>(v.size());
        for (const Ring& r : rings)
            for (int j = 0; j <= slices; ++j) {
                // The last vertex of a ring repeats the position of the first, because the seam
                // needs both u = 0 and u = 1. With 24 slices a ring has 25 vertices.
                const float a = Mathf::PI * 2.0f * static_cast<float>(j) / static_cast<float>(slices);
                const float cx = std::cos(a), sz = std::sin(a);
                Add({cx * r.radius, r.y, sz * r.radius}, Vector3::Normalize({cx * r.nr, r.ny, sz * r.nr}),
                    {static_cast<float>(j) / static_cast<float>(slices), r.tv});
            }
        for (std::size_t i = 0; i + 1 < rings.size(); ++i)
            for (int j = 0; j < slices; ++j) {
                const int a = base + static_cast<int>(i) * (slices + 1) + j, b = a + 1, d = a + slices + 1, e = d + 1;
                Tri(a, d, e);
                Tri(a, e, b);
            }
    }
    // A flat disc at height y facing up (+1) or down (-1).
    void Disc(float y, float radius, float facing, int slices) {
        // The disc has its own rim vertices even where a wall already has some at the same place;
        // sharing them would blend the normals and round off the edge.
        const int centre = Add({0.0f, y, 0.0f}, {0.0f, facing, 0.0f}, {0.5f, 0.5f});
        const int base = static_cast<int>(v.size());
        for (int j = 0; j <= slices; ++j) {
            const float a = Mathf::PI * 2.0f * static_cast<float>(j) / static_cast<float>(slices);
            Add({std::cos(a) * radius, y, std::sin(a) * radius}, {0.0f, facing, 0.0f},
                {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int j = 0; j < slices; ++j) Tri(centre, base + j, base + j + 1);
    }
    // Moves the vertex arrays out, so a builder makes one mesh only.
    std::shared_ptr<Mesh> Make(const char* name) {
        auto m = std::make_shared<Mesh>(name);
        // Vertices go first, since Mesh checks the other arrays against their count; setting the
        // triangles last also computes the bounds.
        m->vertices(std::move(v));
        m->normals(std::move(n));
        m->uv(std::move(uv));
        m->triangles(t);
        return m;
    }
};

constexpr int kSlices = 24;
// Counts pole to pole, and Hemisphere() takes half, so keep it even.
constexpr int kStacks = 16;

std::shared_ptr<Mesh> MakeCube() {
    Builder b;
    const Vector3 dirs[6] = {Vector3::forward(), Vector3::back(), Vector3::up(),
                             Vector3::down(),    Vector3::right(), Vector3::left()};
    // Four separate vertices per face, 24 in all, keep the faces flat-shaded. On the top and
    // bottom faces "up" would be parallel to n and give a zero cross product, so forward stands
    // in.
    for (const Vector3& n : dirs) {
        // v is "up" on the face; u = n x v keeps the quad's corners clockwise seen from outside.
        const Vector3 vv = Mathf::Abs(n.y) > 0.5f ? Vector3::forward() : Vector3::up();
        const Vector3 u = Vector3::Cross(n, vv);
        b.Grid(n * 0.5f, u * 0.5f, vv * 0.5f, n, 1, 1);
    }
    return b.Make("Cube");
}

std::vector<Builder::Ring> Hemisphere(float centreY, float radius, bool top, bool includeEquator, float v0, float v1) {
    std::vector<Builder::Ring> rings;
    const int n = kStacks / 2;
    for (int i = 0; i <= n; ++i) {
        // Leaves out the ring at the equator, which is the first of a top half and the last of a
        // bottom half.
        if (!includeEquator && ((top && i == 0) || (!top && i == n))) continue;
        // phi from -90 (bottom pole) to 0 for the bottom half, 0 to 90 for the top half.
        const float k = static_cast<float>(i) / static_cast<float>(n);
        // For i = 4 of 8, k is 0.5, so phi is -45 degrees in the bottom half and 45 in the top.
        const float phi = top ? k * Mathf::PI * 0.5f : (k - 1.0f) * Mathf::PI * 0.5f;
        rings.push_back({centreY + std::sin(phi) * radius, std::cos(phi) * radius, std::sin(phi), std::cos(phi),
                         v0 + (v1 - v0) * k});
    }
    return rings;
}

std::shared_ptr<Mesh> MakeSphere() {
    Builder b;
    auto rings = Hemisphere(0.0f, 0.5f, false, true, 0.0f, 0.5f);
    // The bottom half already ends with the equator ring, so the top half skips it: 9 + 8 = 17
    // rings.
    auto top = Hemisphere(0.0f, 0.5f, true, false, 0.5f, 1.0f);
    rings.insert(rings.end(), top.begin(), top.end());
    b.Revolve(rings, kSlices);
    return b.Make("Sphere");
}

std::shared_ptr<Mesh> MakeCapsule() {
    Builder b;
    // Two hemispheres 1 apart; the strip between their equators is the cylinder part.
    auto rings = Hemisphere(-0.5f, 0.5f, false, true, 0.0f, 0.25f);
    // Both equators are kept here, at y = -0.5 and 0.5, and the wall between them takes v from
    // 0.25 to 0.75.
    auto top = Hemisphere(0.5f, 0.5f, true, true, 0.75f, 1.0f);
    rings.insert(rings.end(), top.begin(), top.end());
    b.Revolve(rings, kSlices);
    return b.Make("Capsule");
}

std::shared_ptr<Mesh> MakeCylinder() {
    Builder b;
    b.Revolve({{-1.0f, 0.5f, 0.0f, 1.0f, 0.0f}, {1.0f, 0.5f, 0.0f, 1.0f, 1.0f}}, kSlices);
    b.Disc(1.0f, 0.5f, 1.0f, kSlices);
    b.Disc(-1.0f, 0.5f, -1.0f, kSlices);
    return b.Make("Cylinder");
}

std::shared_ptr<Mesh> MakeQuad() {
    Builder b;
    b.Grid(Vector3::zero(), Vector3::right() * 0.5f, Vector3::up() * 0.5f, Vector3::back(), 1, 1);
    return b.Make("Quad");
}

std::shared_ptr<Mesh> MakePlane() {
    Builder b;
    // Ten units wide with ten cells a side, so each cell is one unit.
    b.Grid(Vector3::zero(), Vector3::right() * 5.0f, Vector3::forward() * 5.0f, Vector3::up(), 10, 10);
    return b.Make("Plane");
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::Cube() {
    // Shared by all callers, so editing this mesh changes each object that uses it; Mesh::Copy()
    // gives a separate one.
    static const std::shared_ptr<Mesh> m = MakeCube();
    return m;
}
std::shared_ptr<Mesh> PrimitiveMeshes::Sphere() {
    static const std::shared_ptr<Mesh> m = MakeSphere();
    return m;
}
std::shared_ptr<Mesh> PrimitiveMeshes::Capsule() {
    static const std::shared_ptr<Mesh> m = MakeCapsule();
    return m;
}
std::shared_ptr<Mesh> PrimitiveMeshes::Cylinder() {
    static const std::shared_ptr<Mesh> m = MakeCylinder();
    return m;
}
std::shared_ptr<Mesh> PrimitiveMeshes::Quad() {
    static const std::shared_ptr<Mesh> m = MakeQuad();
    return m;
}
std::shared_ptr<Mesh> PrimitiveMeshes::Plane() {
    static const std::shared_ptr<Mesh> m = MakePlane();
    return m;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Get(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere: return Sphere();
        case PrimitiveType::Capsule: return Capsule();
        case PrimitiveType::Cylinder: return Cylinder();
        case PrimitiveType::Cube: return Cube();
        case PrimitiveType::Plane: return Plane();
        case PrimitiveType::Quad: return Quad();
    }
    return Cube();
}

GameObject* CreatePrimitive(PrimitiveType type) {
    // Indexed by the enum's value, so the names must stay in the order of PrimitiveType.
    static const char* const kNames[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    GameObject* go = GameObject::Create(kNames[static_cast<int>(type)]);
    go->AddComponent<MeshFilter>()->sharedMesh(PrimitiveMeshes::Get(type));
    go->AddComponent<MeshRenderer>()->sharedMaterial(Material::DefaultMaterial());
    return go;
}

}  // namespace engine
