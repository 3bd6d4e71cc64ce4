#pragma once
// The screen base of this project: adds going back. The back key reaches the
// current screen (and then its layers) through the screen facade; a screen of
// this base that gets it marks it handled and goes back: a layer ends its
// flow, any other screen asks the facade for the previous screen of the main flow.

#include <cstdint>

#include "engine/math/Vector2.h"
#include "shell/screens/ScreenBase.h"

namespace TrelkEngine {

class ScreenBaseProject : public ScreenBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "ScreenBaseProject - ";

    // Kinds of interface sound; no behaviour attached.
    enum class eGuiSounds : std::int32_t {
        GUI_FORWARD = 0,
        GUI_BACK = 1,
        GUI_CONFIRM = 2,
        GUI_DECLINE = 3,
        GUI_ABILITY_READY = 4,
        GUI_ABILITY_USE = 5,
        GUI_TEXT_ENTRY = 6,
    };

    // Nothing while tweening; a layer ends its flow; any other screen goes back on the main flow.
    virtual void GoBack();

    // The pointer position in the units of the screen's rectangle (zero while the screen size is unknown).
    engine::Vector2 _pMousePosition() const;

protected:
    void OnDeviceBackButtonPressed(bool& isHandled) override;
};

}  // namespace TrelkEngine
