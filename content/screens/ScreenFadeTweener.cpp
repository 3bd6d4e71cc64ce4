/*
 * Runs one alpha fade at a time on the screen found on this object or above it. Begin replaces the
 * running tween and records its direction, which completion or ForceEndTween sets back to None.
 * The tween's callbacks capture this, so OnDestroy has to kill it.
 */
#include "content/screens/ScreenFadeTweener.h"

#include "engine/tween/Tweens.h"
#include "shell/screens/ScreenBase.h"

namespace content {

TrelkEngine::ScreenBase* ScreenFadeTweener::Screen() {
    if (!engine::IsAlive(_screen)) _screen = GetComponentInParent<TrelkEngine::ScreenBase>(true);
    return _screen;
}

void ScreenFadeTweener::Begin(Direction direction) {
    _tween.Kill();
    TrelkEngine::ScreenBase* screen = Screen();
    if (!screen) return;
    const bool in = direction == Direction::In;
    // A fade out has no such reset: begun at alpha 0.4 it runs from 0.4 to 0, still over the full
    // _fadeOutSeconds.
    if (in) screen->_pAlpha(0.0f);
    _direction = direction;
    _tween = engine::Tweens::Fade([this] { return Screen() ? Screen()->_pAlpha() : 0.0f; },
                                  [this](float a) {
                                      if (Screen()) Screen()->_pAlpha(a);
                                  },
                                  in ? 1.0f : 0.0f, in ? _fadeInSeconds : _fadeOutSeconds)
                 .SetEase(engine::Ease::Linear)
                 .SetUpdate(_useUnscaledTime)
                 .SetTarget(static_cast<const engine::Object*>(this))
                 .OnComplete([this] { _direction = Direction::None; });
}

void ScreenFadeTweener::ForceEndTween() {
    if (_tween.IsActive()) _tween.Kill(true);
    _direction = Direction::None;
}

void ScreenFadeTweener::OnDestroy() { _tween.Kill(); }

}  // namespace content
