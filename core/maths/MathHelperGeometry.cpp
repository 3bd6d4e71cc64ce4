/*
 * Works out angles, circle and speed limits, rotations, perpendiculars and closest points. The
 * speed limit for a destination is built from the circle radius and arc distance, so infinite or
 * NaN radii are passed along and handled by the later functions. Apart from ClosestPointOnLines,
 * which works in a matrix and solver held as function statics, the functions keep no state between
 * calls.
 */
#include "core/maths/MathHelperGeometry.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace TrelkEngine::MathHelper {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

// Both atan2 arguments carry the factor |v1||v2|, so the vectors need no normalising, but normal
// must be unit length. From (1, 0, 0) to (0, 0, 1) about (0, 1, 0) the cross product is (0, -1,
// 0), giving -90.
float GetAngle(const Vector3& v1, const Vector3& v2, const Vector3& normal) {
    return std::atan2(Vector3::Dot(normal, Vector3::Cross(v1, v2)), Vector3::Dot(v1, v2)) * kRadToDeg;
}

// Both vectors must be non-zero, since len divides. For (2, 0, 0) and (0, 3, 0), len is 6, the
// axis (0, 0, 1) and the angle pi / 2.
float GetAxisAndAngle(const Vector3& a, const Vector3& b, Vector3& axis) {
    float len = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    Vector3 c = Vector3::Cross(a, b) / len;
    float cl = c.magnitude();
    if (cl == 0.0f) {
        axis = Vector3{1.0f, 0.0f, 0.0f};
        return 0.0f;
    }
    axis = c / cl;
    return std::atan2(cl, Vector3::Dot(a, b) / len);
}

float GetCircleRadius(const Vector3& originPosition, const Quaternion& originRotation,
                      const Vector3& destinationPosition) {
    Vector3 f = originRotation * Vector3::forward();
    float theta = Vector3::Angle(f, destinationPosition - originPosition) * kDegToRad;
    float d = Vector3::Distance(originPosition, destinationPosition);
    return std::fabs(d * std::cos(theta) / std::sin(theta));
}

Vector3 GetCircleCenter(const Vector3& originPosition, const Quaternion& originRotation,
                        const Vector3& destinationPosition) {
    float r = GetCircleRadius(originPosition, originRotation, destinationPosition);
    float s = engine::Mathf::Sign(GetAngle(originRotation * Vector3::forward(), destinationPosition - originPosition,
                                           originRotation * Vector3::up()));
    return originPosition + (originRotation * Vector3::left()) * s * r;
}

float GetArcDistance(const Vector3& originPosition, const Quaternion& originRotation,
                     const Vector3& destinationPosition) {
    float r = GetCircleRadius(originPosition, originRotation, destinationPosition);
    // Tested before the centre is computed, which a non-finite radius would fill with infinities
    // or NaN.
    if (std::isinf(r) || std::isnan(r)) return engine::Mathf::Infinity;
    Vector3 c = GetCircleCenter(originPosition, originRotation, destinationPosition);
    return r * TAU * Vector3::Angle(originPosition - c, destinationPosition - c) / 360.0f;
}

// Inverse of GetMaxSpeed(radius, grip, gravity): speed 20 with grip 1 and gravity 10 gives 40, and
// radius 40 gives 20 back. The absolute value lets gravity be passed with either sign.
float GetCircleRadius(float maxSpeed, float grip, float gravity) {
    return std::fabs(maxSpeed * maxSpeed / (grip * gravity));
}

float GetMaxSpeed(float radius, float grip, float gravity) {
    if (std::isinf(radius) || std::isnan(radius)) radius = 10000.0f;
    return std::sqrt(std::fabs(radius * grip * gravity));
}

float GetMaxSpeed(const Vector3& originPosition, const Quaternion& originRotation, const Vector3& destinationPosition,
                  float destinationSpeed, float grip, float deceleration, float gravity) {
    float r = GetCircleRadius(originPosition, originRotation, destinationPosition);
    float arc = GetArcDistance(originPosition, originRotation, destinationPosition);
    // The lower of the grip limit and the braking allowance wins, but never less than 1. An arc of
    // 10 with deceleration 2 and destination speed 5 allows 25. With a positive deceleration, an
    // infinite arc leaves the grip limit to decide.
    return engine::Mathf::Max(1.0f,
                              engine::Mathf::Min(GetMaxSpeed(r, grip, gravity), arc * deceleration + destinationSpeed));
}

Vector3 RotateVector3(const Vector3& v, const Vector3& axis, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    // Subtracting v x axis equals adding axis x v, so (1, 0, 0) turned by pi / 2 about z becomes
    // (0, 1, 0).
    return v * c + axis * (Vector3::Dot(axis, v) * (1.0f - c)) - Vector3::Cross(v, axis) * s;
}

Vector2 RotateVector2(Vector2 v, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.y * c + v.x * s};
}

Vector2 RotateExtents2(Vector2 e, float angle) {
    // Absolute values keep the widest corner whatever the quadrant: (2, 1) turned by pi / 2
    // becomes (1, 2).
    float c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
    return {e.x * c + e.y * s, e.y * c + e.x * s};
}

