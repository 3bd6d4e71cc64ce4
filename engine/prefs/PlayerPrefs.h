#pragma once
// The persistent preference store: int, float and string values under text keys.
//
// File: <persistent data path>/prefs.json, one JSON object whose members keep
// the order keys were first set in, each {"type": "int"|"float"|"string",
// "value": ...}. Floats that JSON cannot hold (NaN, infinities) are stored as
// the texts "NaN", "Infinity", "-Infinity".
//
// Durability: Save writes prefs.json.tmp, flushes it, keeps the file it
// replaces as prefs.json.bak, and renames the new file into place, so a crash
// never leaves a half-written store. A store file that does not parse is moved
// aside as prefs.json.corrupt-<UTC timestamp>, an error is logged, and the
// store goes on from prefs.json.bak when that parses, else empty.
//
// The file is read lazily on first use. Reading a key with a getter of another
// type gives the caller's default, as a missing key does.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // False (value untouched) when the key is missing or holds no text.
    static bool TryGetString(std::string_view key, std::string& value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store when it changed since the last save (or its file is
    // missing). False, with an error logged, when the file could not be written.
    static bool Save();

    // The text Save would write now (for tools and benchmarks).
    static std::string FileText();
    // Keys in store order (for tools and tests).
    static std::vector<std::string> Keys();
    // The store file and its companions.
    static std::string FilePath();
    static std::string BackupPath();

    // Drops the in-memory store without saving; the next use reads the file again.
    static void ResetForTests();
};

}  // namespace engine
