#pragma once
// Helpers for the persistence tests: what the preference file holds after a
// save, read back from disk as a program reading it later would.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "engine/prefs/PlayerPrefs.h"

namespace persistence_test {

// The prefs.json document (an empty object when there is no file).
inline nlohmann::json ReadPrefsFile() {
    std::ifstream in(engine::PlayerPrefs::FilePath());
    if (!in) return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Saves the store, then reads one member back from the file: {"type", "value"} or null.
inline nlohmann::json SavedEntry(const std::string& key) {
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    const nlohmann::json doc = ReadPrefsFile();
    return doc.contains(key) ? doc.at(key) : nlohmann::json();
}

// The saved text under key, or nullopt when the file holds no text there.
inline std::optional<std::string> SavedText(const std::string& key) {
    const nlohmann::json entry = SavedEntry(key);
    if (!entry.is_object() || entry.at("type") != "string") return std::nullopt;
    return entry.at("value").get<std::string>();
}

}  // namespace persistence_test
