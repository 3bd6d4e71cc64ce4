#pragma once
// Easing curves of the tween library. Each maps progress p in [0, 1] to an
// eased progress that is exactly 0 at p = 0 and exactly 1 at p = 1; the Back
// and Elastic curves leave [0, 1] in between (overshoot), so values tweened
// with them pass beyond their end points for a moment.
//
// The default ease of a new tween is Ease::OutQuad (TweenManager::DefaultEase,
// settable); sequences default to Ease::Linear so their children keep their
// own timing.

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for p; p outside [0, 1] is clamped first, NaN reads as 0.
float EaseEvaluate(Ease ease, float p);

// The enumerator's name ("InOutQuad"); "Unknown" for a value outside the enum.
const char* EaseName(Ease ease);

}  // namespace engine
