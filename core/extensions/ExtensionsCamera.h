#pragma once
// Extensions, camera family: view tests, the on-screen test, the screen box
// of a world box and the screen rectangle of a UI rectangle.
// Written against the camera conversions of engine/math/CameraMath.h, so they
// take a CameraView or any camera type (by reference or pointer) offering
// WorldToViewportPoint, WorldToScreenPoint, projectionMatrix and
// worldToCameraMatrix.

#include <cstddef>
#include <type_traits>

#include "core/extensions/ExtensionsEngineObjects.h"
#include "engine/math/Bounds.h"
#include "engine/math/CameraMath.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Screen.h"

namespace engine {
class RectTransform;
}

namespace TrelkEngine::Extensions {

namespace detail {
template <typename C>
const C& CameraRef(const C& c) {
    return c;
}
template <typename C>
const C& CameraRef(const C* c) {
    return *c;
}
template <typename C>
const C& CameraRef(C* c) {
    return *c;
}
}  // namespace detail

// In front of the camera and inside the viewport widened by normPadding on every side.
template <typename Cam>
bool IsInView(const Cam& targ, const engine::Vector3& worldPoint, float normPadding = 0.0f) {
    engine::Vector3 v = detail::CameraRef(targ).WorldToViewportPoint(worldPoint);
    return v.z > 0.0f && -normPadding < v.x && v.x < 1.0f + normPadding && -normPadding < v.y &&
           v.y < 1.0f + normPadding;
}

// In front of the camera and inside the viewport narrowed by normBorder on every side.
template <typename Cam>
bool IsPointInFrustrum(const Cam& targ, const engine::Vector3& point, float normBorder = 0.0f) {
    engine::Vector3 v = detail::CameraRef(targ).WorldToViewportPoint(point);
    return v.z > 0.0f && normBorder < v.x && v.x < 1.0f - normBorder && normBorder < v.y && v.y < 1.0f - normBorder;
}

// The box meets the camera's view volume (six frustum planes against the box).
template <typename Cam>
bool AreBoundsInView(const Cam& targ, const engine::Bounds& bounds) {
    const auto& cam = detail::CameraRef(targ);
    engine::Plane planes[6];
    engine::GeometryUtility::CalculateFrustumPlanes(cam.projectionMatrix() * cam.worldToCameraMatrix(), planes);
    return engine::GeometryUtility::TestPlanesAABB(planes, bounds);
}

// The point's screen position lies within the screen's pixels, edges
// included. Depth is not tested, so a point behind the camera can pass; a
// null camera never does.
template <typename Cam>
bool IsOnScreen(const engine::Vector3& worldPos, const Cam* camera) {
    if (camera == nullptr) return false;
    const engine::Vector3 s = camera->WorldToScreenPoint(worldPos);
    return 0.0f <= s.x && s.x <= static_cast<float>(engine::Screen::width()) && 0.0f <= s.y &&
           s.y <= static_cast<float>(engine::Screen::height());
}
inline bool IsOnScreen(const engine::Vector3& /*worldPos*/, std::nullptr_t) { return false; }

// The screen-space box (pixels, depth in z) holding the screen points of the
// world box's centre and eight corners.
template <typename Cam>
engine::Bounds WorldToScreenBounds(const Cam& cam, const engine::Bounds& bounds) {
    const auto& c = detail::CameraRef(cam);
    engine::Bounds result(c.WorldToScreenPoint(bounds.center), engine::Vector3::zero());
    ForEachCorner(bounds, [&](const engine::Vector3& corner) { result.Encapsulate(c.WorldToScreenPoint(corner)); });
    return result;
}

// The screen rectangle (pixels, origin bottom-left) covering rt's four
// corners. On a canvas drawn through a camera the corners go through that
// camera one by one, so a turned camera still gives the covered pixels; on an
// overlay canvas (or a camera canvas without a live camera, which draws as
// one) the world corners already are pixels. Reads the last UI layout.
// isZeroBottom changes nothing; a null rt is logged and gives a zero rect.
engine::Rect GetScreenSpaceRect(const engine::RectTransform* rt, bool isZeroBottom = false);

}  // namespace TrelkEngine::Extensions
