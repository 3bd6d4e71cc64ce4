#pragma once
// Test helpers for the platform-facing modules: a private temporary folder
// used as the persistent data path, and a capture of engine log lines.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"

namespace kelvo_test {

struct LogLine {
    std::string message;
    engine::LogType type;
};

class LogCapture {
public:
    LogCapture() {
        handle_ = engine::Log::MessageReceived().Add(
            [this](const std::string& m, const std::string&, engine::LogType t) { lines.push_back({m, t}); });
        wasEnabled_ = engine::Log::ConsoleEnabled();
        engine::Log::SetConsoleEnabled(false);
    }
    ~LogCapture() {
        engine::Log::MessageReceived().Remove(handle_);
        engine::Log::SetConsoleEnabled(wasEnabled_);
    }
    int Count(engine::LogType type) const {
        int n = 0;
        for (const auto& l : lines) n += l.type == type ? 1 : 0;
        return n;
    }
    bool Contains(const std::string& part, engine::LogType type) const {
        for (const auto& l : lines)
            if (l.type == type && l.message.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<LogLine> lines;

private:
    engine::EventHandle handle_ = 0;
    bool wasEnabled_ = true;
};

// A fresh folder under the system temp folder, removed at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvo-test-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        if (made) path = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// Points the persistent data path at a temporary folder for one test.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::ResetForTests();
        engine::PlayerPrefs::ResetForTests();
        ASSERT_FALSE(dir.path.empty());
        ASSERT_TRUE(engine::Application::InitPaths(dir.path));
    }
    void TearDown() override {
        engine::PlayerPrefs::ResetForTests();
        engine::Application::ResetForTests();
    }
    std::string DataFile(const std::string& name) const { return dir.path + "/" + name; }

    TempDir dir;
    LogCapture log;
};

}  // namespace kelvo_test
