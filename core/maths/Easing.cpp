#include "core/maths/Easing.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace TrelkEngine {

namespace {
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kBack = 1.70158f;
constexpr float kBack1 = 2.70158f;
constexpr float kBackInOut = 2.5949094f;
constexpr float kBackInOut1 = 3.5949094f;

bool Approx(float a, float b) { return engine::Mathf::Approximately(a, b); }
}  // namespace

float Easing::EaseOutBounce(float time, float duration) {
    constexpr float k = 7.5625f;
    float u = time / duration;
    if (u < 0.36363637f) return k * u * u;
    if (u < 0.72727275f) {
        u -= 0.54545456f;
        return k * u * u + 0.75f;
    }
    if (u < 0.90909094f) {
        u -= 0.8181818f;
        return k * u * u + 0.9375f;
    }
    u -= 0.95454544f;
    return k * u * u + 0.984375f;
}

float Easing::EaseInBounce(float time, float duration) { return 1.0f - EaseOutBounce(duration - time, duration); }

float Easing::CalculateTime(EaseType easing, float t, float d) {
    float u = t / d;
    float v = t / (d * 0.5f);
    switch (easing) {
        case EaseType::EaseIn: return u * u;
        case EaseType::EaseOut: return -(u * (u - 2.0f));
        case EaseType::EaseInOut:
            if (v < 1.0f) return 0.5f * v * v;
            return -0.5f * ((v - 1.0f) * (v - 3.0f) - 1.0f);
        case EaseType::EaseInSine: return 1.0f - std::cos(u * kHalfPi);
        case EaseType::EaseOutSine: return std::sin(u * kHalfPi);
        case EaseType::EaseInOutSine: return -0.5f * (std::cos(kPi * u) - 1.0f);
        case EaseType::EaseInExpo:
            if (Approx(t, 0.0f)) return 0.0f;
            return std::exp2(10.0f * (u - 1.0f));
        case EaseType::EaseOutExpo:
            if (Approx(t, d)) return 1.0f;
            return 1.0f - std::exp2(-10.0f * u);
        case EaseType::EaseInOutExpo:
            if (Approx(t, 0.0f)) return 0.0f;
            if (Approx(t, d)) return 1.0f;
            if (v < 1.0f) return 0.5f * std::exp2(10.0f * (v - 1.0f));
            return 0.5f * (2.0f - std::exp2(-10.0f * (v - 1.0f)));
        case EaseType::EaseInCircle: return -(std::sqrt(1.0f - u * u) - 1.0f);
        case EaseType::EaseOutCircle: return std::sqrt(1.0f - (u - 1.0f) * (u - 1.0f));
        case EaseType::EaseInOutCircle:
            if (v < 1.0f) return -0.5f * (std::sqrt(1.0f - v * v) - 1.0f);
            return 0.5f * (std::sqrt(1.0f - (v - 2.0f) * (v - 2.0f)) + 1.0f);
        case EaseType::EaseInElastic: {
            if (Approx(t, 0.0f)) return 0.0f;
            if (Approx(u, 1.0f)) return 1.0f;
            float p = d * 0.3f;
            float s = p * 0.25f;
            float w = u - 1.0f;
            return -(std::exp2(10.0f * w) * std::sin((w * d - s) * kTwoPi / p));
        }
        case EaseType::EaseOutElastic: {
            if (Approx(t, 0.0f)) return 0.0f;
            if (Approx(u, 1.0f)) return 1.0f;
            float p = d * 0.3f;
            float s = p * 0.25f;
            return std::exp2(-10.0f * u) * std::sin((u * d - s) * kTwoPi / p) + 1.0f;
        }
        case EaseType::EaseInOutElastic: {
            if (Approx(t, 0.0f)) return 0.0f;
            if (Approx(v, 2.0f)) return 1.0f;
            float p = d * 0.45f;
            float s = p * 0.25f;
            float w = v - 1.0f;
            if (w < 0.0f) return -0.5f * std::exp2(10.0f * w) * std::sin((w * d - s) * kTwoPi / p);
            return 0.5f * std::exp2(-10.0f * w) * std::sin((w * d - s) * kTwoPi / p) + 1.0f;
        }
        case EaseType::EaseInBack: return u * u * (kBack1 * u - kBack);
        case EaseType::EaseOutBack: {
            float w = u - 1.0f;
            return w * w * (kBack1 * w + kBack) + 1.0f;
        }
        case EaseType::EaseInOutBack: {
            if (v < 1.0f) return 0.5f * v * v * (kBackInOut1 * v - kBackInOut);
            float w = v - 2.0f;
            return 0.5f * (w * w * (kBackInOut1 * w + kBackInOut) + 2.0f);
        }
        case EaseType::EaseInBounce: return EaseInBounce(t, d);
        case EaseType::EaseOutBounce: return EaseOutBounce(t, d);
        case EaseType::EaseInOutBounce:
            if (t < d * 0.5f) return 0.5f * (1.0f - EaseOutBounce(d - 2.0f * t, d));
            return 0.5f * EaseOutBounce(2.0f * t - d, d) + 0.5f;
        case EaseType::Linear:
        default: return u;
    }
}

