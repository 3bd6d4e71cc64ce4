#include "game/screens/ScreenLayerTaskStart.h"

#include <utility>

#include "engine/tween/Tweens.h"
#include "game/screens/detail/TaskLayerFade.h"

namespace game {

void ScreenLayerTaskStart::Configure(int number, std::string descLine1, std::string descLine2) {
    if (engine::Text* t = _txtNumber.get()) t->text(std::to_string(number));
    if (engine::Text* t = _txtDescLine1.get()) t->text(std::move(descLine1));
    if (engine::Text* t = _txtDescLine2.get()) t->text(std::move(descLine2));
}

void ScreenLayerTaskStart::OnShowScreen() {
    ScreenBaseProjectT::OnShowScreen();
    // A showing again restarts the timeline rather than racing the old one.
    engine::Tweens::Kill(this);
    // Its full alpha is what the fade rises to; it starts from nothing at once,
    // not a frame later when the timeline first ticks.
    if (engine::CanvasGroup* g = _canvasGroup.get()) g->alpha(0.0f);
    engine::Sequence seq = engine::Tweens::Sequence();
    seq.Append(detail::FadeGroup(_canvasGroup, 0.0f, 1.0f, this));
    seq.AppendInterval(HOLD_SECONDS);
    seq.Append(detail::FadeGroupTo(_canvasGroup, 0.0f, this));
    seq.AppendCallback([this] { EndFlow(); });
    seq.SetTarget(this);
}

void ScreenLayerTaskStart::OnExitScreen() {
    ScreenBaseProjectT::OnExitScreen();
    // Ended early (the back key, a flow ended from outside): the timeline must
    // not end a flow the layer no longer holds.
    engine::Tweens::Kill(this);
}

}  // namespace game