// Crosses a with a coordinate axis other than that of its largest component, so the product cannot
// vanish for a non-zero a. For (0, 0, 5) the y axis is chosen and the result is (1, 0, 0).
Vector3 GeneratePerpVector3(const Vector3& a) {
    float ax = std::fabs(a.x), ay = std::fabs(a.y), az = std::fabs(a.z);
    Vector3 c;
    if (ax > ay) c = ax > az ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    else c = ay > az ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    return Vector3::Normalize(Vector3::Cross(c, a));
}

// Removes from up its part along the normal, which must be unit length: (0.6, 0.8, 0) gives (-0.8,
// 0.6, 0). Level ground leaves a zero vector to normalise, as it has no uphill direction.
Vector3 GetUphillVector(const Vector3& groundNormal) {
    return Vector3::Normalize(Vector3::up() - groundNormal * groundNormal.y);
}

void QuaternionToAxisAngleRad(Quaternion q, Vector3& axis, float& angle) {
    // Rounding can push w just past 1, where acos and the square root below would give NaN.
    if (std::fabs(q.w) > 1.0f) q = Quaternion::Normalize(q);
    angle = 2.0f * std::acos(q.w);
    float s = std::sqrt(1.0f - q.w * q.w);
    // Near zero rotation the vector part is too small to divide by, and the choice of axis hardly
    // matters.
    if (s > 0.0001f) axis = Vector3{q.x / s, q.y / s, q.z / s};
    else axis = Vector3{1.0f, 0.0f, 0.0f};
}

bool ClosestPointOnLine(const Vector3& pointA, const Vector3& pointB, const Vector3& dirB, float& coeffB) {
    float sq = dirB.sqrMagnitude();
    if (sq == 0.0f) {
        coeffB = 0.0f;
        return false;
    }
    // Dividing by the squared length gives a multiple of dirB, not a distance: offset (6, 1, 0)
    // along dirB (2, 0, 0) gives 12 / 4 = 3.
    coeffB = Vector3::Dot(pointA - pointB, dirB) / sq;
    return true;
}

// p and q measure how far the point lies inside each end, and p + q is the squared segment length.
// For (1, 2, 0) on (0, 0, 0) to (4, 0, 0), p = 12 and q = 4, so t = 0.75 and the result is (1, 0,
// 0). A zero-length segment has q = 0 and returns segStart without dividing.
Vector3 ClosestPointOnLineSegment(const Vector3& point, const Vector3& segStart, const Vector3& segEnd) {
    float p = Vector3::Dot(point - segEnd, segStart - segEnd);
    float q = Vector3::Dot(point - segStart, segEnd - segStart);
    if (p > 0.0f && q > 0.0f) {
        float t = p / (p + q);
        return segStart * t + segEnd * (1.0f - t);
    }
    return q <= 0.0f ? segStart : segEnd;
}

Vector2 ClosestPointOnLineSegment2D(Vector2 point, Vector2 segStart, Vector2 segEnd) {
    float p = Vector2::Dot(point - segEnd, segStart - segEnd);
    float q = Vector2::Dot(point - segStart, segEnd - segStart);
    if (p > 0.0f && q > 0.0f) {
        float t = p / (p + q);
        return segStart * t + segEnd * (1.0f - t);
    }
    return q <= 0.0f ? segStart : segEnd;
}

SimEqSolver& _sClosestPointOnLinesSolver() {
    static SimEqSolver solver(2, 2);
    return solver;
}

FloatMatrix& _sClosestPointOnLinesEqs() {
    static FloatMatrix eqs(2, 3);
    return eqs;
}

bool ClosestPointOnLines(const Vector3& pointA, const Vector3& dirA, const Vector3& pointB, const Vector3& dirB,
                         float& coeffA, float& coeffB) {
    // The rows require the vector joining the two points to be perpendicular to dirA and then
    // dirB; column 2 is the right-hand side. Every entry is rewritten, so nothing from an earlier
    // call is left. For parallel directions the determinant is zero and there is no single answer.
    FloatMatrix& m = _sClosestPointOnLinesEqs();
    m(0, 0) = Vector3::Dot(dirA, dirA);
    m(0, 1) = -Vector3::Dot(dirA, dirB);
    m(0, 2) = Vector3::Dot(pointB, dirA) - Vector3::Dot(pointA, dirA);
    m(1, 0) = Vector3::Dot(dirA, dirB);
    m(1, 1) = -Vector3::Dot(dirB, dirB);
    m(1, 2) = Vector3::Dot(pointB, dirB) - Vector3::Dot(pointA, dirB);
    const std::vector<float>* s = _sClosestPointOnLinesSolver().Solve(m);
    if (s == nullptr) {
        coeffA = 0.0f;
        coeffB = 0.0f;
        return false;
    }
    coeffA = (*s)[0];
    coeffB = (*s)[1];
    return true;
}

}  // namespace TrelkEngine::MathHelper
