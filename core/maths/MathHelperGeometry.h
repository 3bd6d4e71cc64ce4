#pragma once
// MathHelper, geometry family: angles between vectors, turning circles,
// projections and rotations, closest points on lines and segments,
// perpendiculars and quaternion helpers. Angles in radians unless a name or
// comment says degrees. Planes moved by engine transforms live in
// MathHelperExtents.h beside the other transform helpers.

#include "core/maths/MathHelperScalar.h"
#include "core/maths/SimEqSolver.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace TrelkEngine::MathHelper {

// Signed angle in degrees from v1 to v2, seen about normal.
float GetAngle(const engine::Vector3& v1, const engine::Vector3& v2, const engine::Vector3& normal);
// Angle in radians and unit axis turning A onto B; parallel vectors give axis (1,0,0) and 0.
float GetAxisAndAngle(const engine::Vector3& fromVecA, const engine::Vector3& toVecB, engine::Vector3& axis);

// Turning circle of a mover at origin facing originRotation * forward that must pass destination.
float GetCircleRadius(const engine::Vector3& originPosition, const engine::Quaternion& originRotation,
                      const engine::Vector3& destinationPosition);
engine::Vector3 GetCircleCenter(const engine::Vector3& originPosition, const engine::Quaternion& originRotation,
                                const engine::Vector3& destinationPosition);
// Length of the arc to destination; infinite when the radius is.
float GetArcDistance(const engine::Vector3& originPosition, const engine::Quaternion& originRotation,
                     const engine::Vector3& destinationPosition);
float GetCircleRadius(float maxSpeed, float grip, float gravity);
// An infinite or NaN radius counts as 10000.
float GetMaxSpeed(float radius, float grip, float gravity);
float GetMaxSpeed(const engine::Vector3& originPosition, const engine::Quaternion& originRotation,
                  const engine::Vector3& destinationPosition, float destinationSpeed, float grip, float deceleration,
                  float gravity);

// (v . axis) axis, axis taken as given (not normalised).
inline engine::Vector3 ProjectVector3(const engine::Vector3& v, const engine::Vector3& axis) {
    return axis * engine::Vector3::Dot(v, axis);
}
inline engine::Vector2 ProjectVector2(engine::Vector2 v, engine::Vector2 axis) {
    return axis * engine::Vector2::Dot(v, axis);
}
inline engine::Vector3 ClipVector3(const engine::Vector3& v, const engine::Vector3& axis) {
    return v - ProjectVector3(v, axis);
}
inline engine::Vector2 ClipVector2(engine::Vector2 v, engine::Vector2 axis) { return v - ProjectVector2(v, axis); }

// Rodrigues' rotation of v about a unit axis by angle radians.
engine::Vector3 RotateVector3(const engine::Vector3& v, const engine::Vector3& axis, float angle);
engine::Vector2 RotateVector2(engine::Vector2 v, float angle);
// Half-extents of a box of half-extents e after turning it by angle radians.
engine::Vector2 RotateExtents2(engine::Vector2 e, float angle);
inline float Vector2Cross(engine::Vector2 a, engine::Vector2 b) { return a.x * b.y - a.y * b.x; }
inline engine::Vector2 Vector2Perp(engine::Vector2 a) { return {-a.y, a.x}; }
// A unit vector perpendicular to a.
engine::Vector3 GeneratePerpVector3(const engine::Vector3& a);
// a x (b x c) = b (a . c) - c (a . b).
inline engine::Vector3 TripleProduct(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c) {
    return b * engine::Vector3::Dot(a, c) - c * engine::Vector3::Dot(a, b);
}
engine::Vector3 GetUphillVector(const engine::Vector3& groundNormal);
inline engine::Quaternion GetRelativeQuaternion(const engine::Quaternion& from, const engine::Quaternion& to) {
    return engine::Quaternion::Inverse(from) * to;
}
void QuaternionToAxisAngleRad(engine::Quaternion q, engine::Vector3& axis, float& angle);

// Closest point of the line pointB + coeffB * dirB to pointA; false for a zero direction.
bool ClosestPointOnLine(const engine::Vector3& pointA, const engine::Vector3& pointB, const engine::Vector3& dirB,
                        float& coeffB);
engine::Vector3 ClosestPointOnLineSegment(const engine::Vector3& point, const engine::Vector3& segStart,
                                          const engine::Vector3& segEnd);
engine::Vector2 ClosestPointOnLineSegment2D(engine::Vector2 point, engine::Vector2 segStart, engine::Vector2 segEnd);
// Closest points pointA + coeffA dirA and pointB + coeffB dirB of two lines;
// false (both 0) for parallel lines or a zero direction. Uses the shared
// solver: main thread only, not re-entrant.
bool ClosestPointOnLines(const engine::Vector3& pointA, const engine::Vector3& dirA, const engine::Vector3& pointB,
                         const engine::Vector3& dirB, float& coeffA, float& coeffB);

// The shared 2-equation solver and its matrix used by ClosestPointOnLines.
SimEqSolver& _sClosestPointOnLinesSolver();
FloatMatrix& _sClosestPointOnLinesEqs();

}  // namespace TrelkEngine::MathHelper
