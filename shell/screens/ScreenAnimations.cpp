/*
 * Drives a screen's show and exit through clips on one clip player. The state remembers which
 * direction was begun last, and that direction counts as running while the player is playing, so
 * the end of the clip ends the tween without a callback.
 */
#include "shell/screens/ScreenAnimations.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/log/Log.h"

namespace TrelkEngine {

void ScreenAnimations::Awake() {
    _animation = GetComponent<engine::ClipPlayer>();
    if (!_animation) engine::Log::Error(std::string(LOG_TAG) + "Expected clip player component", this);
}

bool ScreenAnimations::IsPlaying() const {
    const engine::ClipPlayer* player = _animation.get();
    return player && player->isPlaying();
}

bool ScreenAnimations::_pIsTweeningIn() const { return _animState == EAnimState::SHOW && IsPlaying(); }
bool ScreenAnimations::_pIsTweeningOut() const { return _animState == EAnimState::EXIT && IsPlaying(); }

void ScreenAnimations::BeginAutoTweenIn() {
    _animState = EAnimState::SHOW;
    // With no player nothing plays, so _pIsTweeningIn stays false and the screen does not wait for
    // this tweener.
    if (engine::ClipPlayer* player = _animation.get()) player->Play(_showScreenAnimID);
}

void ScreenAnimations::BeginAutoTweenOut() {
    _animState = EAnimState::EXIT;
    if (engine::ClipPlayer* player = _animation.get()) player->Play(_exitScreenAnimID);
}

void ScreenAnimations::ForceEndTween() {
    _animState = EAnimState::NULL_;
    if (engine::ClipPlayer* player = _animation.get()) player->Stop();
}

}  // namespace TrelkEngine
