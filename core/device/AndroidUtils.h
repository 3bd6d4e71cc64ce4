#pragma once
// A few Android platform calls through engine::AndroidBridge: the permission
// check and request, the notification setting, and a hashed device
// identifier with fallbacks. On this machine the bridge fails every call,
// so checks answer false and the identifier falls back to the hash of 32 zeros.
//
// The hashed identifier identifies the device: it is never logged or shown.

#include <string>
#include <string_view>
#include <vector>

namespace TrelkEngine {

struct AndroidUtils {
    static constexpr const char* LOG_TAG = "[AndroidUtils] ";

    // True when the self-permission check answers 0 (granted); false when it cannot be asked.
    static bool IsPermissionGranted(const std::string& perm);
    // An empty list is refused with a warning.
    static void RequestPermissions(const std::vector<std::string>& perms, int requestId);
    static bool AreNotificationsEnabled();
    // MD5 of the telephony device id, else the secure-settings id (see the table in the
    // .cpp for which of the two is asked when), else the Wi-Fi address without ':'.
    static std::string GetDeviceUniqueIdentifier_ReadPhoneState(bool oldBehaviour);
    // Empty for empty input, else 32 lower-case hexadecimal digits of the UTF-8 bytes' MD5.
    static std::string GetMd5Hash(std::string_view input);
};

}  // namespace TrelkEngine
