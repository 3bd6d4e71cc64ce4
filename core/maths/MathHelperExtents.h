#pragma once
// MathHelper, extents and transforms family: composing and inverting rigid
// placements, quaternion axes, and carrying box half-extents and
// axis-aligned boxes through matrices and rigid transforms.

#include <cmath>

#include "core/maths/MathHelperScalar.h"
#include "core/maths/SimpleTransform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace TrelkEngine::MathHelper {

// B expressed in A's space, carried out to A's parent: posR = posA + rotA posB, rotR = rotA rotB.
inline void CombineTransforms(const engine::Vector3& posA, const engine::Quaternion& rotA, const engine::Vector3& posB,
                              const engine::Quaternion& rotB, engine::Vector3& posR, engine::Quaternion& rotR) {
    posR = posA + rotA * posB;
    rotR = rotA * rotB;
}
inline void InvertTransform(const engine::Vector3& pos, const engine::Quaternion& rot, engine::Vector3& invPos,
                            engine::Quaternion& invRot) {
    invRot = engine::Quaternion::Inverse(rot);
    invPos = invRot * (-pos);
}
inline void GetAxesFromQuaternion(const engine::Quaternion& quat, engine::Vector3& rightOut, engine::Vector3& upOut,
                                  engine::Vector3& forwardOut) {
    Rotation3d::AxesOf(quat, rightOut, upOut, forwardOut);
}
// Corner of a unit box (in its own axes, each +-1) furthest along direction;
// a direction perpendicular to an axis gives +1 on it.
engine::Vector3 GetBoxMaxCorner(const engine::Quaternion& boxRot, const engine::Vector3& direction);

inline float ExtentInDirection(engine::Vector2 extents, engine::Vector2 direction) {
    return std::fabs(extents.x * direction.x) + std::fabs(extents.y * direction.y);
}
inline float ExtentInDirection(const engine::Vector3& extents, const engine::Vector3& direction) {
    return std::fabs(extents.x * direction.x) + std::fabs(extents.y * direction.y) +
           std::fabs(extents.z * direction.z);
}

// Half-extents of the axis-aligned box around a box of half-extents e after
// the linear part of m (translation does not enter).
engine::Vector3 TransformExtents(const engine::Matrix4x4& m, const engine::Vector3& extents);
engine::Vector3 TransformExtents(const SimpleTransform& tm, const engine::Vector3& extents);
// Centre through the affine point transform, extents through TransformExtents.
engine::Bounds TransformBounds(const engine::Matrix4x4& m, const engine::Bounds& bounds);
engine::Bounds TransformBounds(const SimpleTransform& tm, const engine::Bounds& bounds);
// The same through the inverse (world-to-local) transform.
engine::Vector3 InverseTransformExtents(const SimpleTransform& tm, const engine::Vector3& extents);
engine::Bounds InverseTransformBounds(const SimpleTransform& tm, const engine::Bounds& bounds);

// Engine transforms: the local-to-world matrix out, the world-to-local matrix
// back, so a scaled transform grows extents on the way out and shrinks them
// on the way back.
engine::Vector3 TransformExtents(const engine::Transform& tm, const engine::Vector3& extents);
engine::Bounds TransformBounds(const engine::Transform& tm, const engine::Bounds& bounds);
engine::Vector3 InverseTransformExtents(const engine::Transform& tm, const engine::Vector3& extents);
engine::Bounds InverseTransformBounds(const engine::Transform& tm, const engine::Bounds& bounds);

// Planes (n . x + d = 0) carried into world space and back: the normal by the
// direction transform, the plane's point -n d by the point transform. A null
// transform gives the plane back unchanged.
engine::Plane TransformPlane(const engine::Transform* tm, const engine::Plane& plane);
engine::Plane InverseTransformPlane(const engine::Transform* tm, const engine::Plane& plane);

// Extents through the linear part of an arbitrary matrix, as the sums above;
// shared by the engine-transform forms.
engine::Vector3 ExtentsThroughLinearPart(const engine::Matrix4x4& m, const engine::Vector3& extents);

}  // namespace TrelkEngine::MathHelper
