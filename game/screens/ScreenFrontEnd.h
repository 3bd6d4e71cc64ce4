#pragma once
// The title screen over the turning front-end scene. Its Play button loads
// the first level.

#include "shell/screens/ScreenBaseProjectT.h"

namespace game {

class ScreenFrontEnd : public TrelkEngine::ScreenBaseProjectT<ScreenFrontEnd> {
public:
    // The level the Play button loads.
    static constexpr const char* LEVEL_SCENE_NAME = "Level1";

    // Bound to the Play button.
    void OnBtnPlay();
};

}  // namespace game
