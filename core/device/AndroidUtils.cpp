#include "core/device/AndroidUtils.h"

#include <algorithm>
#include <optional>

#include "engine/log/Log.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/text/Md5.h"

namespace TrelkEngine {

namespace {
constexpr const char* kZeroAddress = "00000000000000000000000000000000";
}  // namespace

bool AndroidUtils::IsPermissionGranted(const std::string& perm) {
    int result = -1;
    std::string error;
    if (!engine::AndroidBridge::Current().CheckSelfPermission(perm, result, error)) {
        engine::Log::Warning(std::string(LOG_TAG) + "checkSelfPermission failed: " + error);
        return false;
    }
    return result == 0;
}

void AndroidUtils::RequestPermissions(const std::vector<std::string>& perms, int requestId) {
    if (perms.empty()) {
        engine::Log::Warning(std::string(LOG_TAG) + "RequestPermissions needs at least one permission");
        return;
    }
    engine::Log::Info(std::string(LOG_TAG) + "Calling requestPermissions with " + std::to_string(perms.size()) +
                      " perms (" + perms.front() + ", ...), and request ID " + std::to_string(requestId));
    std::string error;
    if (!engine::AndroidBridge::Current().RequestPermissions(perms, requestId, error))
        engine::Log::Warning(std::string(LOG_TAG) + "requestPermissions failed: " + error);
}

bool AndroidUtils::AreNotificationsEnabled() {
    bool enabled = false;
    std::string error;
    if (!engine::AndroidBridge::Current().AreNotificationsEnabled(enabled, error)) {
        engine::Log::Warning(std::string(LOG_TAG) + "areNotificationsEnabled failed: " + error);
        return false;
    }
    return enabled;
}

// Whether the secure-settings id is asked for:
//   device-id request        oldBehaviour false   oldBehaviour true
//   answered, non-empty      no (it is used)      no (it is used)
//   answered, empty/null     no                   yes
//   failed                   yes                  no
// Failures here are absorbed: this never reports an error.
std::string AndroidUtils::GetDeviceUniqueIdentifier_ReadPhoneState(bool oldBehaviour) {
    engine::AndroidBridge& bridge = engine::AndroidBridge::Current();
    std::string error;
    std::optional<std::string> answer;
    const bool answered = bridge.GetTelephonyDeviceId(answer, error);
    std::string id = answered ? answer.value_or(std::string()) : std::string();
    const bool askSettings = id.empty() && (answered ? oldBehaviour : !oldBehaviour);
    if (askSettings) {
        std::optional<std::string> settings;
        if (bridge.GetSecureAndroidId(settings, error)) id = settings.value_or(std::string());
    }
    if (id.empty()) {
        // An unreadable or empty address file stands in as 32 zeros, so the result is never empty.
        std::string line;
        if (!bridge.ReadWifiAddressLine(line, error)) line.clear();
        line.erase(std::remove(line.begin(), line.end(), ':'), line.end());
        id = line.empty() ? kZeroAddress : line;
    }
    return GetMd5Hash(id);
}

std::string AndroidUtils::GetMd5Hash(std::string_view input) {
    if (input.empty()) return {};
    return engine::Md5::HexDigest(input);
}

}  // namespace TrelkEngine
