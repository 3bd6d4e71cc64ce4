#pragma once
// The engine fixture: a fresh headless world per test, stepped in whole frames
// with a fixed frame time, so game time, real time and the physics step are
// all deterministic. Every registered static is reset before and after.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/World.h"

namespace testing_support {

struct LogLine {
    std::string message;
    std::string stackTrace;
    engine::LogType type;
};

class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    // Runs `frames` whole frames.
    void Step(int frames = 1);
    // Runs frames until `seconds` of game time have passed (rounded up to whole frames).
    void StepSeconds(double seconds);
    void SetFrameTime(double dt);
    // Ends the program as kelvo does (quit and destroy callbacks, then the
    // store is saved), resets every static, and starts a fresh world on the
    // same data folder, as the next launch would. Hooks are registered anew by
    // the caller, then run with engine::StartupHooks::RunBeforeFirstScene.
    void Relaunch();
    // Moves the real-time clock on within the current frame (Time::realtimeNow).
    void AdvanceRealTime(double seconds);

    // Captured log lines since SetUp (or the last ClearLogs).
    const std::vector<LogLine>& logs() const { return logs_; }
    void ClearLogs() { logs_.clear(); }
    bool HasLog(engine::LogType type, const std::string& exact) const;
    bool HasLogContaining(engine::LogType type, const std::string& part) const;
    int CountLogs(engine::LogType type) const;
    // The test's own persistent data folder (removed after the test).
    const std::string& dataDir() const { return dataDir_; }
    // Argument vectors handed to the desktop opener: a recording launcher
    // stands in for it, so no test can start a browser.
    const std::vector<std::vector<std::string>>& launched() const { return launched_; }

private:
    void StartWorld();

    std::vector<LogLine> logs_;
    engine::FixedFrameClock* clock_ = nullptr;
    double frameTime_ = kFrame;
    std::string dataDir_;
    std::vector<std::vector<std::string>> launched_;
};

}  // namespace testing_support
