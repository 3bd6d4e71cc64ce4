/*
 * Shows or hides the touch controls together through their container; without a linked container
 * it logs a warning and changes nothing.
 */
#include "game/screens/ScreenHUD.h"

#include <string>

#include "engine/log/Log.h"

namespace game {

void ScreenHUD::SetControlsEnabledState(bool enabled) {
    engine::GameObject* container = _controlsContainer.get();
    if (!container) {
        engine::Log::Warning(std::string(LOG_TAG) + "SetControlsEnabledState: no controls container linked", this);
        return;
    }
    container->SetActive(enabled);
}

}  // namespace game
