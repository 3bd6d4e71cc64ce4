#pragma once
// The tween library's entry points: value tweens through a getter and a
// setter, sequences, and kills by target.
//
//   Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 1.0f)
//       .SetEase(Ease::InOutQuad)
//       .OnComplete([] { ... });
//
// A tween reads its start value through the getter when it starts (after its
// delay) and writes through the setter on every tick until it completes.
// The default ease is Ease::OutQuad (see TweenManager::SetDefaultEase).
// Whatever the getter and setter capture must outlive the tween, or the tween
// must be killed first (SetTarget + Tweens::Kill(target) is the usual way).

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/TweenValue.h"

namespace engine {

class Transform;

struct Tweens {
    // A float from its current value (read at start) to `endValue`.
    template <typename Getter, typename Setter>
    static Tween To(Getter getter, Setter setter, float endValue, float duration) {
        return ToValue<float>(std::move(getter), std::move(setter), endValue, duration);
    }

    template <typename Getter, typename Setter>
    static Tween To(Getter getter, Setter setter, const Vector2& endValue, float duration) {
        return ToValue<Vector2>(std::move(getter), std::move(setter), endValue, duration);
    }
    template <typename Getter, typename Setter>
    static Tween To(Getter getter, Setter setter, const Vector3& endValue, float duration) {
        return ToValue<Vector3>(std::move(getter), std::move(setter), endValue, duration);
    }
    template <typename Getter, typename Setter>
    static Tween To(Getter getter, Setter setter, const Color& endValue, float duration) {
        return ToValue<Color>(std::move(getter), std::move(setter), endValue, duration);
    }
    // Rotations take the spherical path.
    template <typename Getter, typename Setter>
    static Tween To(Getter getter, Setter setter, const Quaternion& endValue, float duration) {
        return ToValue<Quaternion>(std::move(getter), std::move(setter), endValue, duration);
    }

    // A float between two given values; the getter is not needed.
    template <typename Setter>
    static Tween FromTo(Setter setter, float startValue, float endValue, float duration) {
        return FromToValue<float>(std::move(setter), startValue, endValue, duration);
    }

    // An alpha (or any float) fade; the same as To, named for readability.
    template <typename Getter, typename Setter>
    static Tween Fade(Getter getter, Setter setter, float endAlpha, float duration) {
        return ToValue<float>(std::move(getter), std::move(setter), endAlpha, duration);
    }

    // Any type with a + (b - a) * t.
    template <typename T, typename Getter, typename Setter>
    static Tween ToValue(Getter getter, Setter setter, const T& endValue, float duration) {
        using Driver = detail::TweenValueDriverT<T, std::decay_t<Getter>, std::decay_t<Setter>>;
        return TweenManager::Create(std::make_unique<Driver>(std::move(getter), std::move(setter), endValue), duration);
    }

    template <typename T, typename Setter>
    static Tween FromToValue(Setter setter, const T& startValue, const T& endValue, float duration) {
        using Driver = detail::TweenValueDriverT<T, detail::NoGetter, std::decay_t<Setter>>;
        return TweenManager::Create(
            std::make_unique<Driver>(detail::NoGetter{}, std::move(setter), startValue, endValue), duration);
    }

    // ---- shortcuts on a Transform: targeted at (and linked to) the transform,
    // so Tweens::Kill(transform) stops them and they die with it ----
    static Tween Move(Transform* transform, const Vector3& endPosition, float duration);
    static Tween LocalMove(Transform* transform, const Vector3& endLocalPosition, float duration);
    // One axis of the local position; the other two are left to others.
    static Tween LocalMoveX(Transform* transform, float endX, float duration);
    static Tween LocalMoveY(Transform* transform, float endY, float duration);
    static Tween LocalMoveZ(Transform* transform, float endZ, float duration);
    static Tween Scale(Transform* transform, const Vector3& endLocalScale, float duration);
    static Tween Scale(Transform* transform, float endUniformScale, float duration);
    static Tween Rotate(Transform* transform, const Quaternion& endRotation, float duration);
    static Tween LocalRotate(Transform* transform, const Quaternion& endLocalRotation, float duration);

    // An empty timeline that starts playing on the next tick.
    static engine::Sequence Sequence() { return TweenManager::CreateSequence(); }

    // Kills every top-level tween and sequence with this target; with
    // complete = true each first jumps to its end. Returns how many.
    static int Kill(const void* target, bool complete = false) { return TweenManager::KillTarget(target, complete); }
    static int Complete(const void* target) { return TweenManager::KillTarget(target, true); }
    static int KillAll(bool complete = false) { return TweenManager::KillAll(complete); }
    // A live, unpaused tween has this target.
    static bool IsTweening(const void* target) { return TweenManager::IsTweening(target); }
};

}  // namespace engine
