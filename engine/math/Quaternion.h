#pragma once
// Unit quaternion rotations. Euler angles are in degrees and are applied
// z first, then x, then y (q = qy * qx * qz); eulerAngles() reads them back
// in [0, 360). Equality holds when the dot product exceeds 1 - 1e-6.

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr float kEpsilon = 0.000001f;

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr void Set(float nx, float ny, float nz, float nw) { x = nx; y = ny; z = nz; w = nw; }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // Rotation of angle degrees about axis (clockwise looking along the axis).
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    void ToAngleAxis(float& angle, Vector3& axis) const;

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    Vector3 eulerAngles() const;
    void eulerAngles(const Vector3& euler) { *this = Euler(euler); }

    // Rotation whose +z looks along forward and whose +y is as close to up as
    // possible. A zero forward gives the identity.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up()) { *this = LookRotation(view, up); }
    // Shortest rotation turning from onto to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    void SetFromToRotation(const Vector3& from, const Vector3& to) { *this = FromToRotation(from, to); }

    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Normalize(const Quaternion& q);
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }

    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // Angle in degrees between two rotations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);

    std::string ToString() const { return ToString(5); }
    std::string ToString(int decimals) const {
        char buf[160];
        std::snprintf(buf, sizeof buf, "(%.*f, %.*f, %.*f, %.*f)", decimals, static_cast<double>(x), decimals,
                      static_cast<double>(y), decimals, static_cast<double>(z), decimals, static_cast<double>(w));
        return buf;
    }
};

// Hamilton product: (a * b) applies b first, then a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

constexpr Quaternion& operator*=(Quaternion& a, const Quaternion& b) { return a = a * b; }

constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace engine
