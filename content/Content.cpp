#include "content/Content.h"

#include "content/bundles/BundleDemo.h"
#include "content/devtools/DeveloperTools.h"
#include "content/framework/FrameworkObjects.h"
#include "content/frontend/FrontEnd.h"
#include "content/gamescreens/GameScreens.h"
#include "content/level1/Level1.h"
#include "content/screens/ScreenTemplates.h"
#include "content/showcase/Showcase.h"
#include "content/sound/GameSounds.h"
#include "content/testlevel/TestLevel.h"
#include "engine/loop/StartupHooks.h"
#include "engine/resources/Resources.h"
#include "game/GameTypes.h"
#include "engine/scene/SceneManager.h"
#include "shell/scenes/ScreenLoader.h"
#include "persistence/savedata/SaveDataFacade.h"
#include "persistence/timers/SafeTimer.h"
#include "shell/screens/ScreenBase.h"

namespace content {

namespace {

// The screen loader a ShowScreen component brings up when a scene starts without
// the front end: it loads every game screen and shows the loading screen first.
engine::GameObject* BuildLoadingLoader() {
    auto* go = engine::GameObject::Create(kLoadingLoaderTemplate);
    auto* loader = go->AddComponent<TrelkEngine::ScreenLoader>();
    for (const char* name : {kScreenInitialLoadingTemplate, kScreenFrontEndTemplate, kScreenHUDTemplate,
                             kScreenLayerTaskStartTemplate, kScreenLayerTaskCompleteTemplate})
        loader->screensToLoad.emplace_back(engine::Resources::Load<TrelkEngine::ScreenBase>(name));
    loader->screensToLoad.front().immediatelyShowOnLoad = true;
    return go;
}

}  // namespace

const char* FirstSceneName() { return kFrontEndSceneName; }

void RegisterStartupHooks() {
    namespace Hooks = engine::StartupHooks;
    Hooks::Register(Hooks::kSaveData, "SaveDataFacade.InitOnLoad", [] { TrelkEngine::SaveDataFacade::InitOnLoad(); });
    Hooks::Register(Hooks::kTimers, "SafeTimer.StaticInit", [] { TrelkEngine::SafeTimer::StaticInit(); });
}

void RegisterAll() {
    // What the developer menu's inspector can show of the game's components.
    game::RegisterReflectedTypes();

    // The build list, in order: the front end first.
    engine::SceneManager::AddToBuildList(kFrontEndSceneName, BuildFrontEndScene);
    engine::SceneManager::AddToBuildList(kLevel1SceneName, BuildLevel1);
    engine::SceneManager::AddToBuildList(kEmptySceneName, [](engine::Scene) {});
    RegisterShowcaseScene();
    RegisterPhysicsTestLevel();
    RegisterBundleDemoScene();
    RegisterBundleKinds();

    // Resources.
    RegisterScreenTemplates();
    RegisterGameScreenTemplates();
    GameSounds::RegisterTemplates();
    engine::Resources::RegisterTemplate(kLoadingLoaderTemplate, BuildLoadingLoader);

    RegisterStartupHooks();
    // The framework objects need the templates above, so they are registered here, not with the others.
    engine::StartupHooks::Register(engine::StartupHooks::kFrameworkObjects, kFrameworkObjectsHookName,
                                   BuildFrameworkObjects);
    // Before the first scene too: the persistent developer tools (menu, log file).
    RegisterDeveloperTools();
}

}  // namespace content
