/*
 * Feeds screen templates to the facade from the per-frame update, which spreads the work out.
 * startInitialising resets the counters and raises _isLoading; OnUpdate then loads between the
 * begin and the end of one registration job, and FinishLoading marks the step finished.
 */
#include "shell/scenes/ScreenLoader.h"

#include "core/patterns/Facades.h"
#include "engine/log/Log.h"
#include "shell/screens/ScreenBase.h"
#include "shell/screens/ScreenFacade.h"

namespace TrelkEngine {

void ScreenLoader::Awake() {
    if (dontDestroyOnLoad) engine::Object::DontDestroyOnLoad(gameObject());
    InitialisationObject::Awake();
}

void ScreenLoader::startInitialising() {
    _currentState = InitialisationState::INITIALISING;
    LoadScreens();
}

void ScreenLoader::LoadScreens() {
    _currentScreenLoad = 0;
    _numScreensToLoad = static_cast<int>(screensToLoad.size());
    _isLoading = true;
}

void ScreenLoader::OnUpdate() {
    if (!_isLoading) return;
    ScreenFacade* facade = Facades<ScreenFacade>::Instance();
    if (!facade) {
        engine::Log::Error("[ScreenLoader] No screen facade is registered to load screens into", this);
        return;
    }
    // The counter is 0 on a single pass with a facade, since that pass either advances it or
    // finishes. Three entries take three updates plus a fourth that finishes; an empty list begins
    // and finishes in one update.
    if (_currentScreenLoad == 0) facade->BeginScreenRegistrationJob();
    if (_currentScreenLoad < _numScreensToLoad) {
        // One screen per frame.
        const ScreenLoaderInfo& info = screensToLoad[static_cast<std::size_t>(_currentScreenLoad)];
        if (ScreenBase* prefab = info.screenBase.get()) facade->LoadScreenPrefab(prefab);
        ++_currentScreenLoad;
        return;
    }
    FinishLoading();
}

void ScreenLoader::FinishLoading() {
    ScreenFacade* facade = Facades<ScreenFacade>::Instance();
    facade->EndScreenRegistrationJob();
    for (const ScreenLoaderInfo& info : screensToLoad) {
        ScreenBase* prefab = info.screenBase.get();
        if (!info.immediatelyShowOnLoad || !prefab) continue;
        // The template itself is not shown: the facade is asked for the screen with the template's
        // object name, and if it has none the next marked entry is tried.
        if (ScreenBase* screen = facade->FindScreen(prefab->gameObject()->name())) {
            facade->ShowScreen(screen, false, true);
            break;
        }
    }
    _isLoading = false;
    _currentState = InitialisationState::FINISHED;
}

}  // namespace TrelkEngine