float Easing::FadeMultiplier(FadeType fade, float time, float duration) {
    switch (fade) {
        case FadeType::In: return time / duration;
        case FadeType::Out: return 1.0f - time / duration;
        case FadeType::InOut: return 2.0f * time < duration ? 2.0f * time / duration : 2.0f - 2.0f * time / duration;
        case FadeType::None:
        default: return 1.0f;
    }
}

bool Easing::WaveTransformTime(float& time, float& duration, int32_t cycles, FadeType fade) {
    float f = FadeMultiplier(fade, time, duration);
    float cycle = duration / static_cast<float>(cycles);
    if (!(cycle > 0.0f)) {
        // Folding time by a cycle of zero or less would never finish.
        engine::Log::Error("[Easing] Wave needs a positive cycle length (duration " + std::to_string(duration) +
                           ", cycles " + std::to_string(cycles) + ")");
        return false;
    }
    duration = cycle;
    // The time within the current cycle. fmod instead of repeated subtraction,
    // which would stall once time is so large that time - cycle == time.
    if (time >= duration) time = std::fmod(time, duration);
    float half = duration * 0.5f;
    if (time > half) time = duration - time;
    duration = half;
    time = f * time;
    return true;
}

float Easing::Ease(EaseType easing, float time, float duration, float start, float end) {
    return start + (end - start) * CalculateTime(easing, time, duration);
}
engine::Vector2 Easing::Ease(EaseType easing, float time, float duration, engine::Vector2 start, engine::Vector2 end) {
    return start + (end - start) * CalculateTime(easing, time, duration);
}
engine::Vector3 Easing::Ease(EaseType easing, float time, float duration, const engine::Vector3& start,
                             const engine::Vector3& end) {
    return start + (end - start) * CalculateTime(easing, time, duration);
}
engine::Vector4 Easing::Ease(EaseType easing, float time, float duration, const engine::Vector4& start,
                             const engine::Vector4& end) {
    return start + (end - start) * CalculateTime(easing, time, duration);
}
engine::Color Easing::Ease(EaseType easing, float time, float duration, const engine::Color& start,
                           const engine::Color& end) {
    return engine::Color::Lerp(start, end, CalculateTime(easing, time, duration));
}
engine::Quaternion Easing::Ease(EaseType easing, float time, float duration, const engine::Quaternion& start,
                                const engine::Quaternion& end) {
    return engine::Quaternion::Slerp(start, end, CalculateTime(easing, time, duration));
}

float Easing::Wave(EaseType easing, float time, float duration, float start, float max, int32_t cycles,
                   FadeType fade) {
    if (!WaveTransformTime(time, duration, cycles, fade)) return start;
    return Ease(easing, time, duration, start, max);
}
engine::Vector2 Easing::Wave(EaseType easing, float time, float duration, engine::Vector2 start, engine::Vector2 max,
                             int32_t cycles, FadeType fade) {
    if (!WaveTransformTime(time, duration, cycles, fade)) return start;
    return Ease(easing, time, duration, start, max);
}
engine::Vector3 Easing::Wave(EaseType easing, float time, float duration, const engine::Vector3& start,
                             const engine::Vector3& max, int32_t cycles, FadeType fade) {
    if (!WaveTransformTime(time, duration, cycles, fade)) return start;
    return Ease(easing, time, duration, start, max);
}
engine::Vector4 Easing::Wave(EaseType easing, float time, float duration, const engine::Vector4& start,
                             const engine::Vector4& max, int32_t cycles, FadeType fade) {
    if (!WaveTransformTime(time, duration, cycles, fade)) return start;
    return Ease(easing, time, duration, start, max);
}
engine::Color Easing::Wave(EaseType easing, float time, float duration, const engine::Color& start,
                           const engine::Color& max, int32_t cycles, FadeType fade) {
    if (!WaveTransformTime(time, duration, cycles, fade)) return start;
    return Ease(easing, time, duration, start, max);
}

}  // namespace TrelkEngine
