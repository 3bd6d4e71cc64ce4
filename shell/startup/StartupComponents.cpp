#include "shell/startup/StartupComponents.h"

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"

namespace TrelkEngine {

namespace {
bool& DidRunFromMain() {
    static bool flag = false;
    KELVO_REGISTER_STATIC_RESET("RunFromMain", [] { flag = false; });
    return flag;
}
}  // namespace

bool RunFromMain::_pDidRunFromMain() {
    if (!DidRunFromMain()) engine::Log::Warning("[RunFromMain] Did not run from Main");
    return DidRunFromMain();
}
void RunFromMain::ResetForTests() { DidRunFromMain() = false; }
void RunFromMain::Awake() { DidRunFromMain() = true; }

void UpdateForwarder::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }
void UpdateForwarder::OnUpdate() {
    if (OnUpdateFunction) OnUpdateFunction();
}

void WebGLBootParams::Awake() {
    InitialisationObject::Awake();
    engine::Object::DontDestroyOnLoad(gameObject());
}
void WebGLBootParams::startInitialising() { _currentState = InitialisationState::FINISHED; }

}  // namespace TrelkEngine
