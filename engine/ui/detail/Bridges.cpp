/*
 * Reads cameras through a CameraView copy and sprites through their rectangles, returning false
 * before touching any output when the object is not alive or its numbers are unusable.
 */
#include "engine/ui/detail/Bridges.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

// The camera maths is CameraView's; a camera is reached through its view().

namespace engine::ui_bridge {

bool ViewOf(const Camera* cam, CameraView& view) {
    if (!engine::IsAlive(cam)) return false;
    view = cam->view();
    return true;
}

bool ScreenPointToRay(const Camera* cam, Vector2 p, Ray& ray) {
    CameraView v;
    if (!ViewOf(cam, v)) return false;
    ray = v.ScreenPointToRay(Vector3(p.x, p.y, 0.0f));
    return true;
}

bool WorldToScreenPoint(const Camera* cam, const Vector3& world, Vector3& screen) {
    CameraView v;
    if (!ViewOf(cam, v)) return false;
    screen = v.WorldToScreenPoint(world);
    return true;
}

bool CanvasPlacement(const CameraView& v, float distance, Vector3& position, Quaternion& rotation,
                     float& unitsPerPixel) {
    const float pixelHeight = v.pixelHeight();
    // Written as a negated comparison so that a NaN height is refused as well as zero and negative
    // ones.
    if (!(pixelHeight > 0.0f) || !std::isfinite(distance)) return false;
    // The visible height in world units. Orthographic size 5 gives 10 at any distance; a 60 degree
    // field of view at distance 10 gives 2 * 10 * tan(30) = 11.55. Over 1000 pixels that is 0.01
    // and 0.01155 units per pixel.
    const float worldHeight = v.orthographic ? 2.0f * v.orthographicSize
                                             : 2.0f * distance * std::tan(v.fieldOfView * 0.5f * Mathf::Deg2Rad);
    // In perspective a distance of zero or less ends here, since the height is proportional to it.
    if (!std::isfinite(worldHeight) || worldHeight <= 0.0f) return false;
    rotation = v.rotation;
    position = v.position + v.rotation * Vector3::forward() * distance;
    unitsPerPixel = worldHeight / pixelHeight;
    return true;
}

bool CanvasPlacement(const Camera* cam, float distance, Vector2, Vector3& position, Quaternion& rotation,
                     float& unitsPerPixel) {
    CameraView v;
    if (!ViewOf(cam, v)) return false;
    return CanvasPlacement(v, distance, position, rotation, unitsPerPixel);
}

bool SpriteInfo(const Sprite* sprite, Vector2& sizePixels, Rect& uv) {
    if (!engine::IsAlive(sprite) || !sprite->texture()) return false;
    sizePixels = sprite->rect().size();
    uv = sprite->uvRect();
    return true;
}

}  // namespace engine::ui_bridge
