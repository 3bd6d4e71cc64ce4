#pragma once
// The in-game HUD: a full screen whose controls container holds the touch
// controls. Hiding the container switches the controls off, which ends a
// touch in progress.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "shell/screens/ScreenBaseProjectT.h"

namespace game {

class ScreenHUD : public TrelkEngine::ScreenBaseProjectT<ScreenHUD> {
public:
    static constexpr const char* LOG_TAG = "[ScreenHUD] ";

    // ---- editor values ----
    engine::Ref<engine::GameObject> _controlsContainer;

    void SetControlsEnabledState(bool enabled);
};

}  // namespace game
