#pragma once
// Easing curves: progress over a duration (0 at the start, 1 at the end; the
// back and elastic curves leave that range), applied between two values, and
// Wave, which folds time so the value rises to a maximum and falls back.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace TrelkEngine {

struct Easing {
    // Stored as integers in tuning data; a value outside 1..21 is Linear.
    enum class EaseType : int32_t {
        Linear = 0,
        EaseIn = 1,
        EaseOut = 2,
        EaseInOut = 3,
        EaseInSine = 4,
        EaseOutSine = 5,
        EaseInOutSine = 6,
        EaseInExpo = 7,
        EaseOutExpo = 8,
        EaseInOutExpo = 9,
        EaseInCircle = 10,
        EaseOutCircle = 11,
        EaseInOutCircle = 12,
        EaseInElastic = 13,
        EaseOutElastic = 14,
        EaseInOutElastic = 15,
        EaseInBack = 16,
        EaseOutBack = 17,
        EaseInOutBack = 18,
        EaseInBounce = 19,
        EaseOutBounce = 20,
        EaseInOutBounce = 21,
    };
    static constexpr int32_t kEaseTypeCount = 22;

    enum class FadeType : int32_t { None = 0, In = 1, Out = 2, InOut = 3 };

    // start + (end - start) * curve, not clamped.
    static float Ease(EaseType easing, float time, float duration, float start, float end);
    static engine::Vector2 Ease(EaseType easing, float time, float duration, engine::Vector2 start, engine::Vector2 end);
    static engine::Vector3 Ease(EaseType easing, float time, float duration, const engine::Vector3& start,
                                const engine::Vector3& end);
    static engine::Vector4 Ease(EaseType easing, float time, float duration, const engine::Vector4& start,
                                const engine::Vector4& end);
    // Colours and rotations clamp the curve to [0, 1].
    static engine::Color Ease(EaseType easing, float time, float duration, const engine::Color& start,
                              const engine::Color& end);
    static engine::Quaternion Ease(EaseType easing, float time, float duration, const engine::Quaternion& start,
                                   const engine::Quaternion& end);

    // Out to max and back, cycles times over duration, optionally faded.
    // A cycle length of zero or less (or NaN) is logged and gives start.
    static float Wave(EaseType easing, float time, float duration, float start, float max, int32_t cycles = 1,
                      FadeType fade = FadeType::None);
    static engine::Vector2 Wave(EaseType easing, float time, float duration, engine::Vector2 start, engine::Vector2 max,
                                int32_t cycles = 1, FadeType fade = FadeType::None);
    static engine::Vector3 Wave(EaseType easing, float time, float duration, const engine::Vector3& start,
                                const engine::Vector3& max, int32_t cycles = 1, FadeType fade = FadeType::None);
    static engine::Vector4 Wave(EaseType easing, float time, float duration, const engine::Vector4& start,
                                const engine::Vector4& max, int32_t cycles = 1, FadeType fade = FadeType::None);
    static engine::Color Wave(EaseType easing, float time, float duration, const engine::Color& start,
                              const engine::Color& max, int32_t cycles = 1, FadeType fade = FadeType::None);

    static float FadeMultiplier(FadeType fade, float time, float duration);

private:
    static float CalculateTime(EaseType easing, float time, float duration);
    // False when the cycle length is not positive (already logged).
    static bool WaveTransformTime(float& time, float& duration, int32_t cycles, FadeType fade);
    static float EaseOutBounce(float time, float duration);
    static float EaseInBounce(float time, float duration);
};

}  // namespace TrelkEngine
