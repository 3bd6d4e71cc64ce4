/*
 * Decides once per launch whether the app has run before and keeps the answer in static state.
 * Awake, the start-up step and the static query all go through CheckSetFirstLaunchValue, so the
 * first of them decides and the others reuse the result.
 */
#include "persistence/session/FirstLaunchChecker.h"

#include "core/prefs/PlayerPrefsUtils.h"
#include "core/prefs/PlayerPrefsValue.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/object/Ref.h"
#include "engine/prefs/PlayerPrefs.h"

namespace TrelkEngine {

using engine::Log;

namespace {

struct State {
    engine::Ref<FirstLaunchChecker> instance;
    // Empty until decided. The answer has to be remembered, because deciding stores the done flag:
    // working it out again in the same launch would turn true into false.
    std::optional<bool> isFirstLaunch;
    PlayerPrefsValue<bool> hasDoneFirstLaunch{
        FirstLaunchChecker::HAS_DONE_FIRST_LAUNCH_KEY,
        [](const std::string& key, const bool& d) { return PlayerPrefsUtils::GetBool(key, d); },
        [](const std::string& key, const bool& v) { PlayerPrefsUtils::SetBool(key, v); }, false, false};
};

State& S() {
    static State s;
    KELVO_REGISTER_STATIC_RESET("FirstLaunchChecker.state", [] { s = State{}; });
    return s;
}

}  // namespace

FirstLaunchChecker* FirstLaunchChecker::_pInstance() { return S().instance.get(); }

bool FirstLaunchChecker::_pIsFirstLaunch() {
    // The answer is still given without an instance, but then only from the stored flag, since the
    // alternative key is a field of the instance. It stays fixed even if an instance appears
    // later.
    if (!_pInstance())
        Log::Error(std::string(LOG_TAG) + "Missing singleton instance.  Please ensure placement in Main scene.");
    CheckSetFirstLaunchValue();
    return *S().isFirstLaunch;
}

void FirstLaunchChecker::CheckSetFirstLaunchValue() {
    if (!S().isFirstLaunch) SetFirstLaunchValue();
}

void FirstLaunchChecker::SetFirstLaunchValue() {
    State& s = S();
    Log::Info(std::string(LOG_TAG) + "SetFirstLaunchValue");
    const FirstLaunchChecker* inst = _pInstance();
    const bool launchedBefore =
        s.hasDoneFirstLaunch._pValue() ||
        (inst && !inst->_altCheckPlayerPrefsKey.empty() && engine::PlayerPrefs::HasKey(inst->_altCheckPlayerPrefsKey));
    // When only the alternative key shows an earlier launch, the done flag is not written, so the
    // next launch depends on that key again.
    if (launchedBefore) {
        s.isFirstLaunch = false;
    } else {
        s.isFirstLaunch = true;
        s.hasDoneFirstLaunch._pValue(true);
    }
    Log::Info(std::string(LOG_TAG) + "SetFirstLaunchValue: _isFirstLaunch=" + (*s.isFirstLaunch ? "True" : "False"));
}

void FirstLaunchChecker::Awake() {
    State& s = S();
    if (s.instance && s.instance.identity() != static_cast<const void*>(this)) {
        Log::Error(std::string(LOG_TAG) + "Instance already exists", this);
        engine::Object::Destroy(this);
        return;
    }
    // Registered before the decision below, which reads the alternative key through the instance.
    s.instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    CheckSetFirstLaunchValue();
}

void FirstLaunchChecker::OnStartInitialising() {
    _initState = InitialisationState::INITIALISING;
    // Normally decided in Awake already; this makes sure the answer exists before the step reports
    // FINISHED.
    CheckSetFirstLaunchValue();
    _initState = InitialisationState::FINISHED;
}

void FirstLaunchChecker::OnDestroy() {
    State& s = S();
    if (s.instance.identity() != static_cast<const void*>(this)) return;
    s.instance.Reset();
    // Writes out the store, including a done flag set during this launch.
    engine::PlayerPrefs::Save();
}

}  // namespace TrelkEngine
