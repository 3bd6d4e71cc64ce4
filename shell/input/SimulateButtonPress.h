#pragma once
// Presses a button from code, in one of two ways:
// - SimulateButtonPressSuccess runs the button's click handlers at once,
//   whatever its interactable state; no pointer is involved.
// - SimulateButtonPressAttempt injects one tap at the button's centre through
//   OverridableInput: it begins in one frame and ends in the next, going
//   through the UI's normal raycast, so a control covering the button gets it.
//   A tap started while an earlier one is still down first ends the earlier
//   one (one frame), so no control is left held.

namespace engine {
class Button;
}

namespace TrelkEngine {

class SimulateButtonPress {
public:
    static constexpr const char* LOG_TAG = "[SimulateButtonPress] ";

    static void SimulateButtonPressSuccess(engine::Button* button);
    static void SimulateButtonPressAttempt(engine::Button* button);
};

}  // namespace TrelkEngine
