/*
 * Rounds, smooths, wraps and checks numbers, with most vector forms applying the scalar one to
 * each component. The LambdaApproach forms all take their blend factor from LambdaDecay; those
 * without a dt read the engine's frame time, so they are meant to run once per frame for each
 * value. StepSpring and the reference forms update the caller's variables in place.
 */
#include "core/maths/MathHelperScalar.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/math/Mathf.h"

namespace TrelkEngine::MathHelper {

float RoundToPrecision(float n, int decimalPlaces) {
    if (decimalPlaces < 0 || decimalPlaces >= 10)
        throw std::out_of_range("Index was outside the bounds of the array.");
    const ExponentInfo& e = _exponents[decimalPlaces];
    float s = n >= 0.0f ? 1.0f : -1.0f;
    // The half takes the sign of n and the cast truncates, so halves round away from zero: a
    // scaled -12.5 becomes -13.
    float scaled = e._exp * n + s * 0.5f;
    // Out of the 32-bit range (or NaN) the conversion is undefined: keep the value.
    if (!(scaled > -2147483904.0f && scaled < 2147483648.0f)) return n;
    // The exclusive lower bound above is the next float below -2^31, so -2^31 itself still
    // converts.
    auto i = static_cast<int32_t>(scaled);
    return e._rec * static_cast<float>(i);
}

double RoundToPrecision(double n, int decimalPlaces) {
    if (decimalPlaces < 0 || decimalPlaces > 15)
        throw std::out_of_range("Rounding digits must be between 0 and 15, inclusive.");
    if (!std::isfinite(n)) return n;
    // Beyond 1e16 a double has no fractional digits left to round.
    if (std::fabs(n) >= 1e16) return n;
    double p = std::pow(10.0, decimalPlaces);
    // In the default rounding mode nearbyint sends ties to the even neighbour, so 2.5 at 0 places
    // gives 2 where the float form gives 3.
    double scaled = std::nearbyint(n * p);
    return scaled / p;
}

engine::Vector3 RoundVector3ToPrecision(const engine::Vector3& v, int decimalPlaces) {
    return {RoundToPrecision(v.x, decimalPlaces), RoundToPrecision(v.y, decimalPlaces),
            RoundToPrecision(v.z, decimalPlaces)};
}

// Advances a spring with rest position 0 by dt, holding the starting acceleration throughout; mass
// must not be zero. Returns the change in spring plus kinetic energy. From pos 1 at rest with
// spring 10, mass 1, no damping or outside force and dt 0.1, pos becomes 0.95, vel -1 and the
// result is about 0.0125, energy added by the step itself.
float StepSpring(float& pos, float& vel, float spring, float damping, float extForce, float mass, float dt) {
    float startPos = pos;
    float startVel = vel;
    float acc = (extForce - startPos * spring - startVel * damping) / mass;
    pos = startPos + (startVel * dt + acc * 0.5f * dt * dt);
    vel = startVel + acc * dt;
    return 0.5f * (pos * (pos * spring) + vel * (vel * mass)) -
           0.5f * (startVel * (startVel * mass) + startPos * (startPos * spring));
}

// Fraction of the remaining gap to close in dt, with lambda as the half-life: dt = lambda gives
// 0.5 and twice that 0.75, so splitting a step does not change the total. A lambda of zero or less
// closes the whole gap at once and avoids the division.
float LambdaDecay(float lambda, float dt) {
    if (lambda <= 0.0f) return 1.0f;
    return 1.0f - std::exp2(-dt / lambda);
}

float LambdaApproach(float value, float target, float lambda, float dt) {
    // The clamp matters for a negative dt, where the decay is below zero and would push the value
    // away from the target.
    float t = engine::Mathf::Clamp01(LambdaDecay(lambda, dt));
    return value + (target - value) * t;
}

engine::Vector2 LambdaApproach(engine::Vector2 value, engine::Vector2 target, float lambda, float dt) {
    return {LambdaApproach(value.x, target.x, lambda, dt), LambdaApproach(value.y, target.y, lambda, dt)};
}

engine::Vector3 LambdaApproach(const engine::Vector3& value, const engine::Vector3& target, float lambda, float dt) {
    return {LambdaApproach(value.x, target.x, lambda, dt), LambdaApproach(value.y, target.y, lambda, dt),
            LambdaApproach(value.z, target.z, lambda, dt)};
}

engine::Quaternion LambdaApproach(const engine::Quaternion& value, const engine::Quaternion& target, float lambda,
                                  float dt) {
    return engine::Quaternion::Lerp(value, target, LambdaDecay(lambda, dt));
}

float LambdaApproach(float value, float target, float lambda) {
    return LambdaApproach(value, target, lambda, engine::Time::deltaTime());
}
engine::Vector2 LambdaApproach(engine::Vector2 value, engine::Vector2 target, float lambda) {
    return LambdaApproach(value, target, lambda, engine::Time::deltaTime());
}
engine::Vector3 LambdaApproach(const engine::Vector3& value, const engine::Vector3& target, float lambda) {
    return LambdaApproach(value, target, lambda, engine::Time::deltaTime());
}
engine::Quaternion LambdaApproach(const engine::Quaternion& value, const engine::Quaternion& target, float lambda) {
    return LambdaApproach(value, target, lambda, engine::Time::deltaTime());
}

float EaseTowards(float value, float to, float lambda) {
    return EaseTowards(value, to, lambda, engine::Time::deltaTime());
}
void EaseTowardsRef(float& value, float to, float lambda) { value = EaseTowards(value, to, lambda); }

engine::Vector3 RandomOnUnitCircle() {
    // 360 * u used as radians covers the circle (many times over) just as well.
    float theta = 360.0f * engine::Random::value();
    return {std::sin(theta), std::cos(theta), 0.0f};
}

// fmod keeps the sign of its first argument, so values below the minimum need one range added: for
// -180 to 180, -190 leaves -10, then -190, then 170. The bounds must differ.
float Wrap(float val, float closedMin, float openMax) {
    float range = openMax - closedMin;
    float r = std::fmod(val - closedMin, range) + closedMin;
    if (r < closedMin) r = range + r;
    // A tiny negative remainder plus the range can round up to openMax itself.
    if (r >= openMax) r = closedMin;
    return r;
}

int32_t Wrap(int32_t val, int32_t closedMin, int32_t openMax) {
    // 64-bit intermediates: the differences of extreme ints overflow 32 bits.
    int64_t d = static_cast<int64_t>(openMax) - closedMin;
    // Equal bounds leave no range, and the remainder below would divide by zero.
    if (d == 0) return val;
    int64_t r = (static_cast<int64_t>(val) - closedMin) % d;
    // A negative remainder counts back from openMax: -1 in 0 to 5 gives 4.
    int64_t result = r + closedMin >= closedMin ? r + closedMin : r + openMax;
    return static_cast<int32_t>(result);
}

// 180 itself comes out as -180, as the upper bound is open.
engine::Vector3 WrapAngles(const engine::Vector3& angles) {
    return {Wrap(angles.x, -180.0f, 180.0f), Wrap(angles.y, -180.0f, 180.0f), Wrap(angles.z, -180.0f, 180.0f)};
}

// r1 is the smaller root only when a is positive: 1, -3, 2 gives 1 and 2, while -1, 3, -2 gives 2
// and 1. A zero a returns false even if the linear equation has a root, and a double root is
// returned twice.
bool SolveQuadratic(float a, float b, float c, float& r1, float& r2) {
    float d = b * b + (a * -4.0f) * c;
    if (a == 0.0f || d < 0.0f) {
        r1 = 0.0f;
        r2 = 0.0f;
        return false;
    }
    float sq = std::sqrt(d);
    r1 = (-b - sq) / (a + a);
    r2 = (sq - b) / (a + a);
    return true;
}

namespace {
bool IsBad(float f) { return std::isnan(f) || std::isinf(f); }
}  // namespace

// Infinities are reported under the same "NaN: " prefix. The call only logs, so the caller carries
// on with the bad value.
void CheckNan(float num, std::string_view message) {
    if (IsBad(num)) engine::Log::Error("NaN: " + std::string(message));
}

// The prefixed texts are only built when a component is bad.
void CheckNan(engine::Vector2 vec, std::string_view message) {
    if (IsBad(vec.x)) CheckNan(vec.x, "vec.x: " + std::string(message));
    if (IsBad(vec.y)) CheckNan(vec.y, "vec.y: " + std::string(message));
}

// Each bad component gets its own log entry, through the scalar form.
void CheckNan(const engine::Vector3& vec, std::string_view message) {
    if (IsBad(vec.x)) CheckNan(vec.x, "vec.x: " + std::string(message));
    if (IsBad(vec.y)) CheckNan(vec.y, "vec.y: " + std::string(message));
    if (IsBad(vec.z)) CheckNan(vec.z, "vec.z: " + std::string(message));
}

}  // namespace TrelkEngine::MathHelper
