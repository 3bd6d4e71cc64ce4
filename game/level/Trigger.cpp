/*
 * Flips a stored state on activation and passes the result down a list of targets. TryToTrigger
 * checks the cooldown and the single-use rule, OnTriggered records the activation, and the virtual
 * SetState stores the state before UpdateTargets hands it on. OnStart makes the same push once
 * without animation, so targets begin in step with their trigger.
 */
#include "game/level/Trigger.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

namespace game {

bool Trigger::_pCanBeTriggered() const {
    if (!_canBeTriggeredMultipleTimes && _hasBeenTriggered) return false;
    // Strictly greater: after firing at 5.0 s, a call at 6.0 s is refused and one at 6.1 s passes.
    return engine::Time::time() > _timeOfLastTrigger + MIN_TIME_BETWEEN_TRIGGERS;
}

bool Trigger::TryToTrigger() {
    if (!_pCanBeTriggered()) return false;
    OnTriggered();
    return true;
}

void Trigger::OnTriggered() {
    // Both marks are set before the state goes out, so a target calling TryToTrigger back during
    // the update is refused.
    _hasBeenTriggered = true;
    _timeOfLastTrigger = engine::Time::time();
    SetState(!_pState(), true);
}

void Trigger::SetState(bool state, bool doAnimate) {
    Toggleable::SetState(state, doAnimate);
    UpdateTargets(state, doAnimate);
}

void Trigger::OnStart() { UpdateTargets(_pState(), false); }

void Trigger::UpdateTargets(bool state, bool doAnimate) {
    if (_updatingTargets) {
        engine::Log::Warning(std::string(LOG_TAG) + "Targets of \"" + gameObject()->name() +
                                 "\" lead back to it; the loop is cut here",
                             this);
        return;
    }
    _updatingTargets = true;
    // By index, re-reading the size: a target's change may edit this list.
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        Toggleable* target = _targets[i].get();
        if (target == nullptr) {
            engine::Log::Warning(std::string(LOG_TAG) + "Target " + std::to_string(i) + " of \"" +
                                     gameObject()->name() + "\" is missing",
                                 this);
            continue;
        }
        target->SetState(state, doAnimate);
    }
    _updatingTargets = false;
}

}  // namespace game
