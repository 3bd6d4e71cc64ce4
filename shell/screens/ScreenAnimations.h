#pragma once
// A screen tweener over the clip player on the same object: the show clip
// plays when the screen shows, the exit clip when it exits. A tweener with no
// clip name for a direction takes no part in it.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "shell/screens/IScreenTweener.h"

namespace engine {
class ClipPlayer;
}

namespace TrelkEngine {

class ScreenAnimations : public engine::Script, public IScreenTweener {
public:
    static constexpr const char* LOG_TAG = "[ScreenAnimations] ";
    enum class EAnimState : std::int32_t { NULL_ = 0, SHOW = 1, EXIT = 2 };

    // ---- editor values ----
    std::string _showScreenAnimID;
    std::string _exitScreenAnimID;
    bool _isShowScreenAnimBlocking = true;
    bool _isExitScreenAnimBlocking = true;

    bool _pIsAutoTweenIn() const override { return !_showScreenAnimID.empty(); }
    bool _pIsAutoTweenOut() const override { return !_exitScreenAnimID.empty(); }
    bool _pIsAutoTweenInBlocking() const override { return _isShowScreenAnimBlocking; }
    bool _pIsAutoTweenOutBlocking() const override { return _isExitScreenAnimBlocking; }
    bool _pIsTweeningIn() const override;
    bool _pIsTweeningOut() const override;
    void BeginAutoTweenIn() override;
    void BeginAutoTweenOut() override;
    void ForceEndTween() override;

    EAnimState _pAnimState() const { return _animState; }

protected:
    void Awake() override;

private:
    bool IsPlaying() const;

    engine::Ref<engine::ClipPlayer> _animation;
    EAnimState _animState = EAnimState::NULL_;
};

}  // namespace TrelkEngine
