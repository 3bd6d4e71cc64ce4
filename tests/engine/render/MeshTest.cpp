// Mesh data rules, bounds and normals, and the built-in shapes.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/transform/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Checks how a mesh guards its data and derives bounds and normals, then applies the same ideas to
// the built-in shapes. Vertices come first and triangles second, because indices are checked
// against the vertices already present. The last tests move up to objects made by CreatePrimitive,
// where the filter holds the mesh and the renderer turns its bounds into world space. Built-in
// meshes are shared between objects, so changing one for a single object has to go through a
// private copy.
class MeshTest : public testing_support::EngineFixture {};

// A minimal valid mesh with one sub-mesh and indices 0 to 2, which other tests then break or
// recalculate.
std::shared_ptr<Mesh> Triangle() {
    auto m = std::make_shared<Mesh>("tri");
    m->vertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m->triangles({0, 1, 2});
    return m;
}

TEST_F(MeshTest, SettingTrianglesRecalculatesBounds) {
    auto m = std::make_shared<Mesh>();
    m->vertices({{-1, 2, 0}, {3, -4, 1}, {0, 0, 5}});
    // Setting vertices alone leaves the bounds as they were; assigning triangles is what refreshes
    // them.
    EXPECT_EQ(m->bounds().size(), Vector3::zero());
    m->triangles({0, 1, 2});
    // Taken axis by axis over the three points, so the corner (-1, -4, 0) need not be a vertex
    // itself.
    EXPECT_EQ(m->bounds().min(), (Vector3{-1, -4, 0}));
    EXPECT_EQ(m->bounds().max(), (Vector3{3, 2, 5}));
    m->Clear();
    EXPECT_EQ(m->vertexCount(), 0);
    // With no vertices there is no minimum or maximum to find, and the result must be an empty
    // box.
    m->RecalculateBounds();
    EXPECT_EQ(m->bounds().size(), Vector3::zero());
}

TEST_F(MeshTest, BadIndicesAndAttributesAreRefused) {
    auto m = Triangle();
    EXPECT_FALSE(m->SetTriangles({0, 1, 3}, 0));       // index past the vertices
    EXPECT_FALSE(m->SetTriangles({0, 1, -1}, 0));      // negative index
    EXPECT_FALSE(m->SetTriangles({0, 1}, 0));          // not whole triangles
    EXPECT_FALSE(m->SetTriangles({0, 1, 2}, 1));       // no such sub-mesh
    // A refused call leaves the earlier triangles in place.
    EXPECT_EQ(m->GetTriangles(0), (std::vector<int>{0, 1, 2}));
    m->normals({{0, 0, 1}});                            // one entry for three vertices
    EXPECT_TRUE(m->normals().empty());
    // Four refused triangle lists and one refused normal array make five errors. The count is
    // taken before the vertices shrink below.
    EXPECT_EQ(CountLogs(LogType::Error), 5);
    // Fewer vertices than the triangles use: the triangles go rather than point past the end.
    m->vertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(m->GetTriangles(0).empty());
}

TEST_F(MeshTest, SubMeshesKeepTheirOwnTriangles) {
    auto m = std::make_shared<Mesh>();
    m->vertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    // The count must be raised before sub-mesh 1 is filled, as a call for a sub-mesh that does not
    // exist is refused.
    m->subMeshCount(2);
    EXPECT_TRUE(m->SetTriangles({0, 1, 2}, 0));
    EXPECT_TRUE(m->SetTriangles({1, 3, 2}, 1));
    // The whole-mesh list joins the sub-meshes in order, with indices still counted from the
    // mesh's first vertex.
    EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
    EXPECT_EQ(m->GetTriangles(1), (std::vector<int>{1, 3, 2}));
    // Reading a sub-mesh out of range gives an empty list.
    EXPECT_TRUE(m->GetTriangles(7).empty());
    const std::int64_t before = m->memoryBytes();
    m->subMeshCount(1);
    // Dropping the second sub-mesh drops its three indices, so the reported size must shrink.
    EXPECT_LT(m->memoryBytes(), before);
}

TEST_F(MeshTest, RecalculateNormalsFollowsTheWinding) {
    auto m = Triangle();  // (0,0) (0,1) (1,0): clockwise seen from -z, so it faces -z
    m->RecalculateNormals();
    // The edges from vertex 0 are (0, 1, 0) and (1, 0, 0), and their cross product in that order
    // is (0, 0, -1).
    for (const Vector3& n : m->normals()) EXPECT_EQ(n, (Vector3{0, 0, -1}));
}

