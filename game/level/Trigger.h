#pragma once
// A toggleable that flips its own state when activated and hands the new
// state to its targets: targets follow the trigger, they are not each
// flipped. Activations need more than MIN_TIME_BETWEEN_TRIGGERS seconds of
// game time between them, counted from a last activation at time 0, so
// nothing fires during the first second of the game; a single-use trigger
// ignores everything after its first activation.

#include <vector>

#include "engine/object/Ref.h"
#include "game/level/Toggleable.h"

namespace game {

class Trigger : public Toggleable {
public:
    static constexpr const char* LOG_TAG = "[Trigger] ";
    static constexpr float MIN_TIME_BETWEEN_TRIGGERS = 1.0f;

    // Editor-set: false makes the trigger fire once only.
    bool _canBeTriggeredMultipleTimes = true;
    // Editor-set: what follows this trigger's state, in order. A target that
    // is itself a trigger passes the state on to its own targets.
    std::vector<engine::Ref<Toggleable>> _targets;

    // Not yet used up and past the re-trigger time.
    bool _pCanBeTriggered() const;
    bool _pHasBeenTriggered() const { return _hasBeenTriggered; }
    float _pTimeOfLastTrigger() const { return _timeOfLastTrigger; }

    // Activates the trigger when it can be triggered now; true when it fired.
    bool TryToTrigger();

    // Own state, then every target in list order.
    void SetState(bool state, bool doAnimate) override;

protected:
    // An activation: marks the trigger used and flips its state, animated.
    virtual void OnTriggered();
    // Pushes the state to the targets once every piece of the level exists.
    // Overrides call this first.
    void OnStart() override;

    void UpdateTargets(bool state, bool doAnimate);

    bool _hasBeenTriggered = false;

private:
    float _timeOfLastTrigger = 0.0f;
    // Set while the targets are being updated: a target list that leads back
    // here is cut instead of recursing for ever.
    bool _updatingTargets = false;
};

}  // namespace game
