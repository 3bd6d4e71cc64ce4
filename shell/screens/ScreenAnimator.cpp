/*
 * Turns show and exit into one animator bool and reads progress back from the animator's
 * transition. A direction is running while its state is set and InTransition holds; the end of the
 * transition, an end event or ForceEndTween finishes it.
 */
#include "shell/screens/ScreenAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"

namespace TrelkEngine {

void ScreenAnimator::Awake() {
    _animator = GetComponent<engine::Animator>();
    engine::Animator* animator = _animator.get();
    if (!animator) {
        engine::Log::Error(std::string(LOG_TAG) + "Expected Animator component", this);
        return;
    }
    // The handlers are skipped once this component is gone.
    animator->AddEventHandler("ANIM_EVENT_EndTweenIn", this, [this] { ANIM_EVENT_EndTweenIn(); });
    animator->AddEventHandler("ANIM_EVENT_EndTweenOut", this, [this] { ANIM_EVENT_EndTweenOut(); });
}

bool ScreenAnimator::InTransition() const {
    const engine::Animator* animator = _animator.get();
    if (!animator) return false;
    // Begun in frame 10, the tween counts as running in frames 10 and 11 whatever the animator
    // says; from frame 12 the transition decides. The initial _beginFrame of -2 gives no such
    // grace, even in frame 0.
    return animator->IsInTransition(0) || engine::Time::frameCount() <= _beginFrame + 1;
}

bool ScreenAnimator::_pIsTweeningIn() const { return _animState == EAnimState::SHOW && InTransition(); }
bool ScreenAnimator::_pIsTweeningOut() const { return _animState == EAnimState::EXIT && InTransition(); }

void ScreenAnimator::BeginAutoTweenIn() {
    _animState = EAnimState::SHOW;
    _beginFrame = engine::Time::frameCount();
    if (engine::Animator* animator = _animator.get()) animator->SetBool(SHOW_PARAMETER, true);
}

void ScreenAnimator::BeginAutoTweenOut() {
    _animState = EAnimState::EXIT;
    _beginFrame = engine::Time::frameCount();
    if (engine::Animator* animator = _animator.get()) animator->SetBool(SHOW_PARAMETER, false);
}

void ScreenAnimator::ANIM_EVENT_EndTweenIn() {
    // The state test keeps a late end event of the show from cutting short an exit already begun.
    if (_animState == EAnimState::SHOW) _animState = EAnimState::NULL_;
}

void ScreenAnimator::ANIM_EVENT_EndTweenOut() {
    if (_animState == EAnimState::EXIT) _animState = EAnimState::NULL_;
}

}  // namespace TrelkEngine
