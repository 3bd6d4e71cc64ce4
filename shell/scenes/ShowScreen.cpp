/*
 * Shows a named screen at once when a facade is registered. Otherwise Awake creates the facade and
 * a screen loader from templates, and a coroutine checks the loader each frame until it has
 * finished before asking the facade for the screen.
 */
#include "shell/scenes/ShowScreen.h"

#include "core/patterns/Facades.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "shell/scenes/ScreenLoader.h"
#include "shell/screens/ScreenBase.h"
#include "shell/screens/ScreenFacade.h"

namespace TrelkEngine {

namespace {
constexpr const char* kFacadeTemplate = "ScreenFacade";
constexpr const char* kLoaderTemplate = "ScreenLoader_Loading";
}  // namespace

void ShowScreen::Awake() {
    ScreenBase* screen = _screen.get();
    const std::string name = screen ? screen->gameObject()->name() : std::string();
    if (ScreenFacade* facade = Facades<ScreenFacade>::Instance()) {
        facade->ShowScreen(name);
        return;
    }
    if (engine::GameObject* t = engine::Resources::LoadTemplate(kFacadeTemplate)) engine::Instantiate(t);
    else engine::Log::Error(std::string("[ShowScreen] No template named ") + kFacadeTemplate, this);
    ScreenLoader* loader = nullptr;
    if (auto* t = engine::Resources::Load<ScreenLoader>(kLoaderTemplate)) loader = engine::Instantiate(t);
    else engine::Log::Error(std::string("[ShowScreen] No screen loader template named ") + kLoaderTemplate, this);
    StartCoroutine(ShowWhenLoaded(loader, name));
}

// Both arguments are taken by value because the coroutine can outlive Awake, whose locals a
// reference would leave dangling. The loader is read again after each wait since it can be
// destroyed in between; a null loader after a failed load ends the routine on its first pass.
engine::Coroutine ShowScreen::ShowWhenLoaded(engine::Ref<ScreenLoader> loader, std::string screenName) {
    for (;;) {
        ScreenLoader* l = loader.get();
        if (!l) co_return;  // the loader is gone: nothing will finish
        if (l->_pInitialisationState() == InitialisationState::FINISHED) break;
        co_await engine::WaitForNextFrame();
    }
    if (ScreenFacade* facade = Facades<ScreenFacade>::Instance()) facade->ShowScreen(screenName);
}

}  // namespace TrelkEngine
