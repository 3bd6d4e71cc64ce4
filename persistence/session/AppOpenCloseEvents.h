#pragma once
// Turns the platform's start, pause, resume, focus, quit and teardown into
// one strictly alternating pair of events, app open and app close; stores the
// time of the last close ("AOCE_ACT") and counts how long the app has been
// open ("AOCE_SAOL", over all launches).
//
//   AppOpenCloseEvents::_pOnAppClose().Add([] { /* write what must survive */ });
//
// Mapping: the component's first start, a resume and a focus gain are opens;
// a pause, a focus loss, quit and the component's destruction are closes. A
// second open without a close between (a resume then a focus gain) is
// ignored, and so is a second close. Adding a listener creates the persistent
// object "AppOpenCloseEvents" when none exists. Listeners run in subscription
// order; one that throws is logged and the rest still run.
//
// Times: the close time is stored as the UTC instant in the general date and
// time text ("G"), so a zone or daylight-saving change between a close and
// the next open does not shift the gap. Open seconds not yet saved add up in
// double; the stored total stays a float. The first frame step after every
// open is not counted (it spans the time the app was away).

#include <memory>

#include "core/prefs/PlayerPrefsValue.h"
#include "engine/object/Script.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "persistence/detail/EnsuringEvent.h"

namespace TrelkEngine {

class AppOpenCloseEvents : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[AppOpenCloseEvents] ";
    static constexpr const char* OBJECT_NAME = "AppOpenCloseEvents";
    static constexpr const char* APP_CLOSED_TIME_KEY = "AOCE_ACT";
    static constexpr const char* SAVED_APP_OPEN_LENGTH_KEY = "AOCE_SAOL";
    static engine::DateTime INVALID_APP_CLOSED_TIME() { return engine::DateTime::MinValue(); }

    static detail::EnsuringEvent& _pOnAppOpen();
    static detail::EnsuringEvent& _pOnAppClose();

    static AppOpenCloseEvents* _pInstance();
    static bool _pHasHandledAppOpen();
    static bool _pHasHandledAppClose();
    static bool _pHasAppClosedTime();
    // The stored close time as a UTC instant (MinValue when none).
    static engine::DateTime _pAppClosedTimeUtc();
    // Now minus the stored close time.
    static engine::TimeSpan _pAppClosedTimeSpan();
    static float _pSavedAppOpenLength();
    static void _pSavedAppOpenLength(float seconds);
    // Seconds open over all launches, saved and not.
    static double _pAppOpenLength();
    static engine::TimeSpan _pAppOpenTimeSpan();
    // Seconds open since the last open event (this open only).
    static double _pThisOpenLength();
    // Opens handled since start-up; raised before the open listeners run.
    static int _pOpenCount();
    static bool _pClosedForPopup();
    static bool _isClosedForPopup();

    // Creates the persistent object when no instance is registered.
    static void EnsureInstance();

protected:
    void Awake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    bool IsRegistered() const;
    static void OnAppOpened(bool checkPopup);
    static void OnAppClosed(bool checkPopup);
    static void UpdateAppOpenLength(double dt);
    static void OnSave();
    static bool CheckClosingForPopup() { return false; }  // no ads or purchases in this system
};

}  // namespace TrelkEngine
