#pragma once
// The calls into the Android platform that the device utilities make:
// permissions, the notification setting, device identifiers and the Wi-Fi
// address file. This machine is no Android device, so the default bridge
// fails every call with "not an Android device"; tests install a fake.
//
// Each call reports failure by returning false with a reason in `error`;
// a successful call may still answer "null" (an empty optional).

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    // The self-permission check's result code (0: granted).
    virtual bool CheckSelfPermission(const std::string& permission, int& result, std::string& error);
    virtual bool RequestPermissions(const std::vector<std::string>& permissions, int requestId, std::string& error);
    virtual bool AreNotificationsEnabled(bool& enabled, std::string& error);
    // The telephony service's device id; nullopt for a null answer.
    virtual bool GetTelephonyDeviceId(std::optional<std::string>& id, std::string& error);
    // The secure settings' ANDROID_ID; nullopt for a null answer.
    virtual bool GetSecureAndroidId(std::optional<std::string>& id, std::string& error);
    // The first line of the Wi-Fi hardware address file.
    virtual bool ReadWifiAddressLine(std::string& line, std::string& error);

    // The bridge in use (the failing desktop one unless replaced).
    static AndroidBridge& Current();
    // Installs a bridge (null restores the desktop one); reset between tests.
    static void Set(std::unique_ptr<AndroidBridge> bridge);
};

}  // namespace engine
