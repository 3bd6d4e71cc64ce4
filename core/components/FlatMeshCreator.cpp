#include "core/components/FlatMeshCreator.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Mesh.h"

namespace TrelkEngine::FlatMeshCreator {

namespace {
constexpr const char* LOG_TAG = "[FlatMeshCreator] ";

bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }

// ceil(size / quad) as a count, or -1 when it is out of range.
int QuadCount(float size, float quad) {
    const double n = std::ceil(static_cast<double>(size) / static_cast<double>(quad));
    if (!(n >= 0.0) || n > kMaxQuadsPerAxis) return -1;
    return static_cast<int>(n);
}
}  // namespace

std::shared_ptr<engine::Mesh> CreateMesh(const MeshParameters& p, engine::Vector2& resOut) {
    resOut = engine::Vector2{};
    const bool sizesOk = Positive(p._quadSize.x) && Positive(p._quadSize.y) && Positive(p._textureSize.x) &&
                         Positive(p._textureSize.y) && std::isfinite(p._meshSize.x) && std::isfinite(p._meshSize.y) &&
                         p._meshSize.x >= 0.0f && p._meshSize.y >= 0.0f;
    const int qx = sizesOk ? QuadCount(p._meshSize.x, p._quadSize.x) : -1;
    const int qy = sizesOk ? QuadCount(p._meshSize.y, p._quadSize.y) : -1;
    if (qx < 0 || qy < 0) {
        engine::Log::Error(std::string(LOG_TAG) + "CreateMesh: mesh size " + p._meshSize.ToString() +
                           " with quad size " + p._quadSize.ToString() + " and texture size " +
                           p._textureSize.ToString() + " makes no grid of at most " +
                           std::to_string(kMaxQuadsPerAxis) + " quads a side");
        return nullptr;
    }
    const int w = qx + 1;
    const int h = qy + 1;
    resOut = engine::Vector2{static_cast<float>(w), static_cast<float>(h)};

    const engine::Vector3 normal = engine::Vector3::Cross(p._yAxis, p._xAxis);
    const engine::Vector2 u{p._quadSize.x / p._textureSize.x, p._quadSize.y / p._textureSize.y};
    const engine::Vector3 start = p._xAxis * (-p._meshSize.x * 0.5f) + p._yAxis * (p._meshSize.y * 0.5f);

    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    vertices.reserve(count);
    uvs.reserve(count);
    for (int r = 0; r < h; ++r) {
        engine::Vector3 v = start - p._yAxis * (static_cast<float>(r) * p._quadSize.y);
        float tx = 0.0f;
        const float ty = u.y * static_cast<float>(qy - r);
        for (int c = 0; c < w; ++c) {
            vertices.push_back(v);
            uvs.push_back(engine::Vector2{tx, ty});
            v += p._xAxis * p._quadSize.x;
            tx += u.x;
        }
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(6) * static_cast<std::size_t>(qx) * static_cast<std::size_t>(qy));
    for (int r = 0; r < qy; ++r)
        for (int c = 0; c < qx; ++c) {
            const int v = r * w + c;
            triangles.insert(triangles.end(), {v, v + 1, v + w, v + 1, v + w + 1, v + w});
        }

    auto mesh = std::make_shared<engine::Mesh>("FlatMesh");
    mesh->vertices(std::move(vertices));
    mesh->normals(std::vector<engine::Vector3>(count, normal));
    mesh->colors(std::vector<engine::Color>(count, engine::Color::white()));
    mesh->uv(std::move(uvs));
    mesh->triangles(triangles);
    return mesh;
}

}  // namespace TrelkEngine::FlatMeshCreator
