#pragma once
// The conversions the touch controls place themselves with: screen pixels
// into a UI element's local space, and world points seen by the game camera
// into the same space. Kept in one place so every control measures alike.
//
// A screen point is taken through the camera the element's canvas is seen by
// (none for an overlay canvas, where screen pixels are world units) onto the
// element's own plane, so the result is exact for tilted and perspective
// canvases too.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

struct ControlsUISpace {
    // screenPos in pixels (origin bottom left) to uiElement's local x and y.
    // False, with local unchanged, when the element's plane is not under the point.
    static bool ScreenToLocalUISpace(const engine::Transform* uiElement, const engine::Vector3& screenPos,
                                     engine::Vector2& local);
    // worldCamera projects worldPos to the screen, then as above. False without a camera.
    static bool WorldToLocalUISpace(const engine::Transform* uiElement, const engine::Vector3& worldPos,
                                    const engine::Camera* worldCamera, engine::Vector2& local);
    // The camera on the game camera rig (CameraController), or null.
    static engine::Camera* GameCamera();
};

}  // namespace game
