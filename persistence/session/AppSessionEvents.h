#pragma once
// Groups app opens into sessions: an open after a close of at most
// _appClosedLengthMaxSecs (600 s) resumes the session, a longer one ends it
// and begins a new one. Lengths live in the preference store ("SSFC_INS",
// "SSFC_CSLN", "SSFC_PSLN"), each flushed when it changes.
//
// At each close the current session gains the length of the open that just
// ended (not the app's all-time open length). Each open is handled once: a
// scene-placed instance that starts after the first open only catches up
// when it missed that open.
//
// One registered instance, kept across scene loads; a second is refused.
// Adding a listener to a session event creates the instance when none exists
// (from the "AppSessionEvents" template when one is registered).

#include "core/prefs/PlayerPrefsValue.h"
#include "engine/object/Script.h"
#include "persistence/detail/EnsuringEvent.h"

namespace TrelkEngine {

class AppSessionEvents : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[AppSessionEvents] ";
    static constexpr const char* RESOURCE_NAME = "AppSessionEvents";

    // ---- editor value ----
    float _appClosedLengthMaxSecs = 600.0f;

    AppSessionEvents();

    static detail::EnsuringEvent& _pOnBeginSession();
    static detail::EnsuringEvent& _pOnEndSession();
    static detail::EnsuringEvent& _pOnResumeSession();

    static AppSessionEvents* _pInstance();
    static bool _pHasAlreadyBegunNewSession();
    static bool _pHasAlreadyResumedOldSession();
    // Seconds of the current session, this open included.
    static double _pSessionLength();
    static double _pAllSessionsLength();
    // The current session's stored length (up to the last close).
    static float _pEndSessionLength();

    static void EnsureInstance();

protected:
    void Awake() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    bool IsRegistered() const;
    void OnAppOpened();
    void OnAppClosed();
    void BeginSession();
    void EndSession();
    void ResumeSession();

    PlayerPrefsValue<bool> _isNewSession;
    PlayerPrefsValue<float> _currSessionLength;
    PlayerPrefsValue<float> _prevSessionsLength;
    int _handledOpenCount = 0;  // AppOpenCloseEvents::_pOpenCount() of the last open handled
    engine::EventHandle _openHandle = 0;
    engine::EventHandle _closeHandle = 0;
};

}  // namespace TrelkEngine
