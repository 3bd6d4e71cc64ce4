/*
 * Supplies the 4D vector value type with arithmetic, interpolation, projection and conversions to
 * the smaller vectors, entirely inline. The operations treat w as an ordinary fourth component: it
 * counts in lengths, dot products and equality, and nothing divides by it. Code using the type for
 * homogeneous points has to choose w itself, through FromVector3, and do any perspective division
 * before converting back.
 */
#pragma once
// Four-component float vector (homogeneous points, shader parameters).

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// An aggregate like the smaller vectors; a default-made one has w = 0, which makes it a direction
// rather than a point.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Length limit for normalized(), and squared the limit for operator==.
    static constexpr float kEpsilon = 0.00001f;

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Vector4 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector4 negativeInfinity() { return -positiveInfinity(); }

    // A point is FromVector3(p, 1), a direction FromVector3(d, 0).
    static constexpr Vector4 FromVector3(const Vector3& v, float w) { return {v.x, v.y, v.z, w}; }

    // There is no range check: any index other than 0, 1 and 2 selects w.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    constexpr void Set(float nx, float ny, float nz, float nw) { x = nx; y = ny; z = nz; w = nw; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // w takes part in the length: (0, 3, 0, 4) has length 5 and becomes (0, 0.6, 0, 0.8). To
    // normalise only the direction, convert to Vector3 first. Lengths up to kEpsilon give zero.
    Vector4 normalized() const {
        float mag = magnitude();
        if (mag > kEpsilon) return {x / mag, y / mag, z / mag, w / mag};
        return zero();
    }
    void Normalize() { *this = normalized(); }

    std::string ToString() const { return ToString(2); }
    // snprintf cuts off text that does not fit the buffer and still terminates it.
    std::string ToString(int decimals) const {
        char buf[160];
        std::snprintf(buf, sizeof buf, "(%.*f, %.*f, %.*f, %.*f)", decimals, static_cast<double>(x), decimals,
                      static_cast<double>(y), decimals, static_cast<double>(z), decimals, static_cast<double>(w));
        return buf;
    }

    // Drops w without dividing by it, so (2, 4, 6, 2) becomes (2, 4, 6) and not (1, 2, 3).
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4& operator+=(const Vector4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vector4& operator-=(const Vector4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vector4& operator*=(float d) { x *= d; y *= d; z *= d; w *= d; return *this; }
    constexpr Vector4& operator/=(float d) { x /= d; y /= d; z /= d; w /= d; return *this; }

    // Includes the w product; for two directions with w = 0 it equals the 3D dot product.
    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    // w is interpolated as well: between two points it stays 1, since 1 + (1 - 1) * t is 1, while
    // between a point and a direction it passes through fractions.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static float Distance(const Vector4& a, const Vector4& b) {
        return Vector4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}.magnitude();
    }
    // The distance is measured over four components, so a difference in w uses up part of the
    // step.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        Vector4 d{target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w};
        float sq = d.sqrMagnitude();
        // Returns target itself when it is within reach. The zero test prevents the division below
        // from dividing by zero, and a negative step never snaps but moves away.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        float k = maxDistanceDelta / std::sqrt(sq);
        return {current.x + d.x * k, current.y + d.y * k, current.z + d.z * k, current.w + d.w * k};
    }
    // b need not be unit length, because k already divides by its squared length. A b that is
    // almost zero gives zero.
    static Vector4 Project(const Vector4& a, const Vector4& b) {
        float sq = Dot(b, b);
        if (sq < Mathf::Epsilon) return zero();
        float k = Dot(a, b) / sq;
        return {b.x * k, b.y * k, b.z * k, b.w * k};
    }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
// Subtracting two points with w = 1 leaves w = 0, which is a direction.
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
// Scales w too, so a point multiplied by 2 ends up with w = 2.
constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
// A difference in w alone is enough to make two vectors unequal.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
    Vector4 d = a - b;
    return d.sqrMagnitude() < Vector4::kEpsilon * Vector4::kEpsilon;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

}  // namespace engine
