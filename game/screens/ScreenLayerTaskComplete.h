#pragma once
// The popup of a finished task: "TASK n" and a Continue button. It fades in
// from nothing to full each time it is shown and stays until Continue, which
// hands control back at once (the task's callback) while the popup fades out
// over 1 s and then ends its flow. Continue counts once per showing. The
// back key counts as Continue, so the popup can never be left while the
// player waits on it.

#include <functional>

#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "shell/screens/ScreenBaseProjectT.h"

namespace game {

class ScreenLayerTaskComplete : public TrelkEngine::ScreenBaseProjectT<ScreenLayerTaskComplete> {
public:
    using DOnContinue = std::function<void()>;

    // ---- editor values ----
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _txtNumber;
    engine::Ref<engine::Button> _btnContinue;  // the binding lives on the button
    // Pending until Continue; run once and cleared.
    DOnContinue _OnContinue;

    void Configure(int number, DOnContinue onContinue);
    // Bound to the Continue button.
    void OnBtnContinue();
    void GoBack() override;

    // Continue was pressed during the current showing.
    bool _pIsContinuePressed() const { return _isContinuePressed; }

protected:
    void OnShowScreen() override;
    void OnExitScreen() override;

private:
    void RunOnContinue();

    bool _isContinuePressed = false;
};

}  // namespace game
