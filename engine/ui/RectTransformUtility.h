#pragma once
// Conversions between screen points, rectangles and the world.
// A null camera means an overlay canvas: screen pixels are world units there.

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

struct RectTransformUtility {
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* cam = nullptr);
    // The point of the rectangle's plane under the screen point, in the rectangle's
    // local space. False when the plane is not in front of the camera (or is edge-on).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector3& worldPoint);
    static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint);
    static Ray ScreenPointToRay(const Camera* cam, Vector2 screenPoint);
};

}  // namespace engine
