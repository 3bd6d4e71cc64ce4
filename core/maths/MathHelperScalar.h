#pragma once
// MathHelper, scalar family: rounding, approximate equality, linear maps, a
// spring step, half-life smoothing, wrapping, range tests, a quadratic solver
// and NaN checks. MathHelper is one namespace spread over one header per
// family (MathHelperGeometry.h, MathHelperExtents.h).

#include <cstdint>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace TrelkEngine::MathHelper {

inline constexpr float TAU = 6.2831855f;

// Slope of the straight line that stands in for 2^-p in EaseTowards.
inline constexpr float _halfToPowerGradient = -0.68520063f;

struct ExponentInfo {
    float _exp;
    float _rec;
    constexpr ExponentInfo(float exp, float rec) : _exp(exp), _rec(rec) {}
};

// Powers of ten and their reciprocals for the float rounding, 10^0 .. 10^9.
inline constexpr ExponentInfo _exponents[10] = {
    {1.0f, 1.0f},         {10.0f, 0.1f},         {100.0f, 0.01f},        {1000.0f, 0.001f},
    {10000.0f, 0.0001f},  {100000.0f, 0.00001f}, {1000000.0f, 0.000001f}, {10000000.0f, 0.0000001f},
    {100000000.0f, 1e-8f}, {1000000000.0f, 1e-9f},
};

// Rounds to decimalPlaces (0..9) decimals, halves away from zero. Values whose
// scaled form does not fit a 32-bit integer, and non-finite values, come back
// unchanged. decimalPlaces outside 0..9 throws std::out_of_range.
float RoundToPrecision(float n, int decimalPlaces);
// Rounds to decimalPlaces (0..15) decimals, halves to the even neighbour.
// decimalPlaces outside 0..15 throws std::out_of_range.
double RoundToPrecision(double n, int decimalPlaces);
engine::Vector3 RoundVector3ToPrecision(const engine::Vector3& v, int decimalPlaces);

inline bool ApproxEquals(float a, float b, float tolerance) {
    float d = a - b;
    return (d < 0.0f ? -d : d) <= tolerance;
}
inline bool ApproxEquals(engine::Vector2 a, engine::Vector2 b, float tolerance) {
    return (a - b).magnitude() <= tolerance;
}
inline bool ApproxEquals(const engine::Vector3& a, const engine::Vector3& b, float tolerance) {
    return (a - b).magnitude() <= tolerance;
}

// The line through (x1, y1) and (x2, y2), evaluated at x; not clamped.
inline float Lerp(float x1, float y1, float x2, float y2, float x) { return (y2 - y1) / (x2 - x1) * (x - x1) + y1; }
inline double Lerp(double x1, double y1, double x2, double y2, double x) {
    return (y2 - y1) / (x2 - x1) * (x - x1) + y1;
}
inline engine::Vector2 LerpVector2(float x1, engine::Vector2 y1, float x2, engine::Vector2 y2, float x) {
    return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}
inline engine::Vector3 LerpVector3(float x1, const engine::Vector3& y1, float x2, const engine::Vector3& y2, float x) {
    return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}

// One explicit step of a damped spring; pos and vel are updated in place.
// Returns the change of the energy (k x^2 + m v^2) / 2.
float StepSpring(float& pos, float& vel, float spring, float damping, float extForce, float mass, float dt);

// Fraction of a gap closed in dt with a half-life of lambda seconds; 1 when
// lambda <= 0 (an immediate jump).
float LambdaDecay(float lambda, float dt);
inline float LambdaDecay(float value, float lambda, float dt) { return LambdaDecay(lambda, dt) * value; }

float LambdaApproach(float value, float target, float lambda, float dt);
engine::Vector2 LambdaApproach(engine::Vector2 value, engine::Vector2 target, float lambda, float dt);
engine::Vector3 LambdaApproach(const engine::Vector3& value, const engine::Vector3& target, float lambda, float dt);
engine::Quaternion LambdaApproach(const engine::Quaternion& value, const engine::Quaternion& target, float lambda,
                                  float dt);
// The same with dt = the frame's delta time (the fixed step inside physics callbacks).
float LambdaApproach(float value, float target, float lambda);
engine::Vector2 LambdaApproach(engine::Vector2 value, engine::Vector2 target, float lambda);
engine::Vector3 LambdaApproach(const engine::Vector3& value, const engine::Vector3& target, float lambda);
engine::Quaternion LambdaApproach(const engine::Quaternion& value, const engine::Quaternion& target, float lambda);

namespace detail {
// Straight-line stand-in for 2^-p; neither clamped nor guarded.
inline float HalfToPowerApprox(float p) { return 1.0f + _halfToPowerGradient * p; }
}  // namespace detail

// Cheap half-life easing; dt / lambda above about 1.46 overshoots the target.
inline float EaseTowards(float value, float to, float lambda, float dt) {
    return value + (to - value) * (1.0f - detail::HalfToPowerApprox(dt / lambda));
}
// The in-place form (a separate name: C++ cannot overload on by-value versus reference).
inline void EaseTowardsRef(float& value, float to, float lambda, float dt) { value = EaseTowards(value, to, lambda, dt); }
// The same with dt = the frame's delta time.
float EaseTowards(float value, float to, float lambda);
void EaseTowardsRef(float& value, float to, float lambda);

// val wrapped into [closedMin, openMax).
float Wrap(float val, float closedMin, float openMax);
// val wrapped into [closedMin, openMax); an empty range gives val.
int32_t Wrap(int32_t val, int32_t closedMin, int32_t openMax);
inline float Wrap01(float val) { return Wrap(val, 0.0f, 1.0f); }
// Each component wrapped into [-180, 180).
engine::Vector3 WrapAngles(const engine::Vector3& angles);

template <typename T>
constexpr bool IsInOpenRange(T val, T min, T max) { return min < val && val < max; }
template <typename T>
constexpr bool IsInClosedRange(T val, T min, T max) { return min <= val && val <= max; }
template <typename T>
constexpr bool IsBetween01(T val) { return T(0) < val && val < T(1); }
template <typename T>
constexpr T Square(T n) { return n * n; }
// A zero is on neither side.
template <typename T>
constexpr bool SameSideOfZero(T a, T b) { return (a < T(0) && b < T(0)) || (a > T(0) && b > T(0)); }
template <typename T>
constexpr bool OppositeSidesOfZero(T a, T b) { return (a < T(0) && b > T(0)) || (a > T(0) && b < T(0)); }

// Real roots of a x^2 + b x + c = 0. False (both roots 0) when a is 0 or
// there are no real roots.
bool SolveQuadratic(float a, float b, float c, float& r1, float& r2);

// A random point on the unit circle in the x-y plane (z = 0), from engine::Random.
engine::Vector3 RandomOnUnitCircle();

// Logs "NaN: " + message when num is NaN or infinite.
void CheckNan(float num, std::string_view message);
void CheckNan(engine::Vector2 vec, std::string_view message);
void CheckNan(const engine::Vector3& vec, std::string_view message);

}  // namespace TrelkEngine::MathHelper
