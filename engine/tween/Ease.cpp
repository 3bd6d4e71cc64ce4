/*
 * Computes eased progress with closed-form formulas. EaseEvaluate answers for progress at or
 * beyond either end, and for NaN, itself; it hands Raw only values strictly between 0 and 1, and
 * several formulas rely on that. Raw picks the formula, with OutBounce as the shared base of the
 * bounce family. No state is kept, so calls may come in any order. EaseName is a second switch
 * over the same enumerators, so a new ease needs a case in both.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;            // the classic 10% overshoot
// An in-out curve halves the height of each part, which would halve the overshoot too; the larger
// constant, about 2.595, brings it back to roughly 10%.
constexpr float kBackInOut = kBack * 1.525f;

// Small integer powers by multiplication: std::pow is far slower on the tick path.
float Pow2(float x) { return x * x; }
float Pow3(float x) { return x * x * x; }
float Pow4(float x) { return Pow2(x) * Pow2(x); }
float Pow5(float x) { return Pow4(x) * x; }

// Four parabolas of equal steepness. Because n equals d * d, each arc meets the next at height 1,
// and the added constants are the heights of the later arcs' lowest points. For p = 0.5 the second
// arc applies: p becomes about -0.0455 and the result is 0.765625.
float OutBounce(float p) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (p < 1.0f / d) return n * p * p;
    if (p < 2.0f / d) {
        p -= 1.5f / d;
        return n * p * p + 0.75f;
    }
    if (p < 2.5f / d) {
        p -= 2.25f / d;
        return n * p * p + 0.9375f;
    }
    p -= 2.625f / d;
    return n * p * p + 0.984375f;
}

// Out curves mirror In curves as 1 - In(1 - p). Most InOut curves run In at double speed and half
// height up to p = 0.5, then Out likewise, so both branches must give 0.5 there.
float Raw(Ease ease, float p) {
    switch (ease) {
        case Ease::Linear: return p;
        case Ease::InSine: return 1.0f - std::cos(p * kPi * 0.5f);
        case Ease::OutSine: return std::sin(p * kPi * 0.5f);
        case Ease::InOutSine: return -(std::cos(kPi * p) - 1.0f) * 0.5f;
        case Ease::InQuad: return p * p;
        case Ease::OutQuad: return 1.0f - (1.0f - p) * (1.0f - p);
        case Ease::InOutQuad: return p < 0.5f ? 2.0f * p * p : 1.0f - Pow2(-2.0f * p + 2.0f) * 0.5f;
        case Ease::InCubic: return p * p * p;
        case Ease::OutCubic: return 1.0f - Pow3(1.0f - p);
        // The leading factor is 2^(n-1) for power n: 4 here, 8 for Quart, 16 for Quint. At p =
        // 0.75 the second branch gives 1 - 0.125 * 0.5 = 0.9375.
        case Ease::InOutCubic: return p < 0.5f ? 4.0f * p * p * p : 1.0f - Pow3(-2.0f * p + 2.0f) * 0.5f;
        case Ease::InQuart: return p * p * p * p;
        case Ease::OutQuart: return 1.0f - Pow4(1.0f - p);
        case Ease::InOutQuart: return p < 0.5f ? 8.0f * p * p * p * p : 1.0f - Pow4(-2.0f * p + 2.0f) * 0.5f;
        case Ease::InQuint: return p * p * p * p * p;
        case Ease::OutQuint: return 1.0f - Pow5(1.0f - p);
        case Ease::InOutQuint:
            return p < 0.5f ? 16.0f * p * p * p * p * p : 1.0f - Pow5(-2.0f * p + 2.0f) * 0.5f;
        // Tends to 2^-10, about 0.001, as p nears 0; the exact 0 comes from EaseEvaluate.
        case Ease::InExpo: return std::pow(2.0f, 10.0f * p - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * p);
        case Ease::InOutExpo:
            return p < 0.5f ? std::pow(2.0f, 20.0f * p - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * p + 10.0f)) * 0.5f;
        // The circle formulas need p within [0, 1]: here p above 1 would make the root's argument
        // negative and the result NaN.
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - p * p);
        case Ease::OutCirc: return std::sqrt(1.0f - (p - 1.0f) * (p - 1.0f));
        case Ease::InOutCirc:
            return p < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * p * p)) * 0.5f
                            : (std::sqrt(1.0f - Pow2(-2.0f * p + 2.0f)) + 1.0f) * 0.5f;
        // Negative early on: p = 0.5 gives about -0.088.
        case Ease::InBack: return (kBack + 1.0f) * p * p * p - kBack * p * p;
        case Ease::OutBack: {
            const float q = p - 1.0f;
            return 1.0f + (kBack + 1.0f) * q * q * q + kBack * q * q;
        }
        case Ease::InOutBack: {
            if (p < 0.5f) {
                const float q = 2.0f * p;
                return q * q * ((kBackInOut + 1.0f) * q - kBackInOut) * 0.5f;
            }
            // Here q runs from -1 to 0, so the curve ends at rest on 1.
            const float q = 2.0f * p - 2.0f;
            return (q * q * ((kBackInOut + 1.0f) * q + kBackInOut) + 2.0f) * 0.5f;
        }
        case Ease::InElastic: {
            // One oscillation takes 0.3 of the progress. The 10.75 offset puts the sine at -1 when
            // p = 1, so the curve ends on 1.
            constexpr float c = 2.0f * kPi / 3.0f;
            return -std::pow(2.0f, 10.0f * p - 10.0f) * std::sin((p * 10.0f - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::pow(2.0f, -10.0f * p) * std::sin((p * 10.0f - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2.0f * kPi / 4.5f;
            const float s = std::sin((20.0f * p - 11.125f) * c);
            return p < 0.5f ? -(std::pow(2.0f, 20.0f * p - 10.0f) * s) * 0.5f
                            : std::pow(2.0f, -20.0f * p + 10.0f) * s * 0.5f + 1.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - p);
        case Ease::OutBounce: return OutBounce(p);
        case Ease::InOutBounce:
            return p < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * p)) * 0.5f : (1.0f + OutBounce(2.0f * p - 1.0f)) * 0.5f;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return p;
}

}  // namespace

// The result may lie outside [0, 1] for Back and Elastic, so a caller that needs a bounded value
// must clamp it, as Goto does for a sequence's timeline position.
float EaseEvaluate(Ease ease, float p) {
    // The ends are pinned so a finished tween lands exactly on its end value
    // whatever rounding the curve's formula has there.
    if (!(p > 0.0f)) return 0.0f;  // also NaN
    if (p >= 1.0f) return 1.0f;
    return Raw(ease, p);
}

// Returns string literals: never null, valid for the whole run, and not to be freed.
const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InQuart: return "InQuart";
        case Ease::OutQuart: return "OutQuart";
        case Ease::InOutQuart: return "InOutQuart";
        case Ease::InQuint: return "InQuint";
        case Ease::OutQuint: return "OutQuint";
        case Ease::InOutQuint: return "InOutQuint";
        case Ease::InExpo: return "InExpo";
        case Ease::OutExpo: return "OutExpo";
        case Ease::InOutExpo: return "InOutExpo";
        case Ease::InCirc: return "InCirc";
        case Ease::OutCirc: return "OutCirc";
        case Ease::InOutCirc: return "InOutCirc";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InOutBack: return "InOutBack";
        case Ease::InElastic: return "InElastic";
        case Ease::OutElastic: return "OutElastic";
        case Ease::InOutElastic: return "InOutElastic";
        case Ease::InBounce: return "InBounce";
        case Ease::OutBounce: return "OutBounce";
        case Ease::InOutBounce: return "InOutBounce";
    }
    return "Unknown";
}

}  // namespace engine
