/*
 * Implements the longer Vector3 operations: spherical interpolation, limited rotation, damped
 * movement and building an orthogonal pair. Slerp and RotateTowards split their inputs into length
 * and unit direction, turn the direction through RotateInPlane and multiply the length back in.
 */
#include "engine/math/Vector3.h"

namespace engine {

namespace {
// Any unit vector orthogonal to v (v need not be unit length).
Vector3 AnyOrthogonal(const Vector3& v) {
    // Crossing with a nearly parallel axis would give almost zero, so up replaces right once v
    // lies within about 26 degrees of the x axis.
    Vector3 axis = Mathf::Abs(v.x) < 0.9f * v.magnitude() ? Vector3::right() : Vector3::up();
    return Vector3::Normalize(Vector3::Cross(v, axis));
}

// Rotates unit vector a in the plane it spans with unit vector b by angle radians.
Vector3 RotateInPlane(const Vector3& a, const Vector3& b, float angle) {
    float dot = Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
    // What remains of b after removing its part along a gives the turning direction. For equal or
    // opposite vectors nothing remains, and any orthogonal direction has to do.
    Vector3 ortho = b - a * dot;
    if (ortho.sqrMagnitude() < 1e-12f) ortho = AnyOrthogonal(a);
    else ortho = Vector3::Normalize(ortho);
    return a * std::cos(angle) + ortho * std::sin(angle);
}
}  // namespace

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float la = a.magnitude();
    float lb = b.magnitude();
    // A zero vector has no direction to turn, so plain linear interpolation takes over.
    if (la < kEpsilon || lb < kEpsilon) return LerpUnclamped(a, b, t);
    Vector3 na = a / la;
    Vector3 nb = b / lb;
    float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float angle = std::acos(dot);
    float length = la + (lb - la) * t;
    // Nearly equal directions do not define a plane reliably; a normalised blend is accurate
    // enough here.
    if (angle < 1e-6f) return LerpUnclamped(na, nb, t).normalized() * length;
    return RotateInPlane(na, nb, angle * t) * length;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float lc = current.magnitude();
    float lt = target.magnitude();
    if (lc < kEpsilon || lt < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 nc = current / lc;
    Vector3 nt = target / lt;
    float angle = std::acos(Mathf::Clamp(Dot(nc, nt), -1.0f, 1.0f));
    float length = Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
    // Landing exactly on the target direction avoids turning past it.
    if (angle <= maxRadiansDelta) return nt * length;
    return RotateInPlane(nc, nt, maxRadiansDelta) * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sq = change.sqrMagnitude();
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    // Pulls the working target to within maxChange of current, which enforces maxSpeed.
    target = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    // Stop at the target instead of overshooting it.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = zero();
    }
    return output;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    normal = Normalize(normal);
    // A zero normal falls back to forward, so the tangent step has a unit vector to work with.
    if (normal == zero()) normal = forward();
    tangent = tangent - normal * Dot(normal, tangent);
    tangent = Normalize(tangent);
    // Reached when tangent was zero or parallel to normal.
    if (tangent == zero()) tangent = AnyOrthogonal(normal);
}

}  // namespace engine
