#pragma once
// Where a viewport point of a camera meets a world plane.

#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace TrelkEngine::CameraUtils {

// Casts the camera's ray through viewPos (0..1 on both axes) against the
// plane: true with the hit point, else false and (0, 0, 0) (no camera, a ray
// parallel to the plane or pointing away from it).
bool ViewToWorldPositionOnPlane(const engine::Camera* camera, const engine::Vector3& viewPos,
                                const engine::Plane& worldPlane, engine::Vector3& worldPos);

}  // namespace TrelkEngine::CameraUtils
