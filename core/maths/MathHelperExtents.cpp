/*
 * Carries box half-extents, axis-aligned boxes and planes through a matrix, a rigid placement or
 * an engine transform. The extents forms all end in ExtentsThroughLinearPart and differ in the
 * matrix they hand it. The bounds forms pair that with a point transform for the centre, because
 * translation moves a box without resizing it.
 */
#include "core/maths/MathHelperExtents.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/transform/Transform.h"

namespace TrelkEngine::MathHelper {

using engine::Bounds;
using engine::Matrix4x4;
using engine::Vector3;

// The signs are in the box's own axes: with no rotation, direction (2, -3, 0) gives (1, -1, 1).
Vector3 GetBoxMaxCorner(const engine::Quaternion& boxRot, const Vector3& direction) {
    Vector3 r, u, f;
    GetAxesFromQuaternion(boxRot, r, u, f);
    return {engine::Mathf::Sign(Vector3::Dot(r, direction)), engine::Mathf::Sign(Vector3::Dot(u, direction)),
            engine::Mathf::Sign(Vector3::Dot(f, direction))};
}

// Absolute values pick the furthest corner for each output axis without visiting all eight. A 90
// degree turn about z takes (1, 2, 3) to (2, 1, 3); a 45 degree turn takes (1, 1, 0) to about
// (1.41, 1.41, 0).
Vector3 ExtentsThroughLinearPart(const Matrix4x4& m, const Vector3& e) {
    return {std::fabs(m(0, 0) * e.x) + std::fabs(m(0, 1) * e.y) + std::fabs(m(0, 2) * e.z),
            std::fabs(m(1, 0) * e.x) + std::fabs(m(1, 1) * e.y) + std::fabs(m(1, 2) * e.z),
            std::fabs(m(2, 0) * e.x) + std::fabs(m(2, 1) * e.y) + std::fabs(m(2, 2) * e.z)};
}

Vector3 TransformExtents(const Matrix4x4& m, const Vector3& extents) { return ExtentsThroughLinearPart(m, extents); }

namespace {
// Rotation matrix whose columns are the transform's right, up and forward.
Matrix4x4 AxesMatrix(const SimpleTransform& tm) {
    Matrix4x4 m = Matrix4x4::identity();
    m.SetColumn(0, engine::Vector4::FromVector3(tm.right(), 0.0f));
    m.SetColumn(1, engine::Vector4::FromVector3(tm.up(), 0.0f));
    m.SetColumn(2, engine::Vector4::FromVector3(tm.forward(), 0.0f));
    return m;
}
}  // namespace

Vector3 TransformExtents(const SimpleTransform& tm, const Vector3& extents) {
    return ExtentsThroughLinearPart(AxesMatrix(tm), extents);
}

Bounds TransformBounds(const Matrix4x4& m, const Bounds& bounds) {
    Bounds b;
    b.center = m.MultiplyPoint3x4(bounds.center);
    b.extents = TransformExtents(m, bounds.extents);
    return b;
}

Bounds TransformBounds(const SimpleTransform& tm, const Bounds& bounds) {
    Bounds b;
    b.center = tm.TransformPoint(bounds.center);
    b.extents = TransformExtents(tm, bounds.extents);
    return b;
}

Vector3 InverseTransformExtents(const SimpleTransform& tm, const Vector3& extents) {
    // Rigid: the inverse of the rotation is its transpose.
    return ExtentsThroughLinearPart(AxesMatrix(tm).transpose(), extents);
}

// Not an exact undo of TransformBounds: each pass boxes the turned box again, so a round trip
// through a slanted rotation returns larger extents.
Bounds InverseTransformBounds(const SimpleTransform& tm, const Bounds& bounds) {
    Bounds b;
    b.center = tm.InverseTransformPoint(bounds.center);
    b.extents = InverseTransformExtents(tm, bounds.extents);
    return b;
}

Vector3 TransformExtents(const engine::Transform& tm, const Vector3& extents) {
    return ExtentsThroughLinearPart(tm.localToWorldMatrix(), extents);
}

Bounds TransformBounds(const engine::Transform& tm, const Bounds& bounds) {
    Bounds b;
    b.center = tm.TransformPoint(bounds.center);
    b.extents = TransformExtents(tm, bounds.extents);
    return b;
}

// The transpose shortcut of the rigid form would not undo scale, so the real inverse matrix is
// used: under a uniform scale of 2, extents of 4 come back as 2.
Vector3 InverseTransformExtents(const engine::Transform& tm, const Vector3& extents) {
    return ExtentsThroughLinearPart(tm.worldToLocalMatrix(), extents);
}

Bounds InverseTransformBounds(const engine::Transform& tm, const Bounds& bounds) {
    Bounds b;
    b.center = tm.InverseTransformPoint(bounds.center);
    b.extents = InverseTransformExtents(tm, bounds.extents);
    return b;
}

engine::Plane TransformPlane(const engine::Transform* tm, const engine::Plane& plane) {
    if (tm == nullptr) return plane;
    // The point of the plane nearest the origin is -n d (n . x + d = 0).
    Vector3 point = plane.normal * -plane.distance;
    // The distance is rebuilt from the moved point, not carried over: normal (0, 1, 0) with d = -5
    // has the point (0, 5, 0), and a move up by 2 gives d = -7.
    return engine::Plane(tm->TransformDirection(plane.normal), tm->TransformPoint(point));
}

engine::Plane InverseTransformPlane(const engine::Transform* tm, const engine::Plane& plane) {
    if (tm == nullptr) return plane;
    Vector3 point = plane.normal * -plane.distance;
    return engine::Plane(tm->InverseTransformDirection(plane.normal), tm->InverseTransformPoint(point));
}

}  // namespace TrelkEngine::MathHelper
