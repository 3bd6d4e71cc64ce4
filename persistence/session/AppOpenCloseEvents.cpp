/*
 * Feeds the engine callbacks of one registered component into OnAppOpened and OnAppClosed, where
 * two flags decide whether an event is accepted. An accepted event updates the shared static
 * state, then raises its listeners, then flips the flags, so listeners see the new counts and
 * times but still the old flags. Frame steps add to two counters in memory, and the save event
 * folds one of them into the stored total. Other classes read all this through the static getters,
 * which need no instance.
 */
#include "persistence/session/AppOpenCloseEvents.h"

#include "core/prefs/PlayerPrefsUtils.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/Time.h"
#include "engine/object/Ref.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberText.h"
#include "persistence/savedata/SaveDataFacade.h"
#include "persistence/time/InternetTime.h"

namespace TrelkEngine {

using engine::DateTime;
using engine::Log;

namespace {

DateTime ReadUtc(const std::string& key, const DateTime& defaultValue) {
    // The stored text carries no zone, so the parsed value is labelled UTC here. SpecifyKind
    // changes only the label: a stored 12:00 stays 12:00 and is not converted.
    const DateTime read = PlayerPrefsUtils::GetDateTime(key, defaultValue);
    return DateTime::SpecifyKind(read, engine::DateTimeKind::Utc);
}

void WriteUtc(const std::string& key, const DateTime& value) { PlayerPrefsUtils::SetDateTime(key, value); }

// Kept apart from the events so that a static reset can replace all of these at once, while the
// events in State are cleared in place.
struct Values {
    engine::Ref<AppOpenCloseEvents> instance;
    // Both flags start false, so the first event of either kind is accepted. After that exactly
    // one of them is true, which is what makes opens and closes alternate.
    bool hasHandledAppOpen = false;
    bool hasHandledAppClose = false;
    bool isClosedForPopup = false;
    bool wasJustResumed = false;
    // Raised before the open listeners run, so a listener can record which open it handled;
    // AppSessionEvents compares this number to find an open it missed.
    int openCount = 0;
    double appOpenLengthSinceSave = 0.0;
    double thisOpenLength = 0.0;
    PlayerPrefsValue<DateTime> appClosedTime{AppOpenCloseEvents::APP_CLOSED_TIME_KEY, ReadUtc, WriteUtc,
                                             DateTime::MinValue(), false};
    PlayerPrefsValue<float> savedAppOpenLength{
        AppOpenCloseEvents::SAVED_APP_OPEN_LENGTH_KEY,
        [](const std::string& key, const float& d) { return engine::PlayerPrefs::GetFloat(key, d); },
        [](const std::string& key, const float& v) { engine::PlayerPrefs::SetFloat(key, v); }, 0.0f, true};
};

struct State : Values {
    detail::EnsuringEvent onAppOpen{&AppOpenCloseEvents::EnsureInstance};
    detail::EnsuringEvent onAppClose{&AppOpenCloseEvents::EnsureInstance};
};

State& S() {
    static State s;
    KELVO_REGISTER_STATIC_RESET("AppOpenCloseEvents.state", [] {
        static_cast<Values&>(s) = Values{};
        s.onAppOpen.Clear();
        s.onAppClose.Clear();
    });
    return s;
}

std::string Seconds(double seconds) { return engine::DoubleToString(seconds, engine::Culture::Current()); }

}  // namespace

detail::EnsuringEvent& AppOpenCloseEvents::_pOnAppOpen() { return S().onAppOpen; }
detail::EnsuringEvent& AppOpenCloseEvents::_pOnAppClose() { return S().onAppClose; }
AppOpenCloseEvents* AppOpenCloseEvents::_pInstance() { return S().instance.get(); }
bool AppOpenCloseEvents::_pHasHandledAppOpen() { return S().hasHandledAppOpen; }
bool AppOpenCloseEvents::_pHasHandledAppClose() { return S().hasHandledAppClose; }
int AppOpenCloseEvents::_pOpenCount() { return S().openCount; }
bool AppOpenCloseEvents::_pClosedForPopup() { return S().isClosedForPopup; }
bool AppOpenCloseEvents::_isClosedForPopup() { return S().isClosedForPopup; }

DateTime AppOpenCloseEvents::_pAppClosedTimeUtc() { return S().appClosedTime._pValue(); }
// MinValue doubles as the "never closed" mark, being the default of the stored value.
bool AppOpenCloseEvents::_pHasAppClosedTime() { return _pAppClosedTimeUtc() != INVALID_APP_CLOSED_TIME(); }

// Meaningful only when _pHasAppClosedTime() is true; otherwise the gap is counted from MinValue
// and spans many centuries. OnAppOpened checks this before logging the gap.
engine::TimeSpan AppOpenCloseEvents::_pAppClosedTimeSpan() {
    return InternetTime::_pFallbackUtcNow() - _pAppClosedTimeUtc();
}

float AppOpenCloseEvents::_pSavedAppOpenLength() { return S().savedAppOpenLength._pValue(); }
void AppOpenCloseEvents::_pSavedAppOpenLength(float seconds) { S().savedAppOpenLength._pValue(seconds); }
// Stays the same across a save: 100 s stored plus 5 s unsaved gives 105, and after OnSave it is
// 105 stored plus 0.
double AppOpenCloseEvents::_pAppOpenLength() { return _pSavedAppOpenLength() + S().appOpenLengthSinceSave; }
engine::TimeSpan AppOpenCloseEvents::_pAppOpenTimeSpan() { return engine::TimeSpan::FromSeconds(_pAppOpenLength()); }
double AppOpenCloseEvents::_pThisOpenLength() { return S().thisOpenLength; }

void AppOpenCloseEvents::EnsureInstance() {
    if (S().instance) return;
    engine::GameObject::Create(OBJECT_NAME)->AddComponent<AppOpenCloseEvents>();
}

// Start, update, pause, focus, quit and destroy all check this first, so a duplicate refused in
// Awake raises no events while it waits to be destroyed.
bool AppOpenCloseEvents::IsRegistered() const {
    return S().instance.identity() == static_cast<const void*>(this);
}

void AppOpenCloseEvents::Awake() {
    State& s = S();
    if (s.instance && !IsRegistered()) {
        Log::Error(std::string(LOG_TAG) + "Singleton instance already exists", this);
        engine::Object::Destroy(this);
        return;
    }
    s.instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    // The address of this static is the subscription's identity. It is the same for all instances,
    // so a component created after an earlier one was destroyed does not subscribe OnSave a second
    // time.
    static const char onSaveTag = 0;
    if (!SaveDataFacade::_pOnSave().Contains(nullptr, &onSaveTag))
        SaveDataFacade::_pOnSave().Add([] { OnSave(); }, nullptr, &onSaveTag);
}

void AppOpenCloseEvents::OnStart() {
    if (IsRegistered()) OnAppOpened(false);
}

void AppOpenCloseEvents::OnUpdate() {
    if (IsRegistered()) UpdateAppOpenLength(engine::Time::unscaledDeltaTime());
}

void AppOpenCloseEvents::OnApplicationPause(bool paused) {
    if (!IsRegistered()) return;
    if (paused) OnAppClosed(true);
    else OnAppOpened(true);
}

void AppOpenCloseEvents::OnApplicationFocus(bool focused) {
    if (!IsRegistered()) return;
    if (focused) OnAppOpened(true);
    else OnAppClosed(true);
}

void AppOpenCloseEvents::OnApplicationQuit() {
    if (IsRegistered()) OnAppClosed(false);
}

void AppOpenCloseEvents::OnDestroy() {
    if (!IsRegistered()) return;
    // Unregistered before the close is raised, so close listeners running from here find no
    // instance. After a quit the close has already been handled and the call below returns at
    // once.
    S().instance.Reset();
    OnAppClosed(false);
}

void AppOpenCloseEvents::OnAppOpened(bool) {
    State& s = S();
    if (s.hasHandledAppOpen) return;
    Log::Info(std::string(LOG_TAG) + "OnAppOpened");
    s.wasJustResumed = true;
    // Zeroed at the open and not at the close, because close listeners such as
    // AppSessionEvents::OnAppClosed still read the length of the open that just ended.
    s.thisOpenLength = 0.0;
    ++s.openCount;
    if (_pHasAppClosedTime())
        Log::Info(std::string(LOG_TAG) + "OnAppOpened: Closed for " + Seconds(_pAppClosedTimeSpan().TotalSeconds()) +
                  " secs");
    s.onAppOpen.RaiseGuarded(LOG_TAG);
    s.isClosedForPopup = false;
    s.hasHandledAppOpen = true;
    s.hasHandledAppClose = false;
}

void AppOpenCloseEvents::OnAppClosed(bool checkPopup) {
    State& s = S();
    if (s.hasHandledAppClose) return;
    Log::Info(std::string(LOG_TAG) + "OnAppClosed");
    // Quit and destruction pass false; only a pause or a focus loss asks whether a popup is the
    // cause.
    s.isClosedForPopup = checkPopup && CheckClosingForPopup();
    const DateTime nowUtc = InternetTime::_pFallbackUtcNow();
    Log::Info(std::string(LOG_TAG) + "OnAppClosed: Open for " +
              engine::FloatToString(static_cast<float>(_pAppOpenLength()), engine::Culture::Current()) + " secs");
    // Stored before the listeners run, so a close listener already reads this close's time.
    s.appClosedTime._pValue(nowUtc);
    s.onAppClose.RaiseGuarded(LOG_TAG);
    s.hasHandledAppClose = true;
    s.hasHandledAppOpen = false;
}

void AppOpenCloseEvents::UpdateAppOpenLength(double dt) {
    State& s = S();
    // After a step of 30 s and two of 0.016 s, both counters hold 0.032 s.
    if (s.wasJustResumed) {
        Log::Info(std::string(LOG_TAG) + "UpdateAppOpenLength: Ignoring first time step after app resume: " +
                  engine::FloatToString(static_cast<float>(dt), engine::Culture::Current()));
        s.wasJustResumed = false;
        return;
    }
    s.appOpenLengthSinceSave += dt;
    s.thisOpenLength += dt;
}

void AppOpenCloseEvents::OnSave() {
    State& s = S();
    Log::Info(std::string(LOG_TAG) + "OnSave");
    // The unsaved part must be added before it is zeroed below; the other way round these seconds
    // would drop out of the total.
    _pSavedAppOpenLength(static_cast<float>(_pSavedAppOpenLength() + s.appOpenLengthSinceSave));
    s.appOpenLengthSinceSave = 0.0;
}

}  // namespace TrelkEngine
