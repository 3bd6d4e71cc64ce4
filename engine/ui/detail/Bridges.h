#pragma once
// The UI's only contact with cameras and sprites, kept in one place so the
// rest of the module does not depend on how the renderer defines them.
// Each call answers false when it cannot (no such camera or sprite).

#include "engine/math/CameraMath.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Sprite;
}  // namespace engine

namespace engine::ui_bridge {

// The camera's placement, lens and pixel rectangle.
bool ViewOf(const Camera* cam, CameraView& view);

bool ScreenPointToRay(const Camera* cam, Vector2 screenPoint, Ray& ray);
bool WorldToScreenPoint(const Camera* cam, const Vector3& world, Vector3& screen);
// Where a camera canvas sits: `distance` in front of the camera, turned like it,
// with the world size of one screen pixel at that distance.
bool CanvasPlacement(const Camera* cam, float distance, Vector2 screenSize, Vector3& position,
                     Quaternion& rotation, float& worldUnitsPerPixel);
bool CanvasPlacement(const CameraView& view, float distance, Vector3& position, Quaternion& rotation,
                     float& worldUnitsPerPixel);
// A sprite's size in pixels and its uv rectangle in its texture (y up).
bool SpriteInfo(const Sprite* sprite, Vector2& sizePixels, Rect& uv);

}  // namespace engine::ui_bridge
