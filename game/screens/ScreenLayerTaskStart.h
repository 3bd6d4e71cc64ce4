#pragma once
// The popup of a task that begins: its number and two lines of description.
// Shown, it fades in over 1 s, stays 3 s, fades out over 1 s and then ends
// its own flow, 5 s after it was shown.

#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "shell/screens/ScreenBaseProjectT.h"

namespace game {

class ScreenLayerTaskStart : public TrelkEngine::ScreenBaseProjectT<ScreenLayerTaskStart> {
public:
    // Seconds the popup stays fully shown between its fades.
    static constexpr float HOLD_SECONDS = 3.0f;

    // ---- editor values ----
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _txtNumber;
    engine::Ref<engine::Text> _txtDescLine1;
    engine::Ref<engine::Text> _txtDescLine2;

    void Configure(int number, std::string descLine1, std::string descLine2);

protected:
    void OnShowScreen() override;
    void OnExitScreen() override;
};

}  // namespace game
