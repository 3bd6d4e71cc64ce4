/*
 * Listens to the app open and close events and sorts each open into a new or a resumed session by
 * the time since the last close. A close adds the open's length to the current session; the next
 * long enough gap moves that sum into the total of previous sessions. The stored values are
 * updated before the begin and resume listeners run. The static getters combine these stored
 * lengths with the running open from AppOpenCloseEvents and fall back to zero, false or null
 * without an instance.
 */
#include "persistence/session/AppSessionEvents.h"

#include "core/prefs/PlayerPrefsUtils.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/object/Ref.h"
#include "engine/resources/Resources.h"
#include "persistence/session/AppOpenCloseEvents.h"

namespace TrelkEngine {

using engine::Log;

namespace {

struct State {
    engine::Ref<AppSessionEvents> instance;
    detail::EnsuringEvent onBeginSession{&AppSessionEvents::EnsureInstance};
    detail::EnsuringEvent onEndSession{&AppSessionEvents::EnsureInstance};
    detail::EnsuringEvent onResumeSession{&AppSessionEvents::EnsureInstance};
};

State& S() {
    static State s;
    KELVO_REGISTER_STATIC_RESET("AppSessionEvents.state", [] {
        s.instance.Reset();
        s.onBeginSession.Clear();
        s.onEndSession.Clear();
        s.onResumeSession.Clear();
    });
    return s;
}

float ReadFloat(const std::string& key, const float& d) { return engine::PlayerPrefs::GetFloat(key, d); }
void WriteFloat(const std::string& key, const float& v) { engine::PlayerPrefs::SetFloat(key, v); }
bool ReadBool(const std::string& key, const bool& d) { return PlayerPrefsUtils::GetBool(key, d); }
void WriteBool(const std::string& key, const bool& v) { PlayerPrefsUtils::SetBool(key, v); }

}  // namespace

AppSessionEvents::AppSessionEvents()
    : _isNewSession("SSFC_INS", ReadBool, WriteBool, true, true),
      _currSessionLength("SSFC_CSLN", ReadFloat, WriteFloat, 0.0f, true),
      _prevSessionsLength("SSFC_PSLN", ReadFloat, WriteFloat, 0.0f, true) {}

detail::EnsuringEvent& AppSessionEvents::_pOnBeginSession() { return S().onBeginSession; }
detail::EnsuringEvent& AppSessionEvents::_pOnEndSession() { return S().onEndSession; }
detail::EnsuringEvent& AppSessionEvents::_pOnResumeSession() { return S().onResumeSession; }
AppSessionEvents* AppSessionEvents::_pInstance() { return S().instance.get(); }

// The flag is kept across launches, so until this launch's open has been handled it still
// describes an earlier one; hence the check on _pHasHandledAppOpen(). During the open listeners
// this and the next getter both return false.
bool AppSessionEvents::_pHasAlreadyBegunNewSession() {
    AppSessionEvents* inst = _pInstance();
    return AppOpenCloseEvents::_pHasHandledAppOpen() && inst && inst->_isNewSession._pValue();
}

bool AppSessionEvents::_pHasAlreadyResumedOldSession() {
    AppSessionEvents* inst = _pInstance();
    return AppOpenCloseEvents::_pHasHandledAppOpen() && inst && !inst->_isNewSession._pValue();
}

// With 120 s stored and 30 s into this open the result is 150. The close stores 150 and the open
// part then counts as 0, so the result stays 150.
double AppSessionEvents::_pSessionLength() {
    AppSessionEvents* inst = _pInstance();
    if (!inst) return 0.0;
    // While closed, the last open's time is already in the stored length.
    const double thisOpen = AppOpenCloseEvents::_pHasHandledAppOpen() ? AppOpenCloseEvents::_pThisOpenLength() : 0.0;
    return inst->_currSessionLength._pValue() + thisOpen;
}

// Starting a session does not change this sum: 1000 s previous and 200 s current become 1200 and
// 0.
double AppSessionEvents::_pAllSessionsLength() {
    AppSessionEvents* inst = _pInstance();
    return inst ? inst->_prevSessionsLength._pValue() + _pSessionLength() : 0.0;
}

// Inside an end-session listener this is the full length of the session that ended, because
// BeginSession clears it only afterwards.
float AppSessionEvents::_pEndSessionLength() {
    AppSessionEvents* inst = _pInstance();
    return inst ? inst->_currSessionLength._pValue() : 0.0f;
}

void AppSessionEvents::EnsureInstance() {
    if (S().instance) return;
    // A registered template takes precedence and may carry its own _appClosedLengthMaxSecs. If
    // copying it fails there is no fallback to a bare component, and the slot stays empty.
    if (engine::Resources::HasTemplate(RESOURCE_NAME)) {
        engine::GameObject* copy = engine::Instantiate(engine::Resources::LoadTemplate(RESOURCE_NAME));
        if (!copy) {
            Log::Error(std::string(LOG_TAG) + "EnsureInstance: Failed to instantiate asset: " + RESOURCE_NAME);
            return;
        }
        copy->name(RESOURCE_NAME);
        copy->SetActive(true);
        return;
    }
    engine::GameObject::Create(RESOURCE_NAME)->AddComponent<AppSessionEvents>();
}

bool AppSessionEvents::IsRegistered() const { return S().instance.identity() == static_cast<const void*>(this); }

void AppSessionEvents::Awake() {
    State& s = S();
    if (s.instance && !IsRegistered()) {
        Log::Error(std::string(LOG_TAG) + "Singleton instance already exists", this);
        engine::Object::Destroy(this);
        return;
    }
    s.instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    // Adding these listeners also creates the AppOpenCloseEvents object when there is none. The
    // lambdas capture this, so the handles are kept for OnDestroy to remove them.
    _openHandle = AppOpenCloseEvents::_pOnAppOpen().Add([this] { OnAppOpened(); }, this);
    _closeHandle = AppOpenCloseEvents::_pOnAppClose().Add([this] { OnAppClosed(); }, this);
}

void AppSessionEvents::OnStart() {
    // Catch up only on an open this instance missed.
    if (IsRegistered() && AppOpenCloseEvents::_pHasHandledAppOpen() &&
        _handledOpenCount != AppOpenCloseEvents::_pOpenCount())
        OnAppOpened();
}

void AppSessionEvents::OnDestroy() {
    // A refused duplicate never subscribed, so it has no listeners to remove and must leave the
    // registered instance alone.
    if (!IsRegistered()) return;
    S().instance.Reset();
    AppOpenCloseEvents::_pOnAppOpen().Remove(_openHandle);
    AppOpenCloseEvents::_pOnAppClose().Remove(_closeHandle);
}

void AppSessionEvents::OnAppOpened() {
    // Recorded first, so that OnStart does not handle the same open again.
    _handledOpenCount = AppOpenCloseEvents::_pOpenCount();
    Log::Info(std::string(LOG_TAG) + "OnAppOpened");
    // Without an earlier close there is no session to end, so only a begin is raised. Otherwise
    // the limit itself still resumes: with 600 s, a gap of 600.0 resumes and 600.5 ends the
    // session. The end must come before the begin, which clears the length that end listeners
    // read.
    if (!AppOpenCloseEvents::_pHasAppClosedTime()) {
        Log::Info(std::string(LOG_TAG) + "OnAppOpened: No app-closed time");
        BeginSession();
    } else if (AppOpenCloseEvents::_pAppClosedTimeSpan().TotalSeconds() > _appClosedLengthMaxSecs) {
        EndSession();
        BeginSession();
    } else {
        ResumeSession();
    }
}

void AppSessionEvents::BeginSession() {
    Log::Info(std::string(LOG_TAG) + "BeginSession");
    _isNewSession._pValue(true);
    // The finished length has to be added before the next line zeroes it, or it would be missing
    // from the all-sessions total.
    _prevSessionsLength._pValue(_prevSessionsLength._pValue() + _currSessionLength._pValue());
    _currSessionLength._pValue(0.0f);
    S().onBeginSession.RaiseGuarded(LOG_TAG);
}

void AppSessionEvents::EndSession() {
    Log::Info(std::string(LOG_TAG) + "EndSession");
    S().onEndSession.RaiseGuarded(LOG_TAG);
}

void AppSessionEvents::ResumeSession() {
    Log::Info(std::string(LOG_TAG) + "ResumeSession");
    // The lengths are left alone, so later closes keep adding to the same session.
    _isNewSession._pValue(false);
    S().onResumeSession.RaiseGuarded(LOG_TAG);
}

void AppSessionEvents::OnAppClosed() {
    Log::Info(std::string(LOG_TAG) + "OnAppClosed");
    // Runs as a close listener, while _pThisOpenLength() still holds the open that just ended: 120
    // s stored plus a 30 s open gives 150.
    _currSessionLength._pValue(
        static_cast<float>(_currSessionLength._pValue() + AppOpenCloseEvents::_pThisOpenLength()));
}

}  // namespace TrelkEngine
