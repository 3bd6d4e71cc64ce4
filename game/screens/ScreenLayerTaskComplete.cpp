#include "game/screens/ScreenLayerTaskComplete.h"

#include <string>
#include <utility>

#include "engine/tween/Tweens.h"
#include "game/screens/detail/TaskLayerFade.h"

namespace game {

void ScreenLayerTaskComplete::Configure(int number, DOnContinue onContinue) {
    if (engine::Text* t = _txtNumber.get()) t->text("TASK " + std::to_string(number));
    _OnContinue = std::move(onContinue);
}

void ScreenLayerTaskComplete::OnShowScreen() {
    ScreenBaseProjectT::OnShowScreen();
    _isContinuePressed = false;
    engine::Tweens::Kill(this);
    // From nothing at once, not a frame later when the fade first ticks.
    if (engine::CanvasGroup* g = _canvasGroup.get()) g->alpha(0.0f);
    // Always up to full: the last Continue left the group at 0, and fading
    // back only to the alpha found would show nothing the second time.
    detail::FadeGroup(_canvasGroup, 0.0f, 1.0f, this);
}

void ScreenLayerTaskComplete::OnBtnContinue() {
    // Once per showing: a second press during the fade-out must not end the
    // flow twice or run a later task's callback early.
    if (!_pIsShowing() || _isContinuePressed) return;
    _isContinuePressed = true;
    engine::Tweens::Kill(this);  // a fade-in still running would fight the fade-out
    detail::FadeGroupTo(_canvasGroup, 0.0f, this).OnComplete([this] { EndFlow(); });
    RunOnContinue();
}

void ScreenLayerTaskComplete::GoBack() {
    if (_pIsTweening()) return;
    OnBtnContinue();
}

void ScreenLayerTaskComplete::OnExitScreen() {
    ScreenBaseProjectT::OnExitScreen();
    engine::Tweens::Kill(this);
    // Ended from outside before Continue: hand control back all the same.
    if (!_isContinuePressed) RunOnContinue();
}

void ScreenLayerTaskComplete::RunOnContinue() {
    DOnContinue onContinue = std::move(_OnContinue);
    _OnContinue = nullptr;
    if (onContinue) onContinue();
}

}  // namespace game
