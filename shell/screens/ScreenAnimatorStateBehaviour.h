#pragma once
// An animator state behaviour that ends a screen tween when the animator
// leaves the state carrying it: TWEEN_IN turns the ScreenAnimator beside the
// animator from SHOW to NULL, TWEEN_OUT from EXIT to NULL.

#include <cstdint>

#include "engine/anim/StateMachineBehaviour.h"

namespace TrelkEngine {

class ScreenAnimatorStateBehaviour : public engine::StateMachineBehaviour {
public:
    static constexpr const char* LOG_TAG = "[ScreenAnimatorStateBehaviour] ";
    enum class EAnimationType : std::int32_t { NULL_ = 0, TWEEN_IN = 1, TWEEN_OUT = 2 };

    ScreenAnimatorStateBehaviour() = default;
    explicit ScreenAnimatorStateBehaviour(EAnimationType animationType) : _animationType(animationType) {}

    EAnimationType _animationType = EAnimationType::NULL_;

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace TrelkEngine
