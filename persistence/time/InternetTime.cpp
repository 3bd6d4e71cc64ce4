/*
 * Keeps a clock based on the Date header of a web server's answer. Sync stores the server time
 * together with a boot clock reading, and GetNow adds the boot time elapsed since then. A sync is
 * started by the configured first step, by a repeating timer or by a resume, and a failed one
 * leaves the earlier cached time in use. The static getters go through the registered instance;
 * the fallback ones use the device clock when there is no server time.
 */
#include "persistence/time/InternetTime.h"

// Index
//   1. The instance and the static times
//   2. Now
//   3. Sync and its trust rules
//   4. Frame, pause and the start-up step

#include <cstdlib>
#include <cstring>

#include "devtools/menu/TrelkDebugMenuManager.h"
#include "engine/log/Log.h"
#include "engine/loop/BootClock.h"
#include "engine/loop/Statics.h"
#include "engine/loop/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/object/Ref.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberText.h"
#include "persistence/time/InternetTimeDebugMenu.h"

namespace TrelkEngine {

using engine::DateTime;
using engine::Log;

// --- 1. The instance and the static times ---------------------------------------------------

namespace {

engine::Ref<InternetTime>& InstanceSlot() {
    static engine::Ref<InternetTime> slot;
    KELVO_REGISTER_STATIC_RESET("InternetTime._instance", [] { slot.Reset(); });
    return slot;
}

// The day this program was built (UTC midnight, a day early for any zone): no true answer is older.
DateTime BuildDateUtc() {
    static const DateTime date = [] {
        static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        const char* text = __DATE__;  // "Mmm dd yyyy"
        int month = 1;
        for (int i = 0; i < 12; ++i)
            if (std::strncmp(text, months[i], 3) == 0) month = i + 1;
        // __DATE__ pads a one-digit day with a space, which atoi skips. "Mar  7 2024" gives month
        // 3, day 7 and year 2024, so the result is 6 March 2024, 00:00 UTC.
        const int day = std::atoi(text + 4);
        const int year = std::atoi(text + 7);
        return DateTime(year, month, day, engine::DateTimeKind::Utc).AddDays(-1);
    }();
    return date;
}

// Changes ASCII letters only, so the comparison of schemes and hosts does not depend on the
// locale.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

}  // namespace

InternetTime* InternetTime::_pInstance() { return InstanceSlot().get(); }

bool InternetTime::_pHasInternetTime() {
    const InternetTime* clock = _pInstance();
    // Also true in device-time mode, where no sync is needed for GetNow to answer.
    return clock && (clock->_hasValidCachedTimeData || clock->_useDeviceTime);
}

DateTime InternetTime::_pInternetNow() {
    const InternetTime* clock = _pInstance();
    if (!clock) {
        Log::Warning(std::string(LOG_TAG) + "No InternetTime instance");
        // MinValue stands for "no time" here and in GetNow(false), so callers should ask
        // _pHasInternetTime() first.
        return DateTime::MinValue();
    }
    return clock->GetNow(false);
}

DateTime InternetTime::_pInternetToday() { return _pInternetNow().Date(); }
DateTime InternetTime::_pDeviceNow() { return DateTime::Now(); }
DateTime InternetTime::_pDeviceToday() { return DateTime::Now().Date(); }

DateTime InternetTime::_pFallbackNow() {
    const InternetTime* clock = _pInstance();
    if (!clock) {
        Log::Warning(std::string(LOG_TAG) + "No InternetTime instance");
        return DateTime::Now();
    }
    return clock->GetNow(true);
}

DateTime InternetTime::_pFallbackToday() { return _pFallbackNow().Date(); }

// GetNow answers in local time from either source, so it is converted back here.
// AppOpenCloseEvents stamps closes and measures gaps with this value, which is available even
// before the first sync.
DateTime InternetTime::_pFallbackUtcNow() { return _pFallbackNow().ToUniversalTime(); }

// --- 2. Now ---------------------------------------------------------------------------------

DateTime InternetTime::ServerUtcNow() const {
    // Elapsed on the boot clock: moving the device clock cannot move this.
    const std::int64_t elapsed = engine::BootClock::NowTicks() - _cachedBootTicks;
    // If the server said 12:00:00 at boot second 1000, a call at boot second 1090 gives 12:01:30.
    return _cachedServerTime.AddTicks(elapsed);
}

DateTime InternetTime::GetNow(bool fallback) const {
    // Device-time mode wins even over a valid server time. After it come the cached server time,
    // then the device clock if the caller accepts a fallback, and last an error with MinValue.
    if (_useDeviceTime) return DateTime::Now();
    if (_hasValidCachedTimeData) return ServerUtcNow().ToLocalTime();
    if (fallback) return DateTime::Now();
    Log::Error(std::string(LOG_TAG) + "GetNow: No valid time data", this);
    return DateTime::MinValue();
}

// --- 3. Sync and its trust rules ------------------------------------------------------------

std::string InternetTime::ServerAddress() const {
    const char* override = std::getenv(SERVER_ADDRESS_ENV);
    // An empty environment value counts as unset. An override still has to pass CheckAddress in
    // Sync.
    return override && *override ? std::string(override) : _serverAddress;
}

bool InternetTime::CheckAddress(const std::string& address, std::string& reason) {
    // An address without "://" gets an empty scheme and is refused at the end.
    const std::size_t schemeEnd = address.find("://");
    const std::string scheme = schemeEnd == std::string::npos ? "" : Lower(address.substr(0, schemeEnd));
    if (scheme == "https") return true;
    if (scheme == "http") {
        std::string host = address.substr(schemeEnd + 3);
        // The order of these cuts matters. The path goes first, so an '@' inside it is not taken
        // for the end of the user part; the user part goes before the port, because it may hold a
        // ':' itself. "me:pw@LOCALHOST:8080/x" ends as "localhost".
        host = host.substr(0, host.find_first_of("/?#"));
        if (const std::size_t at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
        // A bracketed IPv6 host contains colons, so it is kept up to the ']' and not cut at the
        // first ':'. If the ']' is missing, npos + 1 wraps to 0, the host becomes empty and is
        // refused.
        if (host.starts_with("[")) host = host.substr(0, host.find(']') + 1);
        else host = host.substr(0, host.find(':'));
        host = Lower(host);
        if (host == "localhost" || host == "[::1]" || host.starts_with("127.")) return true;
        reason = "plain http is only trusted on this machine: " + address;
        return false;
    }
    reason = "not an https address: " + address;
    return false;
}

bool InternetTime::ReadServerTime(const std::string& dateHeader, DateTime& serverUtc, std::string& reason) const {
    if (!DateTime::TryParseHttpDate(dateHeader, serverUtc)) {
        reason = "unreadable date header";
        return false;
    }
    // serverUtc is already filled in at this point, so the caller may use it only when the result
    // is true.
    if (serverUtc < BuildDateUtc()) {
        reason = "date header before this program was built";
        return false;
    }
    return true;
}

void InternetTime::Init(DOnComplete onComplete) {
    GetInternetTime([this, onComplete = std::move(onComplete)] {
        // Set when the first sync ends, whether it succeeded or not; from then on OnUpdate runs
        // the timer and later syncs.
        _isInitialised = true;
        if (onComplete) onComplete();
    });
}

void InternetTime::GetInternetTime(DOnComplete onComplete) { StartCoroutine(Sync(std::move(onComplete))); }

engine::Coroutine InternetTime::Sync(DOnComplete onComplete) {
    ++_syncsInFlight;
    const std::string address = ServerAddress();
    Log::Info(std::string(LOG_TAG) + "GetInternetTime: " + address, this);
    // Stays empty on success. Each refused step fills it, and the cached time is then left as it
    // was.
    std::string failure;
    if (CheckAddress(address, failure)) {
        // Both clocks are read right before the request and the boot clock again right after it,
        // so the server's stamp can be placed within the round trip.
        const std::int64_t requestBoot = engine::BootClock::NowTicks();
        const DateTime requestDevice = DateTime::UtcNow();
        auto request = engine::WebRequest::Get(address);
        // With no redirects followed, the Date header comes from the address checked above; a
        // redirect answer arrives as a 3xx code and is refused below.
        request->redirectLimit(0);
        request->maxBodyBytes(MAX_BODY_BYTES);
        if (_requestTimeoutSecs > 0) request->timeout(_requestTimeoutSecs);
        co_await engine::WaitForOperation(request->SendWebRequest());
        const std::int64_t responseBoot = engine::BootClock::NowTicks();
        const std::optional<std::string> date = request->GetResponseHeader("date");
        if (request->result() != engine::WebRequest::Result::Success) {
            failure = request->error();
        } else if (request->responseCode() >= 300) {
            failure = "redirect not followed (HTTP " + std::to_string(request->responseCode()) + ")";
        } else if (!date) {
            failure = "no date header";
        } else {
            Log::Info(std::string(LOG_TAG) + "GetInternetTime: Date from header: " + *date, this);
            DateTime serverUtc;
            if (ReadServerTime(*date, serverUtc, failure)) {
                // The middle of the round trip, halved toward minus infinity.
                const std::int64_t span = responseBoot - requestBoot;
                // A request at tick 1000 answered at 1007 has span 7 and half 3, so the server
                // time is tied to tick 1003. For a span of -7 this gives -4, where plain division
                // would give -3.
                const std::int64_t half = span >= 0 ? span / 2 : -((-span + 1) / 2);
                _cachedBootTicks = requestBoot + half;
                _cachedDeviceTime = requestDevice.AddTicks(half);
                _cachedServerTime = serverUtc;
                _hasValidCachedTimeData = true;
            }
        }
    }
    if (!failure.empty()) Log::Warning(std::string(LOG_TAG) + "GetInternetTime: Error: " + failure, this);
    // Restarted after a failure too, so the next try comes after the normal period. A period of
    // zero leaves the timer off, since OnUpdate counts down only positive values.
    _serverTimeSyncTimer = _serverTimeSyncPeriodSecs;
    --_syncsInFlight;
    // Called last and also after a failure, so the callback sees the final state and must check
    // for itself whether a time is available.
    if (onComplete) onComplete();
}

// --- 4. Frame, pause and the start-up step --------------------------------------------------

void InternetTime::Awake() {
    // The most recently created instance takes the slot; OnDestroy therefore clears it only if it
    // still points to the instance being destroyed.
    InstanceSlot() = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    if (_initType == EInitializeType::AWAKE) Init(nullptr);
    _debugMenu = std::make_shared<InternetTimeDebugMenu>(*this);
    TrelkDebugMenuManager::RegisterRootDebugMenu(_debugMenu);
}

void InternetTime::OnStart() {
    if (_initType == EInitializeType::START) Init(nullptr);
}

void InternetTime::OnUpdate() {
    // Waits for the first sync to end, so the timer and a resume cannot start another one
    // alongside it.
    if (!_isInitialised) return;
    if (_serverTimeSyncTimer > 0.0f) {
        _serverTimeSyncTimer -= engine::Time::unscaledDeltaTime();
        if (_serverTimeSyncTimer <= 0.0f) {
            // Held at zero until Sync sets it again, so one expiry asks for one sync. An expiry
            // and a resume before the same frame share the flag and also give a single sync.
            _serverTimeSyncTimer = 0.0f;
            _wantServerTimeSync = true;
        }
    }
    if (_wantServerTimeSync) {
        _wantServerTimeSync = false;
        GetInternetTime(nullptr);
    }
}

void InternetTime::OnApplicationPause(bool paused) {
    if (paused) {
        _wasPaused = true;
    } else if (_wasPaused && _isInitialised) {
        _wantServerTimeSync = true;
    }
}

void InternetTime::OnDestroy() {
    if (_debugMenu) TrelkDebugMenuManager::UnregisterRootDebugMenu(_debugMenu);
    if (InstanceSlot().identity() == static_cast<const void*>(this)) InstanceSlot().Reset();
}

void InternetTime::OnStartInitialising() {
    _initStartTime = engine::Time::realtimeSinceStartup();
    // Must be set before Init: a refused address ends Sync without waiting, and its callback may
    // set FINISHED before Init returns. Setting it afterwards would overwrite that.
    _initState = InitialisationState::INITIALISING;
    if (_initType == EInitializeType::INIT_FACADE)
        Init([this] { _initState = InitialisationState::FINISHED; });
    else
        _initState = InitialisationState::FINISHED;
}

InitialisationState InternetTime::OnUpdateInitialising() {
    // Ends only the start-up wait. The request goes on and can still fill the cache later. A
    // timeout of zero or less means waiting until the sync ends.
    if (_initState == InitialisationState::INITIALISING && _initWaitTimeout > 0.0f &&
        engine::Time::realtimeSinceStartup() - _initStartTime > _initWaitTimeout) {
        Log::Warning(std::string(LOG_TAG) + "Initialization timed out after " +
                         engine::FloatToString(_initWaitTimeout, engine::Culture::Current()) + " seconds",
                     this);
        _initState = InitialisationState::FINISHED;
    }
    return _initState;
}

}  // namespace TrelkEngine
