#pragma once
// Three-component float vector in the engine's left-handed space
// (+x right, +y up, +z forward). Normalising a vector shorter than 1e-5
// gives zero; equality is approximate (squared distance below 1e-10).

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// An aggregate without constructors, so it can be built from braces; components left out become 0.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr float kEpsilon = 0.00001f;
    // Compared in Angle with the product of two lengths, not with a single length.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector3 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    // There is no range check: any index other than 0 and 1 selects z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }

    // Cheaper than magnitude() for comparing distances, as long as the limit is squared too.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    std::string ToString() const { return ToString(2); }
    // Text longer than the buffer is cut off by snprintf, which still terminates it.
    std::string ToString(int decimals) const {
        char buf[128];
        std::snprintf(buf, sizeof buf, "(%.*f, %.*f, %.*f)", decimals, static_cast<double>(x), decimals,
                      static_cast<double>(y), decimals, static_cast<double>(z));
        return buf;
    }

    // Implicit, and drops z without a warning: passing a Vector3 where a Vector2 is expected
    // compiles.
    constexpr operator Vector2() const { return {x, y}; }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float d) { x *= d; y *= d; z *= d; return *this; }
    constexpr Vector3& operator/=(float d) { x /= d; y /= d; z /= d; return *this; }

    // (0, 3, 4) has length 5 and gives (0, 0.6, 0.8). Callers such as OrthoNormalize test for the
    // zero result to detect input without a direction.
    static Vector3 Normalize(const Vector3& v) {
        float mag = v.magnitude();
        if (mag > kEpsilon) return {v.x / mag, v.y / mag, v.z / mag};
        return zero();
    }
    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments matters, as swapping them flips the sign. right() crossed with
    // up() gives forward(). Parallel inputs give zero, and the length is that of both vectors
    // multiplied by the sine of the angle between them.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works per component, so the result can mix both inputs; together with Max it yields the
    // corners of a bounding box.
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Yields a at t = 0 and extrapolates outside 0..1; Lerp is the variant that stops at the ends.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude();
    }
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }

    // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < kEpsilonNormalSqrt) return 0.0f;
        // Without the clamp, rounding could hand acos a value just above 1, and the angle of two
        // parallel vectors would be NaN.
        float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Angle in degrees, signed by the side of axis the rotation turns around
    // (clockwise seen along axis is positive, as in the left-handed space).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        float angle = Angle(from, to);
        Vector3 c = Cross(from, to);
        // Turning forward() to right() around up() has the cross product (0, 1, 0), which agrees
        // with the axis, so the result is +90; swapping from and to gives -90. A dot product of
        // zero counts as positive. axis need not be unit length, since only the sign is used.
        return Dot(axis, c) < 0.0f ? -angle : angle;
    }
    // onNormal need not be unit length, because dividing by its squared length cancels the scale:
    // (2, 3, 0) onto (2, 0, 0) has d = 4 / 4 = 1 and gives (2, 0, 0).
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float sq = onNormal.sqrMagnitude();
        // A direction this short would divide by almost zero.
        if (sq < Mathf::Epsilon) return zero();
        float d = Dot(v, onNormal) / sq;
        return {onNormal.x * d, onNormal.y * d, onNormal.z * d};
    }
    // Removes the part along the normal: (2, 3, 0) with normal (0, 1, 0) leaves (2, 0, 0). With a
    // zero normal nothing is removed and v comes back as it was.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    // Expects a unit normal; the component along it changes sign and the rest stays. (1, -1, 0)
    // off (0, 1, 0) becomes (1, 1, 0).
    static constexpr Vector3 Reflect(const Vector3& dir, const Vector3& normal) {
        float f = -2.0f * Dot(normal, dir);
        return {f * normal.x + dir.x, f * normal.y + dir.y, f * normal.z + dir.z};
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sq = v.sqrMagnitude();
        // Compares squares, so vectors within the limit cost no square root. (0, 6, 8) with limit
        // 5 has k = 0.5 and becomes (0, 3, 4).
        if (sq > maxLength * maxLength) {
            float k = maxLength / std::sqrt(sq);
            return {v.x * k, v.y * k, v.z * k};
        }
        return v;
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        float dx = target.x - current.x, dy = target.y - current.y, dz = target.z - current.z;
        float sq = dx * dx + dy * dy + dz * dz;
        // Snaps to target when it is within reach, so repeated calls end exactly on it. The zero
        // test guards the division below, and a negative step is kept away from the squared
        // comparison so that it moves backwards.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        float k = maxDistanceDelta / std::sqrt(sq);
        return {current.x + dx * k, current.y + dy * k, current.z + dz * k};
    }

    // Spherical interpolation of direction, linear of length.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t outside 0..1 extends both the turn and the length. Halfway from (1, 0, 0) to (0, 3, 0) the
    // direction has turned 45 degrees and the length is 2, about (1.41, 1.41, 0).
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Turns current towards target by at most maxRadiansDelta and changes its
    // length by at most maxMagnitudeDelta.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // target is taken by value because the implementation overwrites it. Keep one currentVelocity
    // per moving value and pass the same one on each call.
    static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // Makes normal unit length and tangent unit length and orthogonal to it.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
// The components are not tested one by one: differences of 0.000008 on two axes together exceed
// the limit, although each alone would pass.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < Vector3::kEpsilon * Vector3::kEpsilon;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

// Defined here because the return value needs a complete Vector3; z becomes 0.
constexpr Vector2::operator Vector3() const { return {x, y, 0.0f}; }

}  // namespace engine
