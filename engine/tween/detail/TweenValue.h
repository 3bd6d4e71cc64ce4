#pragma once
// Type-erased access to the value a tween drives: read its start, write the
// value for an eased progress. Only the tween family includes this.

#include <type_traits>
#include <utility>

#include "engine/math/Quaternion.h"

namespace engine::detail {

class TweenValueDriver {
public:
    virtual ~TweenValueDriver() = default;
    // Reads the start value (once, when the tween starts) unless it was given.
    virtual void Capture() = 0;
    // Writes start + (end - start) * eased; eased may leave [0, 1] (overshoot).
    virtual void Apply(float eased) = 0;
};

// Interpolation used for every tweened type; works for any type with
// a + (b - a) * t (float, vectors, colours).
template <typename T>
T TweenLerp(const T& a, const T& b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;  // exact end value, whatever the rounding of b - a
    return a + (b - a) * t;
}

// For tweens whose start value is given: never called.
inline Quaternion TweenLerp(const Quaternion& a, const Quaternion& b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    return Quaternion::SlerpUnclamped(a, b, t);
}

// For tweens whose start value is given: never called.
struct NoGetter {};

template <typename T, typename Getter, typename Setter>
class TweenValueDriverT final : public TweenValueDriver {
public:
    TweenValueDriverT(Getter get, Setter set, const T& end)
        : get_(std::move(get)), set_(std::move(set)), to_(end) {}
    TweenValueDriverT(Getter get, Setter set, const T& start, const T& end)
        : get_(std::move(get)), set_(std::move(set)), from_(start), to_(end), fixedStart_(true) {}

    void Capture() override {
        if constexpr (!std::is_same_v<Getter, NoGetter>) {
            if (!fixedStart_) from_ = static_cast<T>(get_());
        }
    }
    void Apply(float eased) override { set_(TweenLerp(from_, to_, eased)); }

private:
    Getter get_;
    Setter set_;
    T from_{};
    T to_{};
    bool fixedStart_ = false;
};

}  // namespace engine::detail
