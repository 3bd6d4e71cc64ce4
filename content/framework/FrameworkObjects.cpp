/*
 * Makes the screen facade and the UI event system that scenes share, and lets a scene's step pull
 * in the game screens if they are absent. The facade comes from a template, so the screen
 * templates must be registered before BuildFrameworkObjects runs.
 */
#include "content/framework/FrameworkObjects.h"

#include "content/gamescreens/GameScreens.h"
#include "content/screens/ScreenTemplates.h"
#include "core/patterns/Facades.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputModule.h"
#include "shell/scenes/ScreenLoader.h"
#include "shell/screens/ScreenFacade.h"
#include "shell/startup/InitialisationObject.h"

namespace content {

void BuildFrameworkObjects() {
    // The facade keeps itself across loads; the screen loader needs it in its first frame.
    engine::Instantiate(engine::Resources::LoadTemplate(kScreenFacadeTemplate));
    engine::GameObject* events = engine::GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::StandaloneInputModule>();
    engine::Object::DontDestroyOnLoad(events);
}

void LoadGameScreensBefore(TrelkEngine::InitialisationObject* step) {
    auto* facade = TrelkEngine::Facades<TrelkEngine::ScreenFacade>::Instance();
    // The HUD stands for the whole set, since the loading loader brings in all the game screens
    // together. On each early return the step gains no dependency and does not wait.
    if (!facade || facade->FindScreen(kScreenHUDTemplate)) return;
    auto* loader = engine::Resources::Load<TrelkEngine::ScreenLoader>(kLoadingLoaderTemplate);
    if (!loader) return;
    step->_initDepends.push_back(engine::Instantiate(loader));
}

}  // namespace content
