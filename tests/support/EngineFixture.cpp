/*
 * Gives each test its own engine world and data folder and removes both afterwards. SetUp chooses
 * the folder and StartWorld builds the world on it; Relaunch goes through StartWorld again with
 * the folder kept, so saved data survives. The stepping helpers all rely on the clock that
 * StartWorld creates.
 */
#include "tests/support/EngineFixture.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include <filesystem>

#include "engine/loop/StartupHooks.h"
#include "engine/loop/Statics.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"

namespace testing_support {

void EngineFixture::SetUp() {
    // A private data folder per test, so nothing reaches the user's own.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir_ = (std::filesystem::temp_directory_path() /
                ("kelvo-test-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "." + info->name()))
                   .string();
    // Clears what an earlier run with the same process id and test name may have left.
    std::filesystem::remove_all(dataDir_);
    StartWorld();
}

void EngineFixture::StartWorld() {
    // A network clock in a test never leaves the machine: nothing answers on this port.
    ::setenv("KELVO_TIME_SERVER", "http://127.0.0.1:9/", 1);
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::Log::MessageReceived().Add([this](const std::string& m, const std::string& st, engine::LogType t) {
        logs_.push_back(LogLine{m, st, t});
    });
    engine::Application::InitPaths(dataDir_);
    engine::Application::SetLauncherForTests([this](const std::vector<std::string>& argv) {
        launched_.push_back(argv);
        return true;
    });
    auto clock = std::make_unique<engine::FixedFrameClock>(frameTime_);
    // The pointer is taken before ownership moves to the world, and serves only while the world
    // keeps that clock. Relaunch replaces it by coming through here again.
    clock_ = clock.get();
    engine::World::Get().Init(std::move(clock));
    engine::StartupHooks::RunBeforeFirstScene();
}

void EngineFixture::Relaunch() {
    engine::World::Get().Shutdown();
    // Saved after the shutdown, so that preferences written by quit callbacks are included, and
    // before StartWorld resets the statics. Captured logs and launches are not cleared.
    engine::PlayerPrefs::Save();
    StartWorld();
}

void EngineFixture::TearDown() {
    engine::Statics::ResetAll();
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the teardown.
    std::filesystem::remove_all(dataDir_, ec);
    engine::Log::SetConsoleEnabled(true);
}

void EngineFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Step();
}

void EngineFixture::StepSeconds(double seconds) {
    // The small margin stops rounding noise from adding a frame: a quotient of 6.0000000000001
    // gives 6 frames, while 6.6 still gives 7.
    const int frames = static_cast<int>(std::ceil(seconds / frameTime_ - 1e-9));
    Step(frames);
}

void EngineFixture::SetFrameTime(double dt) {
    // Kept here as well as in the clock, because StepSeconds divides by it and Relaunch builds the
    // next clock from it.
    frameTime_ = dt;
    clock_->SetDelta(dt);
}

void EngineFixture::AdvanceRealTime(double seconds) { clock_->Advance(seconds); }

bool EngineFixture::HasLog(engine::LogType type, const std::string& exact) const {
    for (const auto& l : logs_)
        if (l.type == type && l.message == exact) return true;
    return false;
}

bool EngineFixture::HasLogContaining(engine::LogType type, const std::string& part) const {
    for (const auto& l : logs_)
        if (l.type == type && l.message.find(part) != std::string::npos) return true;
    return false;
}

int EngineFixture::CountLogs(engine::LogType type) const {
    int n = 0;
    for (const auto& l : logs_) n += l.type == type;
    return n;
}

}  // namespace testing_support
