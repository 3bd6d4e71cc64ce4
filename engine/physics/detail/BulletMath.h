#pragma once
// Conversions between engine maths and Bullet's. Both use the same component
// layout and the same rotation formulas, so values pass through unchanged.

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3{v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion{q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

inline bool IsFinite(float f) { return std::isfinite(f); }
inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
inline bool IsFinite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    const btQuaternion q = t.getRotation();
    return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.x()) &&
           std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}

// Bit-exact equality: a pose that differs in any bit was written by someone else.
inline bool SameBits(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool SameBits(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace engine::detail
