#pragma once
// The state-machine data an animator runs: parameters, layers of states with
// clips, transitions with conditions, exit times and durations, and state
// behaviours. This is authored data (content builds it); an Animator holds
// the run-time state, so one controller may drive many animators.
//
// Builders return indices or references into vectors: a reference stays valid
// only until the next Add on the same container.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/resources/Asset.h"

namespace engine {

class StateMachineBehaviour;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

// If / IfNot test a bool or trigger; Greater / Less a float or int against the
// threshold; Equals / NotEqual an int.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    std::string parameter;
};

struct AnimatorStateTransition {
    int destinationState = -1;  // index in the layer's states
    bool isExit = false;        // leaves for the layer's default state
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the source state's
    // normalised time reaches exitTime (below 1 on a looping state: that point
    // of any loop). Without one it needs at least one condition.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Seconds when hasFixedDuration, else a fraction of the source state's length.
    bool hasFixedDuration = true;
    float duration = 0.0f;
    float offset = 0.0f;  // normalised start time in the destination
    bool canTransitionToSelf = true;  // any-state transitions only

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter);
};

using StateMachineBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct AnimatorState {
    std::string name;
    std::string tag;
    std::shared_ptr<AnimationClip> motion;  // may be empty
    float speed = 1.0f;
    // Seconds of a state without a clip (its normalised time reaches 1 then).
    float duration = 1.0f;
    std::vector<AnimatorStateTransition> transitions;
    // Each animator makes its own behaviour instances from these.
    std::vector<StateMachineBehaviourFactory> behaviours;

    AnimatorStateTransition& AddTransition(int destinationState);
    AnimatorStateTransition& AddExitTransition();
    template <typename T, typename... Args>
    void AddStateMachineBehaviour(Args... args) {
        behaviours.push_back([args...] { return std::unique_ptr<StateMachineBehaviour>(new T(args...)); });
    }

    // Seconds of one play-through.
    float length() const;
    bool loops() const { return motion && motion->isLooping(); }
};

struct AnimatorControllerLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    bool iKPass = false;  // raises the hand-goal pass for this layer
    float defaultWeight = 1.0f;

    // Index of the new state; the first state added becomes the default.
    int AddState(std::string stateName, std::shared_ptr<AnimationClip> motion = nullptr);
    int FindState(const std::string& stateName) const;
    AnimatorStateTransition& AddAnyStateTransition(int destinationState);
};

class AnimatorController : public Asset {
public:
    explicit AnimatorController(std::string name = {});

    // Index of the parameter; a name already taken keeps the first (warning).
    int AddParameter(const std::string& name, AnimatorControllerParameterType type);
    int FindParameter(const std::string& name) const;
    // Index of the new layer.
    int AddLayer(const std::string& name);
    AnimatorControllerLayer& layer(int index) { return layers[static_cast<std::size_t>(index)]; }

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;
};

}  // namespace engine
