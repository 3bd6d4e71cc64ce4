#pragma once
// Collects engine log lines for the lifetime of a test and keeps the console quiet.
#include <string>
#include <vector>

#include "engine/log/Log.h"

struct LogCapture {
    struct Line {
        std::string message;
        engine::LogType type;
    };
    std::vector<Line> lines;
    engine::EventHandle handle;

    LogCapture() {
        engine::Log::SetConsoleEnabled(false);
        handle = engine::Log::MessageReceived().Add(
            [this](const std::string& m, const std::string&, engine::LogType t) { lines.push_back({m, t}); });
    }
    ~LogCapture() {
        engine::Log::MessageReceived().Remove(handle);
        engine::Log::SetConsoleEnabled(true);
    }
    int Count(engine::LogType type) const {
        int n = 0;
        for (const Line& l : lines) n += l.type == type ? 1 : 0;
        return n;
    }
};
