/*
 * Maps screen points onto a rectangle by casting a ray at the rectangle's plane. The calls build
 * on each other: containment needs the local point, which needs the world point, which needs the
 * ray. Out points are zeroed first, so a false return leaves zero in them.
 */
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

#include "engine/math/Plane.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/detail/Bridges.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, Vector2 screenPoint) {
    Ray ray;
    // A camera for which the bridge gives no ray falls through to the overlay ray.
    if (cam && ui_bridge::ScreenPointToRay(cam, screenPoint, ray)) return ray;
    // Without a camera, screen pixels are world units: look straight down +z.
    return Ray(Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3::forward());
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint) {
    Vector3 s;
    if (cam && ui_bridge::WorldToScreenPoint(cam, worldPoint, s)) return Vector2{s.x, s.y};
    return Vector2{worldPoint.x, worldPoint.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector3& worldPoint) {
    worldPoint = Vector3::zero();
    if (!rect) return false;
    const Ray ray = ScreenPointToRay(cam, screenPoint);
    // The plane goes through the rectangle's position and faces its local -z. For an overlay
    // rectangle at z = 0 without rotation, screen point (300, 200) gives enter = 100 and world
    // point (300, 200, 0).
    const Plane plane(rect->rotation() * Vector3::back(), rect->position());
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return false;
    worldPoint = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
    localPoint = Vector2::zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    // The inverse transform removes position, rotation and scale, so the result compares directly
    // with rect().
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = Vector2{local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    return rect->rect().Contains(local);
}

}  // namespace engine
