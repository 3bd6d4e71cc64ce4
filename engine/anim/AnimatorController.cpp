/*
 * Builds state-machine data by appending to vectors. States are referred to by their position in a
 * layer, so appending leaves the indices already handed out valid. Lookups scan from the front,
 * return the first match and give -1 when the name is absent.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/log/Log.h"

namespace engine {

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode, float threshold,
                                                               std::string parameter) {
    conditions.push_back(AnimatorCondition{mode, threshold, std::move(parameter)});
    return *this;
}

// The index is stored unchecked, so it may name a state that is added later.
AnimatorStateTransition& AnimatorState::AddTransition(int destinationState) {
    AnimatorStateTransition t;
    t.destinationState = destinationState;
    transitions.push_back(std::move(t));
    return transitions.back();
}

AnimatorStateTransition& AnimatorState::AddExitTransition() {
    AnimatorStateTransition t;
    // destinationState stays -1 here; isExit alone marks where this transition leads.
    t.isExit = true;
    transitions.push_back(std::move(t));
    return transitions.back();
}

float AnimatorState::length() const {
    // A clip's length wins over duration: a 2 s clip with the default duration of 1 gives 2.
    // Without a clip, a negative duration counts as 0.
    if (motion) return motion->length();
    return duration > 0.0f ? duration : 0.0f;
}

int AnimatorControllerLayer::AddState(std::string stateName, std::shared_ptr<AnimationClip> motion) {
    AnimatorState s;
    s.name = std::move(stateName);
    s.motion = std::move(motion);
    states.push_back(std::move(s));
    return static_cast<int>(states.size()) - 1;
}

int AnimatorControllerLayer::FindState(const std::string& stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(int destinationState) {
    AnimatorStateTransition t;
    t.destinationState = destinationState;
    anyStateTransitions.push_back(std::move(t));
    return anyStateTransitions.back();
}

AnimatorController::AnimatorController(std::string name) : Asset(std::move(name)) {}

int AnimatorController::AddParameter(const std::string& name, AnimatorControllerParameterType type) {
    const int existing = FindParameter(name);
    if (existing >= 0) {
        Log::Warning("[AnimatorController] Parameter '" + name + "' already exists", this);
        // The requested type is dropped: adding a name as Int after it was added as Float returns
        // the index of the Float.
        return existing;
    }
    AnimatorControllerParameter p;
    p.name = name;
    p.type = type;
    parameters.push_back(std::move(p));
    return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Unlike AddParameter, this accepts a repeated name and appends a second layer.
int AnimatorController::AddLayer(const std::string& name) {
    AnimatorControllerLayer l;
    l.name = name;
    layers.push_back(std::move(l));
    return static_cast<int>(layers.size()) - 1;
}

}  // namespace engine
