#include "core/components/CameraUtils.h"

#include "engine/math/Ray.h"
#include "engine/render/Camera.h"

namespace TrelkEngine::CameraUtils {

bool ViewToWorldPositionOnPlane(const engine::Camera* camera, const engine::Vector3& viewPos,
                                const engine::Plane& worldPlane, engine::Vector3& worldPos) {
    worldPos = engine::Vector3{};
    if (!engine::IsAlive(camera)) return false;
    const engine::Ray ray = camera->ViewportPointToRay(viewPos);
    float distance = 0.0f;
    if (!worldPlane.Raycast(ray, distance)) return false;
    worldPos = ray.origin + ray.direction * distance;
    return true;
}

}  // namespace TrelkEngine::CameraUtils
