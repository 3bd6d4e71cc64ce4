/*
 * Turns a back press into one step back, either ending the layer's own flow or asking the facade
 * for the previous screen.
 */
#include "shell/screens/ScreenBaseProject.h"

#include <string>

#include "core/patterns/Facades.h"
#include "engine/log/Log.h"
#include "shell/screens/ScreenFacade.h"

namespace TrelkEngine {

void ScreenBaseProject::OnDeviceBackButtonPressed(bool& isHandled) {
    ScreenBase::OnDeviceBackButtonPressed(isHandled);
    if (isHandled) return;
    // Set before GoBack runs, so a press during a tween is used up, not passed on.
    isHandled = true;
    GoBack();
}

void ScreenBaseProject::GoBack() {
    if (_pIsTweening()) return;
    if (_pIsLayer()) {
        EndFlow();
        return;
    }
    ScreenFacade* facade = Facades<ScreenFacade>::Instance();
    if (!facade) {
        engine::Log::Error(std::string(DEBUG_LOG_PREFIX) + "GoBack: No screen facade registered", this);
        return;
    }
    facade->ShowPreviousScreen();
}

}  // namespace TrelkEngine
