#pragma once
// Handles to running tweens and sequences.
//
// A handle is weak: it names a pooled record by slot and generation, so once
// the tween is killed or has completed the handle reads dead (IsActive false)
// and every call on it does nothing. Handles are cheap to copy and may be kept
// in fields; a default-constructed handle is dead.
//
// Settings (ease, delay, loops, ...) are meant to be made right after
// creation, before the first tick. A tween inside a sequence is driven by the
// sequence: its own clock, pause and kill are the sequence's.

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Object;

using TweenCallback = std::function<void()>;

// How a tween with several loops repeats: from the start each time, or back
// and forth (odd loops run backwards).
enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween() = default;

    // Alive: not yet completed and not killed.
    bool IsActive() const;
    // Alive and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

    Tween SetEase(Ease ease) const;
    // Seconds of the tween's own clock before it starts; counts once, not per loop.
    Tween SetDelay(float seconds) const;
    // true: real (unscaled) frame time, unaffected by the time scale and pauses of game time.
    Tween SetUpdate(bool unscaled) const;
    // loops = -1 repeats for ever; 0 counts as 1.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // An id shared by related tweens, for Tweens::Kill(target) and friends.
    Tween SetTarget(const void* target) const;
    // The same for an engine object, and the tween is linked to it: once the
    // object is destroyed the tween is killed (OnKill runs, OnComplete does
    // not) before it could write through a dangling getter or setter. Inside
    // a sequence a linked child whose object is gone is skipped.
    Tween SetTarget(const Object* target) const;

    // Runs when the tween starts (after its delay), before its first value is written.
    Tween OnStart(TweenCallback callback) const;
    // Runs after each tick's value is written.
    Tween OnUpdate(TweenCallback callback) const;
    // Runs once, when the last loop ends (not on Kill without completion).
    Tween OnComplete(TweenCallback callback) const;
    // Runs once when the tween dies, whether completed or killed.
    Tween OnKill(TweenCallback callback) const;

    // Stops the tween for good. With complete = true it first jumps to its end
    // value and runs OnComplete. A tween inside a sequence cannot be killed on
    // its own (a warning is logged): kill the sequence.
    void Kill(bool complete = false) const;
    // Jumps to the end (an infinite loop ends at the end of its current loop),
    // runs what the end runs, and dies.
    void Complete() const;
    void Pause() const;
    void Play() const;

    // One loop's length in seconds (a sequence: its timeline's length).
    float Duration() const;
    // Seconds of the tween's clock since creation, delay included.
    float Elapsed() const;
    // Whole loops finished so far.
    int CompletedLoops() const;
    const void* Target() const;

    friend bool operator==(const Tween& a, const Tween& b) { return a.slot_ == b.slot_ && a.generation_ == b.generation_; }

protected:
    friend class TweenManager;
    friend class Sequence;  // reads the slot of tweens it adopts
    Tween(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0 never names a live record
};

// A timeline of tweens and callbacks, itself a tween (ease, loops, delay,
// callbacks and kill apply to the whole). Children must be fresh top-level
// tweens (not started, not in another sequence); they are taken over by the
// sequence. A child's start value is read when the timeline reaches it, so a
// tween appended after another on the same value continues from where the
// first ended. Children are laid out when added: set their delay and loops
// before adding them. The timeline cannot change once it has started.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the start of the tween appended, joined or inserted last.
    Sequence& Join(Tween tween);
    // At `atSeconds` from the start of the timeline.
    Sequence& Insert(float atSeconds, Tween tween);
    // Lengthens the timeline by a pause.
    Sequence& AppendInterval(float seconds);
    // A callback at the end of the timeline so far / at a given time.
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atSeconds, TweenCallback callback);

private:
    friend class TweenManager;
    Sequence(std::uint32_t slot, std::uint32_t generation) : Tween(slot, generation) {}
};

}  // namespace engine
