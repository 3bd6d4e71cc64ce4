/*
 * Builds, blends, inverts and measures rotations. Blends and basis conversions end in Normalize,
 * which turns a zero-length or non-finite quaternion into the identity. LookRotation derives three
 * axes and hands them to FromBasis, or falls back to FromToRotation when no right axis can be
 * formed. RotateTowards measures with Angle, then moves with SlerpUnclamped.
 */
#include "engine/math/Quaternion.h"

namespace engine {

namespace {
// Wraps degrees into [0, 360); -0 and values that round up to 360 read as 0.
float WrapDegrees(float deg) {
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 on the next line.
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative such as -1e-9 plus 360 rounds to exactly 360 in a float, which is outside
    // the range.
    if (r >= 360.0f || r == 0.0f) r = 0.0f;
    return r;
}

// Quaternion from an orthonormal basis given as matrix columns (right, up, forward).
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Matrix element m[row][col]: column 0 = r, 1 = u, 2 = f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    // For a rotation the trace is 4w² - 1, so a positive one means |w| > 0.5 and w can be divided
    // by. Otherwise the largest diagonal element selects the largest of x, y and z, which keeps s
    // well away from zero.
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        // Half a turn about x has the diagonal 1, -1, -1, so s = 4 and the result is (1, 0, 0, 0).
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}
}  // namespace

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    Vector3 n = Vector3::Normalize(axis);
    if (n == Vector3::zero()) return identity();
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    float s = std::sqrt(1.0f - w * w);
    // s is the sine of the half angle. Near 0 or 360 degrees it vanishes, so the axis is undefined
    // and a fixed one stands in.
    if (s < 1e-6f) {
        axis = Vector3::right();
    } else {
        axis = Vector3{q.x / s, q.y / s, q.z / s};
    }
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = Normalize(*this);
    // Rotation matrix elements of R = Ry * Rx * Rz.
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    // m12 is -sin(x). Close to ±90 degrees, cos(x) shrinks m02, m22, m10 and m11 towards zero, and
    // atan2 would return mostly rounding noise.
    if (Mathf::Abs(sx) < 0.99999f) {
        ex = std::asin(sx);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        ex = sx > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        // With z taken as 0, m20 is -sin(y) and m00 is cos(y).
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Vector3::Normalize(forward);
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Normalize(Vector3::Cross(up, f));
    if (r == Vector3::zero()) {
        // up is parallel to forward: turn from +z straight onto forward.
        return FromToRotation(Vector3::forward(), f);
    }
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Vector3::Normalize(from);
    Vector3 b = Vector3::Normalize(to);
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    float d = Vector3::Dot(a, b);
    // Here the cross product and 1 + d both approach zero, so the general formula below would have
    // no usable direction.
    if (d < -0.999999f) {
        // Opposite: half a turn about any axis orthogonal to from.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        axis = Vector3::Normalize(axis);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(a, b);
    // For an angle t, sin(t) and 1 + cos(t) stand in the ratio sin(t/2) to cos(t/2), so
    // normalising yields the half-angle form. At 90 degrees both are 1 and become 0.7071.
    return Normalize(Quaternion{c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float sq = Dot(q, q);
    if (sq < Mathf::Epsilon) return identity();
    return {-q.x / sq, -q.y / sq, -q.z / sq, q.w / sq};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float mag = std::sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon || !std::isfinite(mag)) return identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b0, float t) {
    Quaternion b = b0;
    float cosom = Dot(a, b);
    if (cosom < 0.0f) {
        // Take the short way round.
        cosom = -cosom;
        // Negating all four components leaves the rotation unchanged.
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float ka, kb;
    // Above this the quaternions are under about 2 degrees apart in 4D and sinom nears zero, so
    // plain linear weights replace the division.
    if (cosom < 0.9995f) {
        float omega = std::acos(Mathf::Clamp(cosom, -1.0f, 1.0f));
        float sinom = std::sin(omega);
        ka = std::sin((1.0f - t) * omega) / sinom;
        kb = std::sin(t * omega) / sinom;
    } else {
        ka = 1.0f - t;
        kb = t;
    }
    return Normalize(Quaternion{a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb, a.w * ka + b.w * kb});
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float ka = 1.0f - t, kb = t * sign;
    return Normalize(Quaternion{a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb, a.w * ka + b.w * kb});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. Only the upper end is capped: a negative
    // limit gives a negative t and turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float dot = Mathf::Min(Mathf::Abs(Dot(Normalize(a), Normalize(b))), 1.0f);
    // Differences below roughly 0.16 degrees read as 0, which makes RotateTowards return its
    // target exactly.
    if (dot > 1.0f - kEpsilon) return 0.0f;
    return std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

}  // namespace engine
