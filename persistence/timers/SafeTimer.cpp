/*
 * Feeds app running time to a process-wide list of live timers. Each frame the updater object
 * passes the unscaled step to IncrementTimers, which adds it to the unsaved seconds of timers that
 * are not paused; the save event then runs SaveTimers, which moves those seconds into the saved
 * totals. The app-open hook leaves a flag that makes the next frame step be dropped, and credits
 * time closed for a popup to timers that count through popups. StaticInit has to run first, since
 * it makes the subscriptions and the updater.
 */
#include "persistence/timers/SafeTimer.h"

#include <algorithm>

#include "core/io/Utils.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/Time.h"
#include "engine/object/Ref.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberText.h"
#include "persistence/session/AppOpenCloseEvents.h"

namespace TrelkEngine {

using engine::Log;

namespace {

struct State {
    std::vector<SafeTimer*> timers;
    bool wasAppJustResumed = false;
    engine::Ref<SafeTimer::Updater> updater;
};

State& S() {
    static State s;
    // Live timers outlive a reset; they find themselves gone from the list and leave it alone.
    KELVO_REGISTER_STATIC_RESET("SafeTimer.state", [] { s = State{}; });
    return s;
}

std::string Number(double value) { return engine::DoubleToString(value, engine::Culture::Current()); }

}  // namespace

// ---- timers

SafeTimer::SafeTimer(std::string timerID, bool paused, bool pauseForPopups)
    : _timerID(std::move(timerID)),
      _pauseForPopups(pauseForPopups),
      _savedTime(Utils::MakeSafeIDStr(_timerID), SaveDataFacade::GetFloat, SaveDataFacade::SetFloat, 0.0f,
                 std::string(TIMERS_GROUP_ID)),
      _isPaused(Utils::MakeSafeIDStr(_timerID) + "_PAUSED", SaveDataFacade::GetBool, SaveDataFacade::SetBool, paused,
                std::string(TIMERS_GROUP_ID)) {
    S().timers.push_back(this);
}

SafeTimer::~SafeTimer() { std::erase(S().timers, this); }

const std::vector<SafeTimer*>& SafeTimer::_timers() { return S().timers; }

void SafeTimer::Reset(bool andPause) {
    Log::Info(_pLogTag() + "Reset");
    ResetTime();
    _pIsPaused(andPause);
}

void SafeTimer::ResetTime() {
    Log::Info(_pLogTag() + "ResetTime");
    // A timer's reading is the saved total plus the unsaved seconds, so both are cleared; seconds
    // left pending would come back at the next save.
    _pSavedTime(0.0f);
    _timeSinceSave = 0.0;
}

void SafeTimer::Pause() {
    Log::Info(_pLogTag() + "Pause");
    _pIsPaused(true);
}

void SafeTimer::Resume() {
    Log::Info(_pLogTag() + "Resume");
    _pIsPaused(false);
}

void SafeTimer::SaveTime() {
    Log::Info(_pLogTag() + "SaveTime: " + Number(_pTimeSecs()));
    // With 12.5 saved and 0.75 pending this stores 13.25, and the reading is the same before and
    // after. Pending seconds are zeroed after the store; left in place, they would be counted
    // twice.
    _pSavedTime(static_cast<float>(_pSavedTime() + _timeSinceSave));
    _timeSinceSave = 0.0;
}

// ---- statics

void SafeTimer::StaticInit() {
    Log::Info(std::string(LOG_TAG) + "StaticInit");
    AppOpenCloseEvents::_pOnAppOpen().Add([] { OnAppOpen(); });
    AppOpenCloseEvents::_pOnAppClose().Add([] { OnAppClose(); });
    SaveDataFacade::_pOnSave().Add([] { OnSave(); });
    engine::GameObject::Create(UPDATER_OBJECT_NAME)->AddComponent<Updater>();
}

void SafeTimer::OnAppOpen() {
    Log::Info(std::string(LOG_TAG) + "OnAppOpen");
    S().wasAppJustResumed = true;
    if (AppOpenCloseEvents::_isClosedForPopup())
        CheckAddClosedForPopupTime(static_cast<float>(AppOpenCloseEvents::_pAppClosedTimeSpan().TotalSeconds()));
}

void SafeTimer::CheckAddClosedForPopupTime(float closedForPopupTime) {
    Log::Info(std::string(LOG_TAG) + "CheckAddClosedForPopupTime: " +
              engine::FloatToString(closedForPopupTime, engine::Culture::Current()));
    // Works on a copy, so a change to the list during the pass cannot invalidate the loop.
    for (SafeTimer* timer : std::vector<SafeTimer*>(S().timers))
        if (!timer->_pauseForPopups && !timer->_pIsPaused()) timer->_timeSinceSave += closedForPopupTime;
}

void SafeTimer::OnAppClose() { Log::Info(std::string(LOG_TAG) + "OnAppClose"); }

void SafeTimer::OnSave() {
    Log::Info(std::string(LOG_TAG) + "OnSave");
    SaveTimers();
}

void SafeTimer::SaveTimers() {
    Log::Info(std::string(LOG_TAG) + "SaveTimers");
    for (SafeTimer* timer : std::vector<SafeTimer*>(S().timers)) timer->SaveTime();
}

void SafeTimer::StaticUpdate(float dt) { IncrementTimers(dt); }

void SafeTimer::IncrementTimers(float dt) {
    State& s = S();
    if (s.wasAppJustResumed) {
        Log::Info(std::string(LOG_TAG) + "IncrementTimers: Ignoring first time step after app resume: " +
                  engine::FloatToString(dt, engine::Culture::Current()));
        // One flag serves all timers, so a single step is lost per open, however many timers run.
        s.wasAppJustResumed = false;
        return;
    }
    for (SafeTimer* timer : s.timers)
        if (!timer->_pIsPaused()) timer->_timeSinceSave += dt;
}

// ---- updater

SafeTimer::Updater* SafeTimer::Updater::_pInstance() { return S().updater.get(); }

void SafeTimer::Updater::Awake() {
    State& s = S();
    // The first updater to wake stays; a later one destroys itself, and the identity tests in
    // OnUpdate and OnDestroy keep it from adding a frame twice or clearing the registered one
    // meanwhile.
    if (s.updater && s.updater.identity() != static_cast<const void*>(this)) {
        Log::Error(std::string(LOG_TAG) + "Updater: Singleton instance already exists", this);
        engine::Object::Destroy(this);
        return;
    }
    s.updater = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void SafeTimer::Updater::OnUpdate() {
    if (S().updater.identity() == static_cast<const void*>(this)) StaticUpdate(engine::Time::unscaledDeltaTime());
}

void SafeTimer::Updater::OnDestroy() {
    if (S().updater.identity() == static_cast<const void*>(this)) S().updater.Reset();
}

}  // namespace TrelkEngine
