/*
 * Intersects a ray through a screen point with a UI element's own plane and reads the hit in that
 * element's local space. The world version projects its point to the screen first and then takes
 * the same path, so both write the output only after a hit. Nothing is stored between calls.
 */
#include "game/controls/ControlsUISpace.h"

#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/transform/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/camera/CameraController.h"

namespace game {

bool ControlsUISpace::ScreenToLocalUISpace(const engine::Transform* uiElement, const engine::Vector3& screenPos,
                                           engine::Vector2& local) {
    if (!engine::IsAlive(uiElement)) return false;
    const engine::Canvas* canvas = uiElement->GetComponentInParent<engine::Canvas>();
    const engine::Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    const engine::Ray ray =
        engine::RectTransformUtility::ScreenPointToRay(cam, engine::Vector2{screenPos.x, screenPos.y});
    // The plane passes through the element's position, facing its local back, so a hit has a local
    // z of about 0 and dropping it below loses nothing.
    const engine::Plane plane(uiElement->rotation() * engine::Vector3::back(), uiElement->position());
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return false;
    const engine::Vector3 p = uiElement->InverseTransformPoint(ray.GetPoint(enter));
    local = engine::Vector2{p.x, p.y};
    return true;
}

bool ControlsUISpace::WorldToLocalUISpace(const engine::Transform* uiElement, const engine::Vector3& worldPos,
                                          const engine::Camera* worldCamera, engine::Vector2& local) {
    // Checked here because the camera is dereferenced next; the element is checked inside the call
    // it is passed to.
    if (!engine::IsAlive(worldCamera)) return false;
    return ScreenToLocalUISpace(uiElement, worldCamera->WorldToScreenPoint(worldPos), local);
}

engine::Camera* ControlsUISpace::GameCamera() {
    CameraController* rig = CameraController::_pInstance();
    return rig ? rig->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace game
