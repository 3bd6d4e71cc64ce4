#pragma once
// Tells once per launch whether this is the app's first launch on the
// device: "FLC_HDFL" in the preference store is set true the first time (not
// flushed here: the next save makes it durable), or a store key named by
// _altCheckPlayerPrefsKey counts as an earlier launch. The answer is decided
// at creation or at the first query, whichever comes first, and then stays.
//
// A start-up step (InitialisationProxy::ITarget) that finishes in the frame
// it starts. One registered instance; a second is refused.

#include <optional>
#include <string>

#include "engine/object/Script.h"
#include "shell/startup/InitialisationProxy.h"
#include "shell/startup/InitialisationState.h"

namespace TrelkEngine {

class FirstLaunchChecker : public engine::Script, public InitialisationProxy::ITarget {
public:
    static constexpr const char* LOG_TAG = "[FirstLaunchChecker] ";
    static constexpr const char* HAS_DONE_FIRST_LAUNCH_KEY = "FLC_HDFL";

    // ---- editor value: empty means none ----
    std::string _altCheckPlayerPrefsKey;

    static bool _pIsFirstLaunch();
    static FirstLaunchChecker* _pInstance();

    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState state) override { _initState = state; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initState; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void CheckSetFirstLaunchValue();
    static void SetFirstLaunchValue();

    InitialisationState _initState = InitialisationState::WAITING_TO_START;
};

}  // namespace TrelkEngine
