/*
 * Converts pointer, screen and world positions into the local space of UI elements. The pointer
 * functions pass the UI camera to ScreenPointToLocalPointInRectangle, while ScreenToLocalUISpace
 * goes through world space and WorldToLocalUISpace builds on it. The camera comes from UICamera,
 * and a failed step gives zero or false.
 */
#include "shell/screens/ExtensionsUISpace.h"

#include <string>

#include "core/patterns/Facades.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "shell/screens/ScreenFacade.h"

namespace TrelkEngine::Extensions {

namespace {
constexpr const char* LOG_TAG = "[Extensions] ";

// The facade must be registered; its camera may be absent (overlay conversions).
bool UICamera(const char* operation, const engine::Camera*& camera) {
    const ScreenFacade* facade = Facades<ScreenFacade>::Instance();
    if (!facade) {
        engine::Log::Error(std::string(LOG_TAG) + operation + ": No screen facade registered");
        return false;
    }
    camera = facade->_pMainUICamera();
    return true;
}
}  // namespace

engine::Vector2 LocalMousePos(const engine::RectTransform* targ) {
    const engine::Camera* camera = nullptr;
    // The null test comes first, so a null target answers zero without a log line.
    if (!targ || !UICamera("LocalMousePos", camera)) return {};
    const engine::Vector3 mouse = engine::Input::mousePosition();
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(targ, {mouse.x, mouse.y}, camera, local))
        return {};
    return local;
}

// The pointer is taken into targ's local coordinates because rect() is expressed in them. A failed
// conversion counts as not over.
bool IsMouseOver(const engine::RectTransform* targ) {
    const engine::Camera* camera = nullptr;
    if (!targ || !UICamera("IsMouseOver", camera)) return false;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(targ, {mouse.x, mouse.y}, camera, local))
        return false;
    return targ->rect().Contains(local);
}

engine::Vector2 ScreenToLocalUISpace(const engine::Transform* uiElement, const engine::Vector3& screenPos) {
    const engine::Camera* camera = nullptr;
    if (!uiElement || !UICamera("ScreenToLocalUISpace", camera)) return {};
    // Without a camera the pixels serve as world units and the depth is dropped: (100, 200, 5)
    // becomes (100, 200, 0).
    const engine::Vector3 world = camera ? camera->ScreenToWorldPoint(screenPos) : engine::Vector3(screenPos.x, screenPos.y, 0.0f);
    const engine::Vector3 local = uiElement->InverseTransformPoint(world);
    return {local.x, local.y};
}

engine::Vector2 WorldToLocalUISpace(const engine::Transform* uiElement, const engine::Vector3& worldPos,
                                    const engine::Camera* worldCamera) {
    if (!worldCamera) {
        engine::Log::Error(std::string(LOG_TAG) + "WorldToLocalUISpace: Null worldCamera");
        return {};
    }
    // The z from WorldToScreenPoint is the depth in front of worldCamera, and it is used again as
    // the distance in front of the UI camera.
    return ScreenToLocalUISpace(uiElement, worldCamera->WorldToScreenPoint(worldPos));
}

}  // namespace TrelkEngine::Extensions