TEST_F(MeshTest, PrimitivesHaveTheirSizesAndFaceOutwards) {
    struct Case {
        PrimitiveType type;
        Vector3 min, max;
    };
    // Capsule and cylinder are two units high, the quad is flat in z and the plane is ten units
    // wide and flat in y. Bounds are compared exactly, so the outermost vertices must sit right on
    // these values.
    const Case cases[] = {
        {PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
        {PrimitiveType::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
    };
    for (const Case& c : cases) {
        auto m = PrimitiveMeshes::Get(c.type);
        const std::string name = m->name();
        EXPECT_EQ(m->bounds().min(), c.min) << name;
        EXPECT_EQ(m->bounds().max(), c.max) << name;
        // These are asserts because the loop below indexes normals by vertex index and reads
        // triangles three at a time; a mismatch would read past the end.
        ASSERT_EQ(m->normals().size(), m->vertices().size()) << name;
        ASSERT_EQ(m->uv().size(), m->vertices().size()) << name;
        const auto tris = m->triangles();
        ASSERT_FALSE(tris.empty()) << name;
        ASSERT_EQ(tris.size() % 3, 0u) << name;
        // Each face's winding normal agrees with its vertex normals, so back-face culling keeps it.
        int inward = 0;
        for (std::size_t i = 0; i < tris.size(); i += 3) {
            const auto& v = m->vertices();
            const auto& n = m->normals();
            const auto a = static_cast<std::size_t>(tris[i]), b = static_cast<std::size_t>(tris[i + 1]),
                       d = static_cast<std::size_t>(tris[i + 2]);
            // Uses the same edge order as the winding rule above, so the result points to the side
            // from which the face is clockwise.
            const Vector3 f = Vector3::Cross(v[b] - v[a], v[d] - v[a]);
            // Summing the three normals gives the mean direction on curved shapes. A triangle with
            // no area has a zero cross product and counts as inward too, so slivers at a sphere's
            // poles would fail here.
            if (Vector3::Dot(f, n[a] + n[b] + n[d]) <= 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0) << name;
    }
    // Six faces with four corners each: corners are not shared between faces, so each face can
    // have its own flat normal.
    EXPECT_EQ(PrimitiveMeshes::Cube()->vertexCount(), 24);
    EXPECT_EQ(PrimitiveMeshes::Quad()->normals()[0], (Vector3{0, 0, -1}));  // towards a default camera
    EXPECT_EQ(PrimitiveMeshes::Plane()->normals()[0], Vector3::up());
}

TEST_F(MeshTest, CreatePrimitiveBuildsARenderableObject) {
    GameObject* go = CreatePrimitive(PrimitiveType::Sphere);
    EXPECT_EQ(go->name(), "Sphere");
    auto* filter = go->GetComponent<MeshFilter>();
    auto* renderer = go->GetComponent<MeshRenderer>();
    ASSERT_TRUE(filter && renderer);
    // Compares pointers: the object uses the shared built-in mesh and not a copy.
    EXPECT_EQ(filter->sharedMesh(), PrimitiveMeshes::Sphere());
    ASSERT_TRUE(renderer->sharedMaterial());
    EXPECT_EQ(renderer->sharedMaterial()->shader()->name(), "Standard");
    // World bounds follow the transform.
    go->transform()->position({10, 0, 0});
    go->transform()->localScale({2, 2, 2});
    EXPECT_EQ(renderer->bounds().center, (Vector3{10, 0, 0}));
    // Extents are half sizes: 0.5 * 2 = 1 on each axis.
    EXPECT_EQ(renderer->bounds().extents, Vector3::one());
    go->transform()->rotation(Quaternion::Euler(0, 0, 45));
    // The mesh's box is what gets turned, not its vertices. A square of half side 1 at 45 degrees
    // reaches cos 45 + sin 45 = 1.414, while the sphere itself would still reach 1.
    EXPECT_NEAR(renderer->bounds().extents.x, std::sqrt(2.0f), 1e-4f);
}

TEST_F(MeshTest, MeshFilterMeshIsAPrivateCopy) {
    GameObject* a = CreatePrimitive(PrimitiveType::Cube);
    GameObject* b = CreatePrimitive(PrimitiveType::Cube);
    // Asking for mesh() gives this filter its own copy, so the edit below must not reach the
    // shared cube or the second object.
    Mesh* own = a->GetComponent<MeshFilter>()->mesh();
    own->vertices({{0, 0, 0}});
    EXPECT_EQ(PrimitiveMeshes::Cube()->vertexCount(), 24);
    EXPECT_EQ(b->GetComponent<MeshFilter>()->sharedMesh(), PrimitiveMeshes::Cube());
    EXPECT_EQ(a->GetComponent<MeshFilter>()->mesh(), own);  // made once
}

}  // namespace
