#pragma once
// Camera projection maths without a renderer: a camera's placement and lens
// as a value (CameraView), with the conversions between world, viewport and
// screen space, and frustum planes tested against boxes (GeometryUtility).
//
// Viewport points run from (0, 0) at the bottom left to (1, 1) at the top
// right of the camera's pixel rectangle; their z is the depth in front of the
// camera along its forward axis. Screen points are pixels with the same z.
// The matrices follow the OpenGL convention of Matrix4x4::Perspective: view
// space looks down -z, so worldToCameraMatrix flips z.

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

struct CameraView {
    Vector3 position;
    Quaternion rotation;
    bool orthographic = false;
    float fieldOfView = 60.0f;       // vertical, degrees
    float orthographicSize = 5.0f;   // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect pixelRect{0.0f, 0.0f, 1920.0f, 1080.0f};

    float aspect() const { return pixelRect.height != 0.0f ? pixelRect.width / pixelRect.height : 1.0f; }
    float pixelWidth() const { return pixelRect.width; }
    float pixelHeight() const { return pixelRect.height; }

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z is the depth in front of the camera of the world point returned.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // From the near plane through the point, away from the camera.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
};

struct GeometryUtility {
    // The six planes of the view volume of worldToProjection (projection *
    // worldToCamera), normals pointing inwards: left, right, bottom, top, near, far.
    static void CalculateFrustumPlanes(const Matrix4x4& worldToProjection, Plane (&planes)[6]);
    static void CalculateFrustumPlanes(const CameraView& camera, Plane (&planes)[6]);
    // True when the box is inside or crosses every plane (not wholly behind any).
    static bool TestPlanesAABB(const Plane* planes, int count, const Bounds& bounds);
    static bool TestPlanesAABB(const Plane (&planes)[6], const Bounds& bounds) {
        return TestPlanesAABB(planes, 6, bounds);
    }
};

}  // namespace engine
