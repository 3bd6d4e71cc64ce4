#include "game/screens/ScreenFrontEnd.h"

#include "shell/scenes/DefaultSceneLoader.h"

namespace game {

void ScreenFrontEnd::OnBtnPlay() {
    // The loader refuses a second request while the first is pending, so a
    // double tap loads the level once.
    TrelkEngine::DefaultSceneLoader::LoadLevel(LEVEL_SCENE_NAME, true, false, false, nullptr, false, false);
}

}  // namespace game
