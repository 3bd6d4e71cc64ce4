#pragma once
// Code attached to an animator state: told when the state machine starts
// evaluating the state (a transition into it begins), on each step while it
// is evaluated, and when it stops (the transition out of it ends). Each
// animator owns its own instances, made from the state's factories.

#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
};

}  // namespace engine
