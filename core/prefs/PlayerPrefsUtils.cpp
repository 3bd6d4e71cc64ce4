#include "core/prefs/PlayerPrefsUtils.h"

namespace TrelkEngine {

bool PlayerPrefsUtils::GetBool(std::string_view saveKey, bool defaultValue) {
    return engine::PlayerPrefs::GetInt(saveKey, defaultValue ? 1 : 0) != 0;
}

void PlayerPrefsUtils::SetBool(std::string_view saveKey, bool value) {
    engine::PlayerPrefs::SetInt(saveKey, value ? 1 : 0);
}

std::int64_t PlayerPrefsUtils::GetLong(std::string_view saveKey, std::int64_t defaultValue) {
    return GetStringAsValue<std::int64_t>(saveKey, defaultValue, [](std::string_view text, std::int64_t& v) {
        return engine::TryParseInt64(text, v, engine::Culture::Current());
    });
}

void PlayerPrefsUtils::SetLong(std::string_view saveKey, std::int64_t value) { SetValueAsString(saveKey, value); }

std::uint64_t PlayerPrefsUtils::GetULong(std::string_view saveKey, std::uint64_t defaultValue) {
    return GetStringAsValue<std::uint64_t>(saveKey, defaultValue, [](std::string_view text, std::uint64_t& v) {
        return engine::TryParseUInt64(text, v, engine::Culture::Current());
    });
}

void PlayerPrefsUtils::SetULong(std::string_view saveKey, std::uint64_t value) { SetValueAsString(saveKey, value); }

double PlayerPrefsUtils::GetDouble(std::string_view saveKey, double defaultValue) {
    return GetStringAsValue<double>(saveKey, defaultValue, [](std::string_view text, double& v) {
        return engine::TryParseDouble(text, v, engine::Culture::Current());
    });
}

void PlayerPrefsUtils::SetDouble(std::string_view saveKey, double value) { SetValueAsString(saveKey, value); }

}  // namespace TrelkEngine
