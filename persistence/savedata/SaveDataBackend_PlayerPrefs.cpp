/*
 * Maps the typed save-data calls onto the preference store and keeps no state of its own. Ints,
 * floats and strings go straight to PlayerPrefs, bools travel as ints, and 64-bit integers and
 * doubles go through PlayerPrefsUtils. Each getter must use the same route as its setter, or
 * stored values would not be found again.
 */
#include "persistence/savedata/SaveDataBackend_PlayerPrefs.h"

#include "core/prefs/PlayerPrefsUtils.h"
#include "engine/prefs/PlayerPrefs.h"

namespace TrelkEngine {

using engine::PlayerPrefs;

bool SaveDataBackend_PlayerPrefs::HasKey(std::string_view key) { return PlayerPrefs::HasKey(key); }

bool SaveDataBackend_PlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    // The default takes the same 1 or 0 form as stored values, so an absent key with default true
    // gives 1 and reads as true. A stored 2 would read as true as well.
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) != 0;
}
std::int32_t SaveDataBackend_PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue);
}
std::int64_t SaveDataBackend_PlayerPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    return PlayerPrefsUtils::GetLong(key, defaultValue);
}
std::uint64_t SaveDataBackend_PlayerPrefs::GetULong(std::string_view key, std::uint64_t defaultValue) {
    return PlayerPrefsUtils::GetULong(key, defaultValue);
}
float SaveDataBackend_PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return PlayerPrefs::GetFloat(key, defaultValue);
}
double SaveDataBackend_PlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    return PlayerPrefsUtils::GetDouble(key, defaultValue);
}
std::optional<std::string> SaveDataBackend_PlayerPrefs::GetString(std::string_view key,
                                                                  std::optional<std::string_view> defaultValue) {
    std::string text;
    // TryGetString tells an absent key from a stored empty text: the empty text is returned as it
    // is, and the default applies just when the call fails. A null default then stays nullopt and
    // does not become an empty string.
    if (PlayerPrefs::TryGetString(key, text)) return text;
    if (!defaultValue) return std::nullopt;
    return std::string(*defaultValue);
}

void SaveDataBackend_PlayerPrefs::SetBool(std::string_view key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }
void SaveDataBackend_PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { PlayerPrefs::SetInt(key, value); }
void SaveDataBackend_PlayerPrefs::SetLong(std::string_view key, std::int64_t value) {
    PlayerPrefsUtils::SetLong(key, value);
}
void SaveDataBackend_PlayerPrefs::SetULong(std::string_view key, std::uint64_t value) {
    PlayerPrefsUtils::SetULong(key, value);
}
void SaveDataBackend_PlayerPrefs::SetFloat(std::string_view key, float value) { PlayerPrefs::SetFloat(key, value); }
void SaveDataBackend_PlayerPrefs::SetDouble(std::string_view key, double value) {
    PlayerPrefsUtils::SetDouble(key, value);
}
void SaveDataBackend_PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(key, value);
}
void SaveDataBackend_PlayerPrefs::DeleteKey(std::string_view key) { PlayerPrefs::DeleteKey(key); }
// Takes no key, so it saves the preference store as a whole; the store's own result tells the
// caller whether to try again.
bool SaveDataBackend_PlayerPrefs::Save() { return PlayerPrefs::Save(); }

}  // namespace TrelkEngine
