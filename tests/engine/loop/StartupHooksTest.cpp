// Before-first-scene hooks: fixed order, each run once, a throwing hook does
// not stop the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/StartupHooks.h"
#include "tests/support/EngineFixture.h"

namespace StartupHooks = engine::StartupHooks;

namespace {

class StartupHooksTest : public testing_support::EngineFixture {};

// "save" is registered second but runs first because kSaveData sorts before kTimers; the two timer
// hooks share an order and keep their registration sequence. The second run adds nothing.
TEST_F(StartupHooksTest, HooksRunByOrderThenRegistrationAndOnlyOnce) {
    std::vector<std::string> ran;
    StartupHooks::Register(StartupHooks::kTimers, "timers", [&] { ran.push_back("timers"); });
    StartupHooks::Register(StartupHooks::kSaveData, "save", [&] { ran.push_back("save"); });
    StartupHooks::Register(StartupHooks::kTimers, "timers2", [&] { ran.push_back("timers2"); });
    StartupHooks::RunBeforeFirstScene();
    StartupHooks::RunBeforeFirstScene();
    EXPECT_EQ(ran, (std::vector<std::string>{"save", "timers", "timers2"}));
    // Works because each hook records the same text it was registered under.
    EXPECT_EQ(StartupHooks::RunNames(), ran);
}

// "late" is registered while the hooks are already running and is still picked up in the same run,
// in its sorted place after the timers hook.
TEST_F(StartupHooksTest, AHookMayRegisterAnotherAndAThrowDoesNotStopTheRest) {
    std::vector<std::string> ran;
    StartupHooks::Register(StartupHooks::kSaveData, "first", [&] {
        ran.push_back("first");
        StartupHooks::Register(StartupHooks::kDeveloperTools, "late", [&] { ran.push_back("late"); });
        // Thrown after the registration, so the test also shows that work done before the throw is
        // kept. The exception ends up in the log.
        throw std::runtime_error("boom");
    });
    StartupHooks::Register(StartupHooks::kTimers, "second", [&] { ran.push_back("second"); });
    StartupHooks::RunBeforeFirstScene();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "late"}));
    EXPECT_TRUE(HasLog(engine::LogType::Exception, "[StartupHooks] Exception: boom"));
}

}  // namespace
