/*
 * Shows the step's screen through the registered screen facade during start-up, or skips it while
 * the shared disable flag is up. DisableAll and ReenableAll post requests to one
 * BooleanStateRequests object, which is given a setter and a getter for that flag.
 * startInitialising reads the flag once, so a later change does not affect a step that has already
 * run.
 */
#include "shell/scenes/ScreenFlowInit.h"

#include "core/patterns/Facades.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "shell/screens/ScreenFacade.h"
#include "shell/state/BooleanStateRequests.h"

namespace TrelkEngine {

namespace {
struct DisableState {
    bool isDisableAll = false;
    std::unique_ptr<BooleanStateRequests> requests;
};
DisableState& State() {
    static DisableState s;
    KELVO_REGISTER_STATIC_RESET("ScreenFlowInit", [] {
        s.requests.reset();
        s.isDisableAll = false;
    });
    return s;
}
std::string Describe(const engine::Object* o) { return o ? o->ToString() : std::string("null"); }
}  // namespace

BooleanStateRequests& ScreenFlowInit::DisableRequests() {
    DisableState& s = State();
    // Created on first use, and again after a static reset has dropped it.
    if (!s.requests)
        s.requests = std::make_unique<BooleanStateRequests>([](bool v) { State().isDisableAll = v; },
                                                            [] { return State().isDisableAll; }, false);
    return *s.requests;
}

bool ScreenFlowInit::_pIsDisableAll() { return State().isDisableAll; }

void ScreenFlowInit::DisableAll(const void* requester, const engine::Object* forLog) {
    engine::Log::Info(std::string(LOG_TAG) + "DisableAll: " + Describe(forLog));
    DisableRequests().RequestState(true, requester, 0, true);
}

void ScreenFlowInit::ReenableAll(const void* requester, const engine::Object* forLog) {
    engine::Log::Info(std::string(LOG_TAG) + "ReenableAll: " + Describe(forLog));
    DisableRequests().RequestState(false, requester, 0, true);
}

void ScreenFlowInit::startInitialising() {
    _currentState = InitialisationState::INITIALISING;
    // A suppressed step still ends as FINISHED, so it does not hold up start-up.
    if (!_pIsDisableAll()) {
        ScreenFacade* facade = Facades<ScreenFacade>::Instance();
        if (!facade) {
            engine::Log::Error(std::string(LOG_TAG) + "Screen Facade not found!", this);
            return;  // stays initialising: start-up never completes
        }
        facade->ShowScreen(_screenName, _doClearHistory, true);
    }
    _currentState = InitialisationState::FINISHED;
}

}  // namespace TrelkEngine
