#pragma once
// A screen tweener over the state-machine animator on the same object: showing
// sets its bool parameter "SHOW" to true, exiting to false. It counts as
// tweening while the animator's first layer is in a transition, so the
// screen's tween ends when the transition into the shown (or hidden) state
// ends, even if that state's animation goes on. Clip events
// "ANIM_EVENT_EndTweenIn" / "ANIM_EVENT_EndTweenOut" and the state behaviour
// ScreenAnimatorStateBehaviour end a direction explicitly.

#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "shell/screens/IScreenTweener.h"

namespace engine {
class Animator;
}

namespace TrelkEngine {

class ScreenAnimator : public engine::Script, public IScreenTweener {
public:
    static constexpr const char* LOG_TAG = "[ScreenAnimator] ";
    static constexpr const char* SHOW_PARAMETER = "SHOW";
    enum class EAnimState : std::int32_t { NULL_ = 0, SHOW = 1, EXIT = 2 };

    // ---- editor values ----
    bool _isAutoTweenIn = false;
    bool _isAutoTweenOut = false;
    bool _isAutoTweenInBlocking = false;
    bool _isAutoTweenOutBlocking = false;

    bool _pIsAutoTweenIn() const override { return _isAutoTweenIn; }
    bool _pIsAutoTweenOut() const override { return _isAutoTweenOut; }
    bool _pIsAutoTweenInBlocking() const override { return _isAutoTweenInBlocking; }
    bool _pIsAutoTweenOutBlocking() const override { return _isAutoTweenOutBlocking; }
    bool _pIsTweeningIn() const override;
    bool _pIsTweeningOut() const override;
    void BeginAutoTweenIn() override;
    void BeginAutoTweenOut() override;
    // Forgets the direction only; the animator carries on.
    void ForceEndTween() override { _animState = EAnimState::NULL_; }

    // Bound to clip events of the same names.
    void ANIM_EVENT_EndTweenIn();
    void ANIM_EVENT_EndTweenOut();

    EAnimState _pAnimState() const { return _animState; }

protected:
    void Awake() override;

private:
    bool InTransition() const;

    engine::Ref<engine::Animator> _animator;
    // The animator takes up a parameter change at its next step, which comes after the
    // screen's per-frame check: until it has, the tween counts as running.
    std::int64_t _beginFrame = -2;
    EAnimState _animState = EAnimState::NULL_;
};

}  // namespace TrelkEngine
