#pragma once
// A stable user ID and the user's data-protection consent, both in the
// preference store ("UTF_UIDT", "UTF_UIDC", "UTF_UCS"; they reach disk with
// the store's next save), with change events.
//
// The ID is, in this order: an app-specific ID a feature sets, else the
// device's unique identifier (engine::SystemInfo: a hash of the machine id
// with the app's identifier, so the raw machine id is never used), else a
// random GUID. The advertising identifier of other platforms does not exist
// here: asking for it is an error. The ID is an identifier, not a secret, but
// it is only logged where the system's own messages name it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/event/Event.h"
#include "engine/text/EnumNames.h"

namespace TrelkEngine {

class UserTrackingFacade {
public:
    static constexpr const char* LOG_TAG = "[UserTrackingFacade] ";
    static constexpr const char* EMPTY_GUID = "00000000-0000-0000-0000-000000000000";

    enum class EUserIDType : std::int32_t { NULL_ = 0, APP_SPECIFIC = 1, TRELK_GUID = 2, KELVO_DEVICE_UID = 3, IOS_IDFA = 4 };
    KELVO_ENUM_NAMES_IN_CLASS(EUserIDType, NULL_, APP_SPECIFIC, TRELK_GUID, KELVO_DEVICE_UID, IOS_IDFA)
    enum class EUserConsentState : std::int32_t { NOT_DETERMINED = 0, CONSENT_GIVEN = 1, CONSENT_DENIED = 2 };
    KELVO_ENUM_NAMES_IN_CLASS(EUserConsentState, NOT_DETERMINED, CONSENT_GIVEN, CONSENT_DENIED)
    enum class EDataProtectionLaw : std::int32_t { NULL_ = 0, GDPR = 1, CCPA = 2 };
    KELVO_ENUM_NAMES_IN_CLASS(EDataProtectionLaw, NULL_, GDPR, CCPA)

    static bool TryGetUserID(std::string& userID);
    static std::optional<std::string> _pUserID();
    static void _pUserID(const std::string& value) { SetAppSpecificUserID(value); }
    static void SetAppSpecificUserID(const std::string& userID);

    static EUserIDType _pUserIDType();
    static void _pUserIDType(EUserIDType type);
    static std::string _pCachedUserID();
    static void _pCachedUserID(const std::string& id);

    static EUserConsentState _pUserConsent();
    static void _pUserConsent(EUserConsentState state);
    static bool _pIsUserConsentDetermined() { return _pUserConsent() != EUserConsentState::NOT_DETERMINED; }
    static bool _pIsUserConsentGiven() { return _pUserConsent() == EUserConsentState::CONSENT_GIVEN; }
    static bool _pIsUserConsentDenied() { return _pUserConsent() == EUserConsentState::CONSENT_DENIED; }
    static void SetUserConsentGiven();
    static void SetUserConsentDenied();

    static bool IsUserSubjectToDataProtectionLaw(EDataProtectionLaw law) { return law == EDataProtectionLaw::GDPR; }
    static bool IsValidGuid(const std::string& guid) { return !guid.empty() && guid != EMPTY_GUID; }

    static engine::Event<>& _OnUserIDChanged();
    static engine::Event<>& _OnUserConsentStateChanged();

    // Where the device's identifier comes from (engine::SystemInfo unless replaced; reset with the statics).
    static void SetDeviceIdSourceForTests(std::function<std::string()> source);

private:
    static bool TryInitializeUserID(std::string& userID);
    static bool TryGetKelvoDeviceUniqueIDUserID(std::string& userID);
    static bool TryGetTrelkGuidUserID(std::string& userID);
    static bool TryGetiOSIDFAUserID(std::string& userID);
    static void OnUserIDChanged();
};

// Consent states read as booleans.
struct UserConsentStateExtensions {
    using State = UserTrackingFacade::EUserConsentState;
    static bool IsConsentDetermined(State s) { return s != State::NOT_DETERMINED; }
    static bool IsConsentGiven(State s) { return s == State::CONSENT_GIVEN; }
    static bool IsConsentDenied(State s) { return s == State::CONSENT_DENIED; }
    // Given: true, denied: false, not determined: no value.
    static std::optional<bool> ToBool(State s) {
        if (s == State::CONSENT_GIVEN) return true;
        if (s == State::CONSENT_DENIED) return false;
        return std::nullopt;
    }
};

}  // namespace TrelkEngine
