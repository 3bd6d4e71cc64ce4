/*
 * Resolves one user ID and keeps the consent state, both held as preference values in a lazily
 * built State. The stored ID type picks the getter that TryGetUserID runs; with no type yet,
 * TryInitializeUserID tries the device identifier, then a GUID, and stores the type that worked.
 * All ID types share one cached ID, and a filled cache is reused instead of being generated again.
 * Change events come from the cached-ID setter and the consent setter, while IDs made on first use
 * are written without one.
 */
#include "persistence/identity/UserTrackingFacade.h"

#include <memory>

#include "core/prefs/PlayerPrefsValue.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Guid.h"

namespace TrelkEngine {

namespace {

std::string Tag(std::string_view text) { return std::string(UserTrackingFacade::LOG_TAG) + std::string(text); }

// The default of 0 matches NULL_ and NOT_DETERMINED, so a fresh install reads as no ID type and no
// decision on consent.
PlayerPrefsValue<int32_t> IntValue(const char* key) {
    return PlayerPrefsValue<int32_t>(
        key, [](const std::string& k, const int32_t& d) { return engine::PlayerPrefs::GetInt(k, d); },
        [](const std::string& k, const int32_t& v) { engine::PlayerPrefs::SetInt(k, v); }, 0, false);
}

struct State {
    // Stored as the enum's number, so renumbering EUserIDType would change the meaning of values
    // already saved; the same goes for userConsentState.
    PlayerPrefsValue<int32_t> userIDType = IntValue("UTF_UIDT");
    PlayerPrefsValue<std::string> cachedUserID{
        "UTF_UIDC", [](const std::string& k, const std::string& d) { return engine::PlayerPrefs::GetString(k, d); },
        [](const std::string& k, const std::string& v) { engine::PlayerPrefs::SetString(k, v); }, std::string(), false};
    PlayerPrefsValue<int32_t> userConsentState = IntValue("UTF_UCS");
    engine::Event<> onUserIDChanged;
    engine::Event<> onUserConsentStateChanged;
    std::function<std::string()> deviceIdSource;
};

State& S() {
    static std::unique_ptr<State> s;
    // A reset destroys the whole State, with its event listeners and the replaced device source,
    // and the next S() builds a new one. References to its events must not be kept across a reset.
    KELVO_REGISTER_STATIC_RESET("UserTrackingFacade.state", [] { s.reset(); });
    if (!s) s = std::make_unique<State>();
    return *s;
}

std::string DeviceId() {
    return S().deviceIdSource ? S().deviceIdSource() : engine::SystemInfo::deviceUniqueIdentifier();
}

}  // namespace

void UserTrackingFacade::SetDeviceIdSourceForTests(std::function<std::string()> source) {
    S().deviceIdSource = std::move(source);
}

engine::Event<>& UserTrackingFacade::_OnUserIDChanged() { return S().onUserIDChanged; }
engine::Event<>& UserTrackingFacade::_OnUserConsentStateChanged() { return S().onUserConsentStateChanged; }

UserTrackingFacade::EUserIDType UserTrackingFacade::_pUserIDType() {
    return static_cast<EUserIDType>(S().userIDType._pValue());
}
void UserTrackingFacade::_pUserIDType(EUserIDType type) { S().userIDType._pValue(static_cast<int32_t>(type)); }

std::string UserTrackingFacade::_pCachedUserID() { return S().cachedUserID._pValue(); }

void UserTrackingFacade::_pCachedUserID(const std::string& id) {
    // Setting the same ID again neither writes nor raises the event.
    if (_pCachedUserID() == id) return;
    S().cachedUserID._pValue(id);
    OnUserIDChanged();
}

void UserTrackingFacade::OnUserIDChanged() {
    // Resolving the ID here can itself initialize the type when it is still NULL_, so a caller
    // that knows the type must store it first.
    const std::optional<std::string> id = _pUserID();
    engine::Log::Info(Tag("OnUserIDChanged: ") + id.value_or(""));
    S().onUserIDChanged.Invoke();
}

bool UserTrackingFacade::TryGetUserID(std::string& userID) {
    const EUserIDType type = _pUserIDType();
    switch (type) {
        case EUserIDType::NULL_: return TryInitializeUserID(userID);
        case EUserIDType::APP_SPECIFIC:
            userID = _pCachedUserID();
            return !userID.empty();
        case EUserIDType::TRELK_GUID: return TryGetTrelkGuidUserID(userID);
        case EUserIDType::KELVO_DEVICE_UID: return TryGetKelvoDeviceUniqueIDUserID(userID);
        case EUserIDType::IOS_IDFA: return TryGetiOSIDFAUserID(userID);
    }
    // Reached when the stored number matches no enumerator: a saved 7, for example, passes every
    // case and ends here with an empty ID and false.
    engine::Log::Error(Tag("TryGetUserID: Unexpected user ID type: ") + std::to_string(static_cast<int32_t>(type)));
    userID.clear();
    return false;
}

std::optional<std::string> UserTrackingFacade::_pUserID() {
    std::string id;
    if (!TryGetUserID(id)) return std::nullopt;
    return id;
}

bool UserTrackingFacade::TryInitializeUserID(std::string& userID) {
    engine::Log::Info(Tag("TryInitializeUserID"));
    // The device identifier goes first. When it is empty the cache stays empty too, which leaves
    // the GUID attempt free to fill it.
    if (TryGetKelvoDeviceUniqueIDUserID(userID)) {
        engine::Log::Info(Tag("TryInitializeUserID: Using Kelvo device unique ID: ") + userID);
        _pUserIDType(EUserIDType::KELVO_DEVICE_UID);
        return true;
    }
    if (TryGetTrelkGuidUserID(userID)) {
        engine::Log::Info(Tag("TryInitializeUserID: Using Trelk GUID: ") + userID);
        _pUserIDType(EUserIDType::TRELK_GUID);
        return true;
    }
    engine::Log::Error(Tag("TryInitializeUserID: Failed to initialize user ID"));
    // Leaving the type at NULL_ makes the next TryGetUserID try the initialization again.
    _pUserIDType(EUserIDType::NULL_);
    userID.clear();
    return false;
}

bool UserTrackingFacade::TryGetKelvoDeviceUniqueIDUserID(std::string& userID) {
    // The device is asked just while the cache is empty, so an ID already handed out stays the
    // same even if the device later reports another.
    if (_pCachedUserID().empty()) {
        const std::string device = DeviceId();
        // The _pCachedUserID setter would run OnUserIDChanged, which resolves the ID and would
        // enter TryInitializeUserID again while the type is still NULL_.
        if (!device.empty()) S().cachedUserID._pValue(device);  // typed by the caller; no change event yet
    }
    userID = _pCachedUserID();
    if (userID.empty()) {
        engine::Log::Error(Tag("TryGetKelvoDeviceUniqueIDUserID: Unable to get device unique ID"));
        return false;
    }
    return true;
}

bool UserTrackingFacade::TryGetTrelkGuidUserID(std::string& userID) {
    if (_pCachedUserID().empty()) S().cachedUserID._pValue(engine::Guid::NewGuid().ToString());
    userID = _pCachedUserID();
    // IsValidGuid refuses empty text and EMPTY_GUID; it does not check the format.
    if (!IsValidGuid(userID)) {
        engine::Log::Error(Tag("TryGetTrelkGuidUserID: Failed to create GUID user ID"));
        return false;
    }
    return true;
}

bool UserTrackingFacade::TryGetiOSIDFAUserID(std::string& userID) {
    engine::Log::Error(Tag("TryGetiOSIDFAUserID: Can't use IDFA on this platform"));
    userID.clear();
    return false;
}

void UserTrackingFacade::SetAppSpecificUserID(const std::string& userID) {
    engine::Log::Info(Tag("SetAppSpecificUserID: ") + userID);
    if (userID.empty()) {
        engine::Log::Error(Tag("SetAppSpecificUserID: Null or empty user ID"));
        return;
    }
    const EUserIDType type = _pUserIDType();
    // A type chosen earlier causes just a warning: the app-specific ID still replaces the cached
    // device ID or GUID.
    if (type != EUserIDType::NULL_ && type != EUserIDType::APP_SPECIFIC)
        engine::Log::Warning(Tag("SetAppSpecificUserID: User ID type already set: ") + engine::EnumToString(type));
    // The type is stored before the ID because the ID setter raises the change event. In the other
    // order, listeners on a fresh install would find the type set to KELVO_DEVICE_UID.
    _pUserIDType(EUserIDType::APP_SPECIFIC);
    _pCachedUserID(userID);
}

UserTrackingFacade::EUserConsentState UserTrackingFacade::_pUserConsent() {
    return static_cast<EUserConsentState>(S().userConsentState._pValue());
}

void UserTrackingFacade::_pUserConsent(EUserConsentState state) {
    if (_pUserConsent() == state) return;
    // The new state is stored before the event, so a listener that reads _pUserConsent sees it.
    // Repeating the current state returns above without an event.
    S().userConsentState._pValue(static_cast<int32_t>(state));
    engine::Log::Info(Tag("OnUserConsentChanged: ") + engine::EnumToString(state));
    S().onUserConsentStateChanged.Invoke();
}

void UserTrackingFacade::SetUserConsentGiven() {
    engine::Log::Info(Tag("SetUserConsentGiven"));
    _pUserConsent(EUserConsentState::CONSENT_GIVEN);
}

void UserTrackingFacade::SetUserConsentDenied() {
    engine::Log::Info(Tag("SetUserConsentDenied"));
    _pUserConsent(EUserConsentState::CONSENT_DENIED);
}

}  // namespace TrelkEngine
