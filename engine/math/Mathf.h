/*
 * Supplies stateless scalar functions: thin wrappers over the standard library, plus
 * interpolation, angle wrapping, damping, rounding and power-of-two helpers. The angle functions
 * build on Repeat to find the shortest turn, then hand over to their linear counterparts or
 * interpolate directly. Integer rounding goes through ToIntSaturated. SmoothDamp keeps its state
 * in a velocity that the caller owns and passes back on each call.
 */
#pragma once
// Scalar helpers shared by every maths type. Float-to-int conversions saturate
// (NaN gives 0), because an out-of-range conversion is undefined in C++.

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest positive float (a denormal), as the scripting side expects.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static float Round(float f) {
        // Halves go to the even neighbour.
        return std::nearbyint(f);
    }

    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int32_t Abs(int32_t v) { return v < 0 ? -v : v; }
    // Comparisons with NaN are false, so Min and Max return b when either argument is NaN: a NaN
    // in a is dropped, a NaN in b is passed on.
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static constexpr int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // NaN fails both tests and comes back unchanged. The caller must keep min <= max.
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int32_t Clamp(int32_t value, int32_t min, int32_t max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends give 0 instead of a division by zero. The range may run downwards: from 10 to 0,
    // the value 2.5 gives -7.5 / -10 = 0.75.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        // Returning target itself ends the movement exactly, without stepping past it. A negative
        // maxDelta fails this test and moves away from the target.
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    // Wraps t into [0, length).
    static float Repeat(float t, float length) {
        // floor rounds down, so negatives wrap upwards: -30 with length 360 gives -30 + 360 = 330.
        // The clamp absorbs rounding error; a tiny negative t can round to length itself.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        // Folds a sawtooth of twice the length into a triangle: with length 3, t = 4 gives 3 - |4
        // - 3| = 2.
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }

    // Shortest signed difference between two angles in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target) {
        // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which the next
        // line turns into -20.
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t) {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        // The result is not wrapped: halfway from 350 to 10 is 360.
        return a + delta * Clamp01(t);
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        // Restates the target on the same turn as current, so that the linear step takes the short
        // way: 350 towards 10 with maxDelta 5 aims at 370 and returns 355.
        target = current + delta;
        return MoveTowards(current, target, maxDelta);
    }

    // Hermite interpolation between from and to, t clamped to [0, 1].
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The curve 3t² - 2t³ has zero slope at both ends. At t = 0.25 it gives 0.1875 - 0.03125 =
        // 0.15625, so from 0 to 10 the result is 1.5625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // Critically damped spring towards target; never overshoots.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
        // The lower limit keeps omega finite when smoothTime is zero or negative.
        smoothTime = Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        // A polynomial approximation of e^-x that stays below 1 for positive x, so large time
        // steps remain stable.
        float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        float originalTo = target;
        float maxChange = maxSpeed * smoothTime;
        // Speed is limited by pretending that the target is no further than maxChange away; the
        // true target is kept in originalTo for the overshoot test.
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        float temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * exp;
        float output = target + (change + temp) * exp;
        // True when the output has reached or passed the real target from the side where current
        // started. The value then snaps to the target and the velocity becomes 0; the deltaTime
        // test avoids 0 / 0.
        if ((originalTo - current > 0.0f) == (output > originalTo)) {
            output = originalTo;
            currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
        }
        return output;
    }
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime) {
        // Moves the target to within half a turn of current, so the spring does not go the long
        // way round.
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
    }

    // True when a and b differ by less than a relative tolerance (or by a few
    // denormals near zero).
    static bool Approximately(float a, float b) {
        // At 1000 the tolerance is 0.001, so 1000.0005 matches. The small fixed floor lets two
        // zeros pass the strict comparison.
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    static bool IsFinite(float f) { return std::isfinite(f); }
    static bool IsNaN(float f) { return std::isnan(f); }
    static bool IsInfinity(float f) { return std::isinf(f); }
    static bool IsFinite(double d) { return std::isfinite(d); }

    // Saturating conversion: NaN gives 0, out-of-range values the nearest limit.
    static constexpr int32_t ToIntSaturated(double d) {
        // NaN is the one value that differs from itself.
        if (!(d == d)) return 0;
        // The limits are tested before the cast, and in double, because a float cannot represent
        // 2147483647 exactly.
        if (d >= 2147483647.0) return std::numeric_limits<int32_t>::max();
        if (d <= -2147483648.0) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(d);
    }
    static int32_t FloorToInt(float f) { return ToIntSaturated(std::floor(static_cast<double>(f))); }
    static int32_t CeilToInt(float f) { return ToIntSaturated(std::ceil(static_cast<double>(f))); }
    static int32_t RoundToInt(float f) { return ToIntSaturated(std::nearbyint(static_cast<double>(f))); }

    // value & (value - 1) clears the lowest set bit, which leaves 0 when there was just one: 8 & 7
    // = 0, but 12 & 11 = 8.
    static bool IsPowerOfTwo(int32_t value) { return value > 0 && (value & (value - 1)) == 0; }
    static int32_t NextPowerOfTwo(int32_t value) {
        if (value <= 1) return 1;
        // The largest power of two that an int32_t can hold, so bigger inputs are capped here.
        if (value > (1 << 30)) return 1 << 30;
        // Subtracting 1 first keeps exact powers unchanged: 16 becomes 15 and returns 16. For 17,
        // 16 is smeared to 31 and returns 32.
        uint32_t v = static_cast<uint32_t>(value) - 1;
        v |= v >> 1; v |= v >> 2; v |= v >> 4; v |= v >> 8; v |= v >> 16;
        return static_cast<int32_t>(v + 1);
    }
    static int32_t ClosestPowerOfTwo(int32_t value) {
        if (value <= 1) return 1;
        int32_t next = NextPowerOfTwo(value);
        int32_t prev = next >> 1;
        // Ties go up: 12 lies 4 away from both 8 and 16 and gives 16, while 11 gives 8.
        return (value - prev) < (next - value) ? prev : next;
    }

    // The sRGB curve: linear near black, a power law above. Input is not clamped, and negative
    // values take the linear branch, so pow does not see them.
    static float GammaToLinearSpace(float value) {
        return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
    }
    static float LinearToGammaSpace(float value) {
        return value <= 0.0031308f ? value * 12.92f : 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
    }
};

}  // namespace engine
