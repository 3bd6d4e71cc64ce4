#pragma once
// Extensions, transform and geometry family: a transform's local placement
// applied to points, component-wise 2D products, rectangle moves and unions,
// lengths in the x-z plane, angle wrapping, boxes through matrices and
// triangle-list walks.

#include <cmath>
#include <cstdint>
#include <functional>
#include <span>

#include "core/maths/MathHelperExtents.h"
#include "core/maths/MathHelperScalar.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/transform/Transform.h"

namespace TrelkEngine::Extensions {

// localPosition + localRotation * (localScale * p): p in the transform's own
// space carried into its parent's space.
inline engine::Vector3 LocalTransformPoint(const engine::Transform& t, const engine::Vector3& p) {
    return t.localPosition() + t.localRotation() * engine::Vector3::Scale(t.localScale(), p);
}
inline engine::Vector3 LocalTransformVector(const engine::Transform& t, const engine::Vector3& v) {
    return t.localRotation() * engine::Vector3::Scale(t.localScale(), v);
}
inline engine::Vector3 LocalTransformDirection(const engine::Transform& t, const engine::Vector3& d) {
    return t.localRotation() * d;
}

inline engine::Vector2 Divide(engine::Vector2 targ, engine::Vector2 other) {
    return {targ.x / other.x, targ.y / other.y};
}
inline engine::Vector2 Multiply(engine::Vector2 targ, engine::Vector2 other) {
    return {targ.x * other.x, targ.y * other.y};
}

inline engine::Rect Translate(const engine::Rect& target, float x, float y) {
    return {target.x + x, target.y + y, target.width, target.height};
}
inline engine::Rect Translate(const engine::Rect& target, engine::Vector2 offset) {
    return Translate(target, offset.x, offset.y);
}
// The smallest rectangle holding both.
inline engine::Rect Combine(const engine::Rect& a, const engine::Rect& b) {
    return engine::Rect::MinMaxRect(engine::Mathf::Min(a.xMin(), b.xMin()), engine::Mathf::Min(a.yMin(), b.yMin()),
                                    engine::Mathf::Max(a.xMax(), b.xMax()), engine::Mathf::Max(a.yMax(), b.yMax()));
}

inline float SqrMagnitudeXZ(const engine::Vector3& targ) { return targ.x * targ.x + targ.z * targ.z; }
inline float MagnitudeXZ(const engine::Vector3& targ) { return std::sqrt(SqrMagnitudeXZ(targ)); }

// Each component wrapped into [-180, 180).
inline engine::Vector3 WrapAngles(const engine::Vector3& v) { return MathHelper::WrapAngles(v); }

// Half-sizes of the axis-aligned box around a box after m's linear part.
inline engine::Vector3 TransformExtents(const engine::Matrix4x4& m, const engine::Vector3& extents) {
    return MathHelper::TransformExtents(m, extents);
}
inline engine::Bounds TransformBounds(const engine::Matrix4x4& m, const engine::Bounds& bounds) {
    return MathHelper::TransformBounds(m, bounds);
}

using TriangleAction = std::function<void(int32_t triangle, int32_t i0, int32_t i1, int32_t i2)>;
using TriangleMatch = std::function<bool(int32_t triangle, int32_t i0, int32_t i1, int32_t i2)>;

// Calls action for each full triple of the index list; a trailing partial
// triple is ignored, as are an empty list and a null action.
inline void ForEachTriangle(std::span<const int32_t> triangles, const TriangleAction& action) {
    if (triangles.empty() || !action) return;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        action(static_cast<int32_t>(i / 3), triangles[i], triangles[i + 1], triangles[i + 2]);
}
// The number of the first triangle match accepts, or -1.
inline int32_t FindTriangle(std::span<const int32_t> triangles, const TriangleMatch& match) {
    if (triangles.empty() || !match) return -1;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        if (match(static_cast<int32_t>(i / 3), triangles[i], triangles[i + 1], triangles[i + 2]))
            return static_cast<int32_t>(i / 3);
    return -1;
}

}  // namespace TrelkEngine::Extensions
