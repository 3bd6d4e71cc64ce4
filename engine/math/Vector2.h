/*
 * Supplies the 2D vector value type with its arithmetic, interpolation, angle and movement
 * helpers, almost entirely inline and mostly constexpr. The comparisons against a length work on
 * squared magnitudes where they can and take a root when a real length is needed. SmoothDamp is
 * defined after the struct because it uses the free operators declared in between. Vector3 and
 * this type convert into each other, so Vector3 is only forward declared at the top and its header
 * is included at the very end.
 */
#pragma once
// Two-component float vector. Equality is approximate (squared distance
// below 1e-10), matching the scripting conventions the system relies on.

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/math/Mathf.h"

namespace engine {

// An incomplete type is enough to declare the conversion operator below; its body has to wait
// until Vector3 is complete.
struct Vector3;

// An aggregate without constructors, which is what lets the functions return {x, y} directly; a
// default-made one is (0, 0).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Serves as a length limit in normalized() and, squared, as the limit in operator==, so both
    // treat 1e-5 as the smallest distance that matters.
    static constexpr float kEpsilon = 0.00001f;
    // Limit for Angle, compared with the product of two lengths, hence far smaller than kEpsilon.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    // There is no range check: any index other than 0 selects y.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    constexpr void Set(float newX, float newY) { x = newX; y = newY; }

    // Avoids the square root; compare it with a squared limit, not with a length.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // (3, 4) has length 5 and gives (0.6, 0.8). At or below kEpsilon the result is zero rather
    // than a division by almost nothing, so callers must expect a zero vector as well as a unit
    // one.
    Vector2 normalized() const {
        float mag = magnitude();
        if (mag > kEpsilon) return {x / mag, y / mag};
        return zero();
    }
    void Normalize() { *this = normalized(); }

    std::string ToString() const { return ToString(2); }
    // With 2 decimals, (1, 2.5) gives "(1.00, 2.50)". snprintf limits the text to the buffer, so
    // very long output is cut short but still terminated.
    std::string ToString(int decimals) const {
        char buf[96];
        std::snprintf(buf, sizeof buf, "(%.*f, %.*f)", decimals, static_cast<double>(x), decimals,
                      static_cast<double>(y));
        return buf;
    }

    // Conversions drop or add the z component (defined in Vector3.h).
    constexpr operator Vector3() const;

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float d) { x *= d; y *= d; return *this; }
    constexpr Vector2& operator/=(float d) { x /= d; y /= d; return *this; }
    constexpr Vector2& operator*=(Vector2 o) { x *= o.x; y *= o.y; return *this; }
    constexpr Vector2& operator/=(Vector2 o) { x /= o.x; y /= o.y; return *this; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // t outside 0..1 extrapolates: from 0 to 10 with t = 1.5 a component becomes 15.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static float Distance(Vector2 a, Vector2 b) { return (Vector2{a.x - b.x, a.y - b.y}).magnitude(); }
    static constexpr float SqrMagnitude(Vector2 a) { return a.sqrMagnitude(); }
    // Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 d) { return {-d.y, d.x}; }
    // The normal must have unit length, otherwise the result is scaled wrongly. For dir (1, -1)
    // and normal (0, 1) the dot product is -1 and f is 2, giving (1, 1).
    static constexpr Vector2 Reflect(Vector2 dir, Vector2 normal) {
        float f = -2.0f * Dot(normal, dir);
        return {f * normal.x + dir.x, f * normal.y + dir.y};
    }
    // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        // Equals the product of both lengths, obtained with a single square root.
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the quotient slightly past 1 or -1, where acos would return NaN.
        float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Positive when to is counter-clockwise of from.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // This is the z component of the 3D cross product; it carries the turning side that the
        // unsigned Angle loses.
        float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * sign;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.sqrMagnitude();
        // (6, 8) with limit 5 compares 100 with 25, then scales by the length 10 to (3, 4).
        // Shorter vectors are returned unchanged.
        if (sq > maxLength * maxLength) {
            float mag = std::sqrt(sq);
            return {v.x / mag * maxLength, v.y / mag * maxLength};
        }
        return v;
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        float dx = target.x - current.x, dy = target.y - current.y;
        float sq = dx * dx + dy * dy;
        // The zero test prevents a division by zero below. The sign of maxDistanceDelta is tested
        // separately because squaring hides it: a negative step moves away from target instead of
        // snapping to it.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        float dist = std::sqrt(sq);
        return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta};
    }
    // The caller keeps currentVelocity between calls and passes it back in; it is both read and
    // updated here.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
// Vectors closer than 1e-5 count as equal: a gap of 0.000005 squares to 2.5e-11, below 1e-10.
// Equality is therefore not transitive, which rules it out as a basis for hashing.
constexpr bool operator==(Vector2 a, Vector2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < Vector2::kEpsilon * Vector2::kEpsilon;
}
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

// Moves like a critically damped spring. Starting at rest 10 units away, with smoothTime 0.5 and
// deltaTime 0.25, one call covers about 7.37 units and leaves a speed of about 14.7.
inline Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                                   float maxSpeed, float deltaTime) {
    // The lower bound keeps the division for omega finite.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling std::exp: for x = 1 it gives 1 / 2.715, about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 change = current - target;
    // target is overwritten below, and the overshoot test needs the real one.
    Vector2 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sq = change.sqrMagnitude();
    // Limits the speed by limiting the distance the spring sees: maxSpeed 10 and smoothTime 0.5
    // allow 5 units. target then moves to that distance from current.
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    target = current - change;
    // Must be computed from the old velocity, before the next line replaces it.
    Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector2 output = target + (change + temp) * exp;
    // Stop at the target instead of overshooting it.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        // The dot product is positive once output lies beyond the target as seen from current.
        // Clearing the velocity keeps the next call from carrying on past it.
        output = originalTo;
        currentVelocity = zero();
    }
    return output;
}

}  // namespace engine

#include "engine/math/Vector3.h"  // completes the conversion to Vector3
