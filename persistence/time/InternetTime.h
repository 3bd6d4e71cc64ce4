#pragma once
// A current time the user cannot move by changing the device clock: the
// "date" header of a web server, plus the real time elapsed since it was
// received, measured on the boot-time clock (engine::BootClock).
//
//   engine::DateTime now = InternetTime::_pFallbackNow();   // local; the device's when not synced
//
// Trust rules for an answer (anything else is a warning and changes nothing):
// the address is https, or http to a loopback host; redirects are not
// followed (a 3xx answer is refused); the request has a total time-out
// (_requestTimeoutSecs, 10 s by default) and keeps at most 64 KiB of body (a
// longer answer is refused); the "date" header must be present,
// parse exactly as "ddd, dd MMM yyyy HH:mm:ss 'GMT'" and not lie before the
// program's build date. The server time is paired with the boot clock at the
// middle of the round trip.
//
// The address is _serverAddress (set by content), which the environment
// variable KELVO_TIME_SERVER overrides. Several syncs may run at once; each
// fills the cache when it succeeds. Times are local only at this API edge;
// _pFallbackUtcNow is the same instant in UTC for what stores or compares
// times.
//
// While it lives, the clock lists its developer page "TIME"
// (InternetTimeDebugMenu.h) among the menu's root pages.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/pools/EInitializeType.h"
#include "engine/object/Script.h"
#include "engine/text/DateTime.h"
#include "shell/startup/InitialisationProxy.h"
#include "shell/startup/InitialisationState.h"

namespace TrelkEngine {

class InternetTimeDebugMenu;

class InternetTime : public engine::Script, public InitialisationProxy::ITarget {
public:
    static constexpr const char* LOG_TAG = "[InternetTime] ";
    static constexpr const char* SERVER_ADDRESS_ENV = "KELVO_TIME_SERVER";
    static constexpr float DEFAULT_REQUEST_TIMEOUT_SECS = 10.0f;
    // Body bytes an answer may carry; a longer one is refused (only the "date" header is read).
    static constexpr std::uint64_t MAX_BODY_BYTES = 64 * 1024;
    using DOnComplete = std::function<void()>;

    // ---- editor values ----
    EInitializeType _initType = EInitializeType::INIT_FACADE;
    bool _useDeviceTime = false;
    float _serverTimeSyncPeriodSecs = 0.0f;  // 0 or less: no periodic re-sync
    float _initWaitTimeout = 0.0f;           // real seconds a start-up step waits; 0 or less: no limit
    std::string _serverAddress;
    float _requestTimeoutSecs = DEFAULT_REQUEST_TIMEOUT_SECS;

    // ---- statics (local times) ----
    static bool _pHasInternetTime();
    static engine::DateTime _pInternetNow();
    static engine::DateTime _pInternetToday();
    static engine::DateTime _pDeviceNow();
    static engine::DateTime _pDeviceToday();
    static engine::DateTime _pFallbackNow();
    static engine::DateTime _pFallbackToday();
    // The fallback now as a UTC instant.
    static engine::DateTime _pFallbackUtcNow();
    static InternetTime* _pInstance();

    // Local; with no server time: the device's when fallback, else an error and MinValue.
    engine::DateTime GetNow(bool fallback) const;
    void Init(DOnComplete onComplete);
    void GetInternetTime(DOnComplete onComplete = nullptr);
    void RequestServerTimeSync() { _wantServerTimeSync = true; }
    void ScheduleServerTimeSync() { _serverTimeSyncTimer = _serverTimeSyncPeriodSecs; }
    void OnServerTimeSyncComplete() { _serverTimeSyncTimer = _serverTimeSyncPeriodSecs; }

    // The address a sync asks (the override when set).
    std::string ServerAddress() const;
    bool _pIsInitialised() const { return _isInitialised; }
    bool _pHasValidCachedTimeData() const { return _hasValidCachedTimeData; }
    // Device time (local) at the middle of the last successful request, and the server's time then.
    engine::DateTime _pCachedDeviceTime() const { return _cachedDeviceTime.ToLocalTime(); }
    engine::DateTime _pCachedServerTime() const { return _cachedServerTime.ToLocalTime(); }
    float _pServerTimeSyncTimer() const { return _serverTimeSyncTimer; }
    int _pSyncsInFlight() const { return _syncsInFlight; }
    const std::shared_ptr<InternetTimeDebugMenu>& _pDebugMenu() const { return _debugMenu; }

    // ---- InitialisationProxy::ITarget ----
    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState state) override { _initState = state; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override;

protected:
    void Awake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Coroutine Sync(DOnComplete onComplete);
    // False, with the reason, when an answer may not be trusted.
    static bool CheckAddress(const std::string& address, std::string& reason);
    bool ReadServerTime(const std::string& dateHeader, engine::DateTime& serverUtc, std::string& reason) const;
    engine::DateTime ServerUtcNow() const;

    bool _isInitialised = false;
    float _serverTimeSyncTimer = 0.0f;
    bool _wantServerTimeSync = false;
    bool _hasValidCachedTimeData = false;
    engine::DateTime _cachedDeviceTime;   // UTC
    engine::DateTime _cachedServerTime;   // UTC
    std::int64_t _cachedBootTicks = 0;    // boot clock at the same moment
    bool _wasPaused = false;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
    float _initStartTime = 0.0f;
    int _syncsInFlight = 0;
    // Its "TIME" developer page, registered from waking to destruction.
    std::shared_ptr<InternetTimeDebugMenu> _debugMenu;
};

}  // namespace TrelkEngine
