/*
 * Holds mesh data on the CPU and keeps it consistent enough to draw: each attribute array is empty
 * or matches the vertex count, and each index points at an existing vertex. Setters check their
 * input before storing it, and vertices() clears what a new count makes invalid. Changes to
 * vertices, attributes or indices raise version_, while bounds do not. Set vertices first, since
 * attributes and indices are checked against them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Null until a hook is set; destroying a mesh then just frees its CPU data.
MeshReleaseFn g_release = nullptr;

int CornerCount(MeshTopology t) {
    switch (t) {
        case MeshTopology::Triangles: return 3;
        case MeshTopology::Lines: return 2;
        case MeshTopology::Quads: return 4;
    }
    return 3;
}

// GetTriangles() returns a reference, so its out-of-range answer needs an object that outlives the
// call.
const std::vector<int>& EmptyIndices() {
    static const std::vector<int> empty;
    return empty;
}

}  // namespace

void SetMeshReleaseHook(MeshReleaseFn fn) { g_release = fn; }

Mesh::~Mesh() {
    // Runs before the members are destroyed, so the hook still sees an intact mesh.
    if (g_release) g_release(*this);
}

// Copies the fields directly, without the setters' checks, because the source already meets them.
// The copy has its own version, starting at 1.
std::shared_ptr<Mesh> Mesh::Copy(const Mesh& other) {
    auto m = std::make_shared<Mesh>(other.name());
    m->vertices_ = other.vertices_;
    m->normals_ = other.normals_;
    m->uv_ = other.uv_;
    m->colors_ = other.colors_;
    m->subMeshes_ = other.subMeshes_;
    m->bounds_ = other.bounds_;
    return m;
}

bool Mesh::FitsAttribute(std::size_t n, const char* what) const {
    // An empty array is accepted as the way to remove an attribute.
    if (n == 0 || n == vertices_.size()) return true;
    Log::Error(std::string("Mesh.") + what + ": the array needs one entry per vertex", this);
    return false;
}

// Leaves bounds_ as it was; RecalculateBounds() or a later SetIndices() brings it up to date.
void Mesh::vertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    // Attributes and indices that no longer match would be read past their end when drawn.
    if (!normals_.empty() && normals_.size() != vertices_.size()) normals_.clear();
    if (!uv_.empty() && uv_.size() != vertices_.size()) uv_.clear();
    if (!colors_.empty() && colors_.size() != vertices_.size()) colors_.clear();
    const auto n = static_cast<int>(vertices_.size());
    for (auto& sm : subMeshes_) {
        // Only the upper limit needs testing, as SetIndices() refuses negative indices. Going from
        // 10 vertices to 8, a list containing index 8 is cleared whole, while one that stops at 7
        // stays.
        if (std::any_of(sm.indices.begin(), sm.indices.end(), [n](int i) { return i >= n; })) {
            Log::Error("Mesh.vertices: too few vertices for the triangles; the triangles were cleared", this);
            sm.indices.clear();
        }
    }
    ++version_;
}

void Mesh::normals(std::vector<Vector3> v) {
    if (!FitsAttribute(v.size(), "normals")) return;
    normals_ = std::move(v);
    ++version_;
}

void Mesh::uv(std::vector<Vector2> v) {
    if (!FitsAttribute(v.size(), "uv")) return;
    uv_ = std::move(v);
    ++version_;
}

void Mesh::colors(std::vector<Color> v) {
    if (!FitsAttribute(v.size(), "colors")) return;
    colors_ = std::move(v);
    ++version_;
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> out;
    // Line and quad sub-meshes are left out, whereas GetTriangles() returns a sub-mesh's indices
    // whatever its topology.
    for (const auto& sm : subMeshes_)
        if (sm.topology == MeshTopology::Triangles) out.insert(out.end(), sm.indices.begin(), sm.indices.end());
    return out;
}

void Mesh::subMeshCount(int n) {
    subMeshes_.resize(static_cast<std::size_t>(std::max(0, n)));
    ++version_;
}

bool Mesh::SetTriangles(const std::vector<int>& t, int subMesh, bool calculateBounds) {
    return SetIndices(t, MeshTopology::Triangles, subMesh, calculateBounds);
}

// All checks come before the first write, so a refused call leaves the mesh unchanged. An empty
// list passes them and empties the sub-mesh.
bool Mesh::SetIndices(const std::vector<int>& indices, MeshTopology topology, int subMesh, bool calculateBounds) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Error("Mesh.SetIndices: sub-mesh index out of range", this);
        return false;
    }
    // For triangles, 7 indices leave a remainder of 1 and are refused.
    if (indices.size() % static_cast<std::size_t>(CornerCount(topology)) != 0) {
        Log::Error("Mesh.SetIndices: the index count does not fit the topology", this);
        return false;
    }
    const auto n = static_cast<int>(vertices_.size());
    if (std::any_of(indices.begin(), indices.end(), [n](int i) { return i < 0 || i >= n; })) {
        Log::Error("Mesh.SetIndices: an index is out of bounds of the vertices", this);
        return false;
    }
    auto& sm = subMeshes_[static_cast<std::size_t>(subMesh)];
    sm.indices = indices;
    sm.topology = topology;
    if (calculateBounds) RecalculateBounds();
    ++version_;
    return true;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return EmptyIndices();
    return subMeshes_[static_cast<std::size_t>(subMesh)].indices;
}

MeshTopology Mesh::GetTopology(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return MeshTopology::Triangles;
    return subMeshes_[static_cast<std::size_t>(subMesh)].topology;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (const auto& v : vertices_) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    // Sums face normals per vertex index: triangles sharing an index are smoothed together, while
    // vertices duplicated at one position keep separate normals and a hard edge.
    std::vector<Vector3> n(vertices_.size(), Vector3::zero());
    for (const auto& sm : subMeshes_) {
        if (sm.topology != MeshTopology::Triangles) continue;
        for (std::size_t i = 0; i + 2 < sm.indices.size(); i += 3) {
            const auto a = static_cast<std::size_t>(sm.indices[i]), b = static_cast<std::size_t>(sm.indices[i + 1]),
                       c = static_cast<std::size_t>(sm.indices[i + 2]);
            // Unnormalised: its length is twice the area, so big faces weigh more.
            const Vector3 f = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += f;
            n[b] += f;
            n[c] += f;
        }
    }
    for (auto& v : n) v = Vector3::Normalize(v);
    normals_ = std::move(n);
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    // One empty sub-mesh remains, so SetTriangles(t, 0) works straight away.
    subMeshes_.assign(1, SubMesh{});
    bounds_ = Bounds();
    // Raised, not reset, so that a number seen earlier does not come back and hide the change.
    ++version_;
}

std::int64_t Mesh::memoryBytes() const {
    std::size_t bytes = vertices_.size() * sizeof(Vector3) + normals_.size() * sizeof(Vector3) +
                        uv_.size() * sizeof(Vector2) + colors_.size() * sizeof(Color);
    for (const auto& sm : subMeshes_) bytes += sm.indices.size() * sizeof(int);
    return static_cast<std::int64_t>(bytes);
}

}  // namespace engine
