#include "content/Content.h"

#include "content/boot/BootScene.h"
#include "content/screens/ScreenTemplates.h"
#include "content/showcase/Showcase.h"
#include "content/testlevel/TestLevel.h"
#include "engine/scene/SceneManager.h"

namespace content {

const char* FirstSceneName() { return kBootSceneName; }

void RegisterAll() {
    // The build list, in order.
    engine::SceneManager::AddToBuildList(kBootSceneName, BuildBootScene);
    RegisterShowcaseScene();
    RegisterPhysicsTestLevel();
    RegisterScreenTemplates();
}

}  // namespace content
