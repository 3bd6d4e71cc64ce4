#pragma once
// Shared fixture of the tween tests: a clean pool and a record of log lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TweenManager::ResetForTests();
        engine::Log::SetConsoleEnabled(false);
        engine::Log::MessageReceived().Add([this](const std::string& msg, const std::string&, engine::LogType type) {
            if (type != engine::LogType::Log) problems.push_back(msg);
        });
    }
    void TearDown() override {
        engine::TweenManager::ResetForTests();
        engine::Log::ResetForTests();
        engine::Log::SetConsoleEnabled(true);
    }

    // Ticks `frames` frames of `dt` seconds on both clocks.
    static void Tick(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::TweenManager::Update(dt, dt);
    }

    // A float tween on `value` through lambdas.
    static engine::Tween FloatTo(float& value, float end, float duration) {
        return engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }

    std::vector<std::string> problems;  // warnings and errors logged
};

}  // namespace tweentest
