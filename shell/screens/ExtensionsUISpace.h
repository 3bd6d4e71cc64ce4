#pragma once
// Extensions, UI-space family: pointer and screen positions in the local space
// of UI elements, seen through the UI camera of the registered screen facade.
// Without a registered facade each logs an error and answers zero (or false).
// A facade without a UI camera converts as for an overlay canvas, where screen
// pixels are world units.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

namespace TrelkEngine::Extensions {

// The pointer (mouse) position in targ's local rectangle coordinates.
engine::Vector2 LocalMousePos(const engine::RectTransform* targ);
// targ's local rectangle contains the pointer.
bool IsMouseOver(const engine::RectTransform* targ);
// screenPos: x, y in pixels, z the distance in front of the UI camera; the result is
// that point in uiElement's local space (x and y).
engine::Vector2 ScreenToLocalUISpace(const engine::Transform* uiElement, const engine::Vector3& screenPos);
// worldPos as worldCamera sees it (with its depth), then as above.
engine::Vector2 WorldToLocalUISpace(const engine::Transform* uiElement, const engine::Vector3& worldPos,
                                    const engine::Camera* worldCamera);

}  // namespace TrelkEngine::Extensions
