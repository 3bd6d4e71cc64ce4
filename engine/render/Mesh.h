#pragma once
// Vertex data with one index list per sub-mesh. Front faces wind clockwise as
// seen from the front, so the face normal is Cross(b - a, c - a) in our
// left-handed space. Setting triangles recalculates the bounds.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Asset.h"

namespace engine {

enum class MeshTopology : std::uint8_t { Triangles, Lines, Quads };

class Mesh final : public Asset {
public:
    explicit Mesh(std::string name = {}) : Asset(std::move(name)) {}
    ~Mesh() override;
    // A copy of all data, named like `other`.
    static std::shared_ptr<Mesh> Copy(const Mesh& other);

    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Index lists that no longer fit the new vertex count are cleared (with an error).
    void vertices(std::vector<Vector3> v);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    // Normals, uv and colours must be empty or have one entry per vertex; others are refused.
    const std::vector<Vector3>& normals() const { return normals_; }
    void normals(std::vector<Vector3> v);
    const std::vector<Vector2>& uv() const { return uv_; }
    void uv(std::vector<Vector2> v);
    const std::vector<Color>& colors() const { return colors_; }
    void colors(std::vector<Color> v);

    // Every sub-mesh's triangles, in sub-mesh order.
    std::vector<int> triangles() const;
    // Replaces all sub-meshes by one.
    void triangles(const std::vector<int>& t) { subMeshCount(1); SetTriangles(t, 0); }

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // New sub-meshes are empty; dropped ones lose their indices.
    void subMeshCount(int n);
    // Refused with an error (and false) when the count is not a multiple of the topology's
    // corner count, an index is outside the vertices, or the sub-mesh does not exist.
    bool SetTriangles(const std::vector<int>& t, int subMesh, bool calculateBounds = true);
    bool SetIndices(const std::vector<int>& indices, MeshTopology topology, int subMesh, bool calculateBounds = true);
    const std::vector<int>& GetTriangles(int subMesh) const;
    const std::vector<int>& GetIndices(int subMesh) const { return GetTriangles(subMesh); }
    MeshTopology GetTopology(int subMesh) const;

    const Bounds& bounds() const { return bounds_; }
    void bounds(const Bounds& b) { bounds_ = b; }
    // The box of all vertices (zero at the origin when there are none).
    void RecalculateBounds();
    // Area-weighted average of the face normals around each vertex (triangle sub-meshes).
    void RecalculateNormals();
    void Clear();

    // Changes each time the data the GPU holds goes stale.
    std::uint64_t version() const { return version_; }
    std::int64_t memoryBytes() const override;

private:
    struct SubMesh {
        std::vector<int> indices;
        MeshTopology topology = MeshTopology::Triangles;
    };
    bool FitsAttribute(std::size_t n, const char* what) const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<SubMesh> subMeshes_ = std::vector<SubMesh>(1);
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

// Hook for the renderer to free GPU buffers of meshes being destroyed.
using MeshReleaseFn = void (*)(Mesh& mesh);
void SetMeshReleaseHook(MeshReleaseFn fn);

}  // namespace engine
