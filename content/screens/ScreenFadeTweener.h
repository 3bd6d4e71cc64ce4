#pragma once
// A screen tweener that fades the screen's alpha in when it shows and out
// when it exits, on the engine's tween module. By default both fades are
// automatic and blocking, so a transition waits for them.

#include "engine/object/Script.h"
#include "engine/tween/Tween.h"
#include "shell/screens/IScreenTweener.h"

namespace TrelkEngine {
class ScreenBase;
}

namespace content {

class ScreenFadeTweener : public engine::Script, public TrelkEngine::IScreenTweener {
public:
    // Tuning: how long each fade takes, in seconds of game time (real time with _useUnscaledTime).
    float _fadeInSeconds = 0.25f;
    float _fadeOutSeconds = 0.25f;
    bool _useUnscaledTime = false;
    bool _isAutoTweenIn = true;
    bool _isAutoTweenOut = true;
    bool _isAutoTweenInBlocking = true;
    bool _isAutoTweenOutBlocking = true;

    bool _pIsAutoTweenIn() const override { return _isAutoTweenIn; }
    bool _pIsAutoTweenOut() const override { return _isAutoTweenOut; }
    bool _pIsAutoTweenInBlocking() const override { return _isAutoTweenInBlocking; }
    bool _pIsAutoTweenOutBlocking() const override { return _isAutoTweenOutBlocking; }
    bool _pIsTweeningIn() const override { return _direction == Direction::In && _tween.IsActive(); }
    bool _pIsTweeningOut() const override { return _direction == Direction::Out && _tween.IsActive(); }
    void BeginAutoTweenIn() override { Begin(Direction::In); }
    void BeginAutoTweenOut() override { Begin(Direction::Out); }
    // Jumps to the end value of the running fade.
    void ForceEndTween() override;

protected:
    void OnDestroy() override;

private:
    enum class Direction { None, In, Out };
    void Begin(Direction direction);
    TrelkEngine::ScreenBase* Screen();

    engine::Tween _tween;
    Direction _direction = Direction::None;
    TrelkEngine::ScreenBase* _screen = nullptr;
};

}  // namespace content
