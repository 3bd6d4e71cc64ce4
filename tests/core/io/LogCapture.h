/*
 * While an instance lives, log messages are gathered in memory instead of reaching the console,
 * and its queries filter them by type. The constructor saves the console setting and subscribes;
 * the destructor undoes both, so the capture lasts exactly one scope.
 */
#pragma once
// Collects engine log lines during a test and keeps the console quiet.

#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace TrelkEngine::testing {

struct LoggedLine {
    std::string message;
    engine::LogType type;
};

class LogCapture {
public:
    // The old setting is read in the initialiser list, before the body overwrites it; read later,
    // it would be false each time.
    LogCapture() : wasConsole_(engine::Log::ConsoleEnabled()) {
        engine::Log::SetConsoleEnabled(false);
        handle_ = engine::Log::MessageReceived().Add(
            [this](const std::string& msg, const std::string&, engine::LogType type) { lines.push_back({msg, type}); });
    }
    ~LogCapture() {
        engine::Log::MessageReceived().Remove(handle_);
        engine::Log::SetConsoleEnabled(wasConsole_);
    }
    // The registered callback holds this object's address, so a copy would share the handle
    // without receiving messages.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(engine::LogType type) const {
        int n = 0;
        for (const auto& l : lines)
            if (l.type == type) ++n;
        return n;
    }
    std::vector<std::string> Messages(engine::LogType type) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.type == type) out.push_back(l.message);
        return out;
    }
    std::vector<std::string> Errors() const { return Messages(engine::LogType::Error); }
    std::vector<std::string> Warnings() const { return Messages(engine::LogType::Warning); }
    void Clear() { lines.clear(); }

    std::vector<LoggedLine> lines;

private:
    bool wasConsole_;
    engine::EventHandle handle_ = 0;
};

}  // namespace TrelkEngine::testing
