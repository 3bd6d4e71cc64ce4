/*
 * Ends a screen tween as the animator leaves a state, by calling the matching end method on the
 * ScreenAnimator beside it. With the type left at NULL_ nothing is ended, and an end call for a
 * direction not in progress changes nothing.
 */
#include "shell/screens/ScreenAnimatorStateBehaviour.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "shell/screens/ScreenAnimator.h"

namespace TrelkEngine {

void ScreenAnimatorStateBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    ScreenAnimator* screenAnimator = animator.GetComponent<ScreenAnimator>();
    if (!screenAnimator) {
        engine::Log::Error(std::string(LOG_TAG) + "Expected ScreenAnimator component", &animator);
        return;
    }
    if (_animationType == EAnimationType::TWEEN_IN) screenAnimator->ANIM_EVENT_EndTweenIn();
    else if (_animationType == EAnimationType::TWEEN_OUT) screenAnimator->ANIM_EVENT_EndTweenOut();
}

}  // namespace TrelkEngine
