/*
 * Answers each platform call with false and one shared reason, leaving the result argument
 * untouched, unless a bridge that overrides the virtual methods sits in the process-wide slot that
 * Set fills and Current reads.
 */
#include "engine/platform/AndroidBridge.h"

#include "engine/loop/Statics.h"

namespace engine {

namespace {
constexpr const char* kNotAndroid = "not an Android device";

// A function-local static is built at first use, so it does not depend on initialization order
// between source files.
std::unique_ptr<AndroidBridge>& Slot() {
    static std::unique_ptr<AndroidBridge> bridge;
    KELVO_REGISTER_STATIC_RESET("AndroidBridge", [] { bridge.reset(); });
    return bridge;
}
}  // namespace

bool AndroidBridge::CheckSelfPermission(const std::string&, int&, std::string& error) {
    error = kNotAndroid;
    return false;
}

bool AndroidBridge::RequestPermissions(const std::vector<std::string>&, int, std::string& error) {
    error = kNotAndroid;
    return false;
}

bool AndroidBridge::AreNotificationsEnabled(bool&, std::string& error) {
    error = kNotAndroid;
    return false;
}

bool AndroidBridge::GetTelephonyDeviceId(std::optional<std::string>&, std::string& error) {
    error = kNotAndroid;
    return false;
}

bool AndroidBridge::GetSecureAndroidId(std::optional<std::string>&, std::string& error) {
    error = kNotAndroid;
    return false;
}

bool AndroidBridge::ReadWifiAddressLine(std::string&, std::string& error) {
    error = kNotAndroid;
    return false;
}

// Set destroys the bridge it replaces, so a reference obtained here must not be kept across a Set.
AndroidBridge& AndroidBridge::Current() {
    static AndroidBridge desktop;
    std::unique_ptr<AndroidBridge>& slot = Slot();
    return slot ? *slot : desktop;
}

void AndroidBridge::Set(std::unique_ptr<AndroidBridge> bridge) { Slot() = std::move(bridge); }

}  // namespace engine
