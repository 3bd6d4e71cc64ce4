/*
 * Converts points between world, viewport and screen space for a camera, and builds and tests
 * frustum planes. The point conversions skip the matrices: they rotate into camera-local space,
 * where +z is depth, and scale by HalfExtents, so both directions agree on the lens. Screen
 * variants go through viewport space by way of pixelRect. Plane extraction takes the matrix route
 * instead, and its normalised planes feed TestPlanesAABB.
 */
#include "engine/math/CameraMath.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Half the view size at depth 1 (perspective) or at any depth (orthographic).
void HalfExtents(const CameraView& c, float& halfW, float& halfH) {
    // With a 90 degree field of view this is tan(45°) = 1, so at depth 2 the view reaches 2 units
    // above and below the axis.
    halfH = c.orthographic ? c.orthographicSize : std::tan(c.fieldOfView * Mathf::Deg2Rad * 0.5f);
    halfW = halfH * c.aspect();
}
}  // namespace

Matrix4x4 CameraView::worldToCameraMatrix() const {
    // The flip stands on the left so that it acts after the move into camera space: a point 5
    // units in front has local z = 5 and ends at z = -5.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4x4::TRS(position, rotation, Vector3::one()).inverse();
}

Matrix4x4 CameraView::cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

Matrix4x4 CameraView::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 CameraView::WorldToViewportPoint(const Vector3& world) const {
    // Camera-local, left-handed: +z is the depth in front.
    Vector3 local = Quaternion::Inverse(rotation) * (world - position);
    float halfW, halfH;
    HalfExtents(*this, halfW, halfH);
    float scale = orthographic ? 1.0f : local.z;
    // A point on the camera plane has no perspective projection; keep it finite.
    if (!orthographic && scale == 0.0f) scale = Mathf::Epsilon;
    // With halfH = 1 in perspective, a point at y = 1, z = 2 lands at 0.5 + 0.5 * 1 / 2 = 0.75.
    // Behind the camera the negative depth mirrors x and y, so callers must check the sign of z
    // before using them.
    return {0.5f + 0.5f * local.x / (scale * halfW), 0.5f + 0.5f * local.y / (scale * halfH), local.z};
}

Vector3 CameraView::ViewportToScreenPoint(const Vector3& v) const {
    return {pixelRect.x + v.x * pixelRect.width, pixelRect.y + v.y * pixelRect.height, v.z};
}

Vector3 CameraView::ScreenToViewportPoint(const Vector3& s) const {
    return {(s.x - pixelRect.x) / pixelRect.width, (s.y - pixelRect.y) / pixelRect.height, s.z};
}

Vector3 CameraView::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 CameraView::ViewportToWorldPoint(const Vector3& v) const {
    float halfW, halfH;
    HalfExtents(*this, halfW, halfH);
    float scale = orthographic ? 1.0f : v.z;
    // Undoes WorldToViewportPoint: [0, 1] becomes [-1, 1], then is scaled to the view size at
    // depth v.z. In perspective a depth of 0 collapses every viewport point onto the camera
    // position.
    Vector3 local{(v.x * 2.0f - 1.0f) * halfW * scale, (v.y * 2.0f - 1.0f) * halfH * scale, v.z};
    return position + rotation * local;
}

Vector3 CameraView::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray CameraView::ViewportPointToRay(const Vector3& v) const {
    // The z passed in is ignored; rays start on the near plane.
    Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, rotation * Vector3::forward());
    // Perspective rays fan out from the eye, so the direction is eye to near point. That needs a
    // non-zero nearClipPlane, or the direction has no length.
    return Ray(nearPoint, nearPoint - position);
}

Ray CameraView::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

void GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m, Plane (&planes)[6]) {
    // Each clip-space bound -w <= x, y, z <= w is a row combination (a, b, c, d)
    // with a x + b y + c z + d >= 0 inside.
    Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const Vector4 rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        Vector3 n{rows[i].x, rows[i].y, rows[i].z};
        float len = n.magnitude();
        // A row without a normal describes no plane, and dividing by its length would give NaN.
        if (len == 0.0f) {
            planes[i] = Plane();
            continue;
        }
        Plane p;
        p.normal = n / len;
        // The offset is divided by the same length as the normal, so plane distances come out in
        // world units, which TestPlanesAABB needs when it compares them with the box's reach.
        p.distance = rows[i].w / len;
        planes[i] = p;
    }
}

void GeometryUtility::CalculateFrustumPlanes(const CameraView& camera, Plane (&planes)[6]) {
    CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix(), planes);
}

bool GeometryUtility::TestPlanesAABB(const Plane* planes, int count, const Bounds& bounds) {
    for (int i = 0; i < count; ++i) {
        const Plane& p = planes[i];
        // The box corner furthest along the normal decides.
        float reach = Mathf::Abs(p.normal.x) * bounds.extents.x + Mathf::Abs(p.normal.y) * bounds.extents.y +
                      Mathf::Abs(p.normal.z) * bounds.extents.z;
        // With normal (1, 0, 0) and extents of 1 the reach is 1: a centre at distance -0.5 is
        // kept, one at -1.5 is rejected. A box outside near a frustum corner can still pass, since
        // each plane is tested on its own.
        if (p.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
