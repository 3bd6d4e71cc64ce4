#pragma once
// What the frame's callers queued for the render pass. Render module use only.

#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class Camera;
namespace detail {

struct QueuedMesh {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    Matrix4x4 matrix;
    int layer;
    Ref<Camera> camera;   // only for the camera it names, when hasCamera
    bool hasCamera;
    int subMesh;
};

std::vector<QueuedMesh>& QueuedMeshes();

}  // namespace detail
}  // namespace engine
