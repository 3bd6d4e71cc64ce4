#pragma once
// The one pool of tween records and the per-frame tick.
//
// The loop calls Update once per frame among the asynchronous operations of
// the frame (after the per-frame callbacks and waiting routines). Each live
// top-level tween advances by the scaled or unscaled delta it asked for;
// sequences drive their children. Callbacks may create and kill tweens freely:
// tweens created during a tick start advancing on the next tick, and killed
// records go back to the pool only when the tick is over. Records are reused,
// so a steady set of tweens ticks without allocating.

#include <cstdint>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
class TweenValueDriver;
}

class TweenManager {
public:
    static void Update(float scaledDelta, float unscaledDelta);

    // Live top-level tweens and sequences (children of sequences not counted).
    static int ActiveCount();
    // Records held by the pool, live or free.
    static int PoolSize();
    // Grows the pool up front so creating this many tweens reuses records.
    static void Reserve(int records);

    // The ease of new tweens; Ease::OutQuad unless changed.
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);

    // Drops every tween without running callbacks and restores the defaults.
    static void ResetForTests();

    // Used by Tweens: a tween over `driver` lasting `duration` seconds.
    static Tween Create(std::unique_ptr<detail::TweenValueDriver> driver, float duration);
    static Sequence CreateSequence();
    static int KillTarget(const void* target, bool complete);
    static int KillAll(bool complete);
    static bool IsTweening(const void* target);
};

}  // namespace engine
