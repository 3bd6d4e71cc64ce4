#pragma once
// Builds a flat grid mesh of whole quads spanned by two axes, centred on the
// origin: rows run from the top-left corner down _yAxis, vertices along
// _xAxis, the normal is _yAxis x _xAxis. When the mesh size is not a
// multiple of the quad size the grid runs past it on the right and bottom.

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}

namespace TrelkEngine::FlatMeshCreator {

struct MeshParameters {
    engine::Vector2 _meshSize{1.0f, 1.0f};
    engine::Vector2 _quadSize{1.0f, 1.0f};
    engine::Vector2 _textureSize{1.0f, 1.0f};
    engine::Vector3 _xAxis{1.0f, 0.0f, 0.0f};
    engine::Vector3 _yAxis{0.0f, 1.0f, 0.0f};
};

// Most quads along one axis; a larger grid is refused.
inline constexpr int kMaxQuadsPerAxis = 1024;

// resOut gets the vertex count along each axis. A quad or texture size of 0
// or less or not finite, a mesh size that is negative or not finite, or a
// grid past kMaxQuadsPerAxis logs an error and gives no mesh (resOut (0, 0)).
std::shared_ptr<engine::Mesh> CreateMesh(const MeshParameters& meshParams, engine::Vector2& resOut);

}  // namespace TrelkEngine::FlatMeshCreator
