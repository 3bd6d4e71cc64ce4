#pragma once
// Extensions, camera family: view tests and the screen box of a world box.
// Written against the camera conversions of engine/math/CameraMath.h, so they
// take a CameraView or any camera type (by reference or pointer) offering
// WorldToViewportPoint, WorldToScreenPoint, projectionMatrix and
// worldToCameraMatrix.

#include <type_traits>

#include "core/extensions/ExtensionsEngineObjects.h"
#include "engine/math/Bounds.h"
#include "engine/math/CameraMath.h"
#include "engine/math/Vector3.h"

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

// The screen-space box (pixels, depth in z) holding the screen points of the
// world box's centre and eight corners.
template <typename Cam>
engine::Bounds WorldToScreenBounds(const Cam& cam, const engine::Bounds& bounds) {
    const auto& c = detail::CameraRef(cam);
    engine::Bounds result(c.WorldToScreenPoint(bounds.center), engine::Vector3::zero());
    ForEachCorner(bounds, [&](const engine::Vector3& corner) { result.Encapsulate(c.WorldToScreenPoint(corner)); });
    return result;
}

}  // namespace TrelkEngine::Extensions
