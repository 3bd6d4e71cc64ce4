#pragma once
// A named stopwatch of the app's own running time that survives restarts.
// It counts unscaled frame time while not paused; seconds counted since the
// last save stay in memory (in double) and join the saved total (a float in
// save-data group "SAFETIMER", key = the id made safe, plus "<key>_PAUSED"
// for the paused flag) at every save-data save. Time while the app is closed
// does not count, nor does the first frame step after each app open.
//
//   SafeTimer played("played time", false, false);
//   float secs = played._pTimeSecs();
//
// SafeTimer::StaticInit is the before-first-scene hook (order kTimers): it
// subscribes the timers to app open/close and the save event and creates the
// updater object "SafeTimersUpdater". Timers are not copyable; each removes
// itself from the timer list when destroyed.

#include <string>
#include <vector>

#include "engine/object/Script.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "persistence/savedata/SaveDataValue.h"

namespace TrelkEngine {

class SafeTimer {
public:
    static constexpr const char* LOG_TAG = "[SafeTimer] ";
    static constexpr const char* SAVE_DATA_GROUP_ID = "AOCE";  // declared; the timers' group is below
    static constexpr const char* TIMERS_GROUP_ID = "SAFETIMER";
    static constexpr const char* UPDATER_OBJECT_NAME = "SafeTimersUpdater";
    static engine::DateTime INVALID_APP_CLOSED_TIME() { return engine::DateTime::MinValue(); }

    class Updater : public engine::Script {
    public:
        static Updater* _pInstance();

    protected:
        void Awake() override;
        void OnUpdate() override;
        void OnDestroy() override;
    };

    SafeTimer(std::string timerID, bool paused, bool pauseForPopups);
    ~SafeTimer();
    SafeTimer(const SafeTimer&) = delete;
    SafeTimer& operator=(const SafeTimer&) = delete;

    void Reset(bool andPause);
    void ResetTime();
    void Pause();
    void Resume();
    void AddTime(float dt) { _timeSinceSave += dt; }
    void SaveTime();

    bool _pIsPaused() { return _isPaused._pValue(); }
    void _pIsPaused(bool paused) { _isPaused._pValue(paused); }
    bool _pIsRunning() { return !_pIsPaused(); }
    float _pSavedTime() { return _savedTime._pValue(); }
    void _pSavedTime(float seconds) { _savedTime._pValue(seconds); }
    double _pTimeSecs() { return _pSavedTime() + _timeSinceSave; }
    engine::TimeSpan _pTimeSpan() { return engine::TimeSpan::FromSeconds(_pTimeSecs()); }
    std::string _pLogTag() const { return "[SafeTimer:" + _timerID + "] "; }
    const std::string& _pTimerID() const { return _timerID; }
    double _pTimeSinceSave() const { return _timeSinceSave; }

    static void StaticInit();
    static void OnAppOpen();
    static void OnAppClose();
    static void OnSave();
    static void SaveTimers();
    static void CheckAddClosedForPopupTime(float closedForPopupTime);
    static void StaticUpdate(float dt);
    static void IncrementTimers(float dt);
    // Every live timer, in creation order.
    static const std::vector<SafeTimer*>& _timers();

private:
    std::string _timerID;
    bool _pauseForPopups;
    double _timeSinceSave = 0.0;
    SaveDataValue<float> _savedTime;
    SaveDataValue<bool> _isPaused;
};

}  // namespace TrelkEngine
