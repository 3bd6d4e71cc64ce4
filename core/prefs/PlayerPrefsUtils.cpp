/*
 * Keeps types that the preference store does not hold directly, booleans as integers and the rest
 * as text. Each getter hands GetStringAsValue a parser for its type, and the setters write text
 * that this parser must be able to read. Both sides have to agree on the culture, so a change to
 * one needs the same change to the other.
 */
#include "core/prefs/PlayerPrefsUtils.h"

namespace TrelkEngine {

bool PlayerPrefsUtils::GetBool(std::string_view saveKey, bool defaultValue) {
    // The default passes through the same 1 or 0 form, so a missing key gives it back unchanged.
    return engine::PlayerPrefs::GetInt(saveKey, defaultValue ? 1 : 0) != 0;
}

void PlayerPrefsUtils::SetBool(std::string_view saveKey, bool value) {
    engine::PlayerPrefs::SetInt(saveKey, value ? 1 : 0);
}

std::int64_t PlayerPrefsUtils::GetLong(std::string_view saveKey, std::int64_t defaultValue) {
    // Text keeps the full 64-bit range; 5000000000, for example, would not fit a 32-bit integer.
    return GetStringAsValue<std::int64_t>(saveKey, defaultValue, [](std::string_view text, std::int64_t& v) {
        return engine::TryParseInt64(text, v, engine::Culture::Current());
    });
}

void PlayerPrefsUtils::SetLong(std::string_view saveKey, std::int64_t value) { SetValueAsString(saveKey, value); }

std::uint64_t PlayerPrefsUtils::GetULong(std::string_view saveKey, std::uint64_t defaultValue) {
    // Needs the unsigned parser, because values above the signed 64-bit maximum are valid here.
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

engine::Decimal PlayerPrefsUtils::GetDecimal(std::string_view saveKey, engine::Decimal defaultValue) {
    return GetStringAsValue<engine::Decimal>(saveKey, defaultValue, [](std::string_view text, engine::Decimal& v) {
        return engine::Decimal::TryParse(text, v, engine::Culture::Current());
    });
}

void PlayerPrefsUtils::SetDecimal(std::string_view saveKey, engine::Decimal value) {
    engine::PlayerPrefs::SetString(saveKey, value.ToString(engine::Culture::Current()));
}

engine::DateTime PlayerPrefsUtils::GetDateTime(std::string_view key, engine::DateTime defaultValue) {
    return GetStringAsValue<engine::DateTime>(key, defaultValue, [](std::string_view text, engine::DateTime& v) {
        // Empty text is rejected before parsing, so the default does not depend on how the parser
        // treats it.
        return !text.empty() && engine::DateTime::TryParse(text, v, engine::Culture::Current());
    });
}

void PlayerPrefsUtils::SetDateTime(std::string_view key, engine::DateTime value) {
    engine::PlayerPrefs::SetString(key, value.ToString("G", engine::Culture::Current()));
}

void PlayerPrefsUtils::SetDate(std::string_view key, engine::DateTime value) {
    // The time of day is not stored, so GetDateTime can recover only the date.
    engine::PlayerPrefs::SetString(key, value.ToString("d", engine::Culture::Current()));
}

}  // namespace TrelkEngine
