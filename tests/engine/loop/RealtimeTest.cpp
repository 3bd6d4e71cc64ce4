// The real-time read that moves within a frame (Time::realtimeNow) beside the
// frame-start reading (Time::realtimeSinceStartup): the fixed clock moves only
// when a test advances it; the window's clock is the monotonic one.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/backend/SdlBackend.h"
#include "engine/loop/Statics.h"
#include "engine/loop/Time.h"
#include "engine/loop/World.h"
#include "tests/support/EngineFixture.h"

using engine::Time;

namespace {

class RealtimeTest : public testing_support::EngineFixture {};

TEST_F(RealtimeTest, TheFixedClockStandsStillWithinAFrameUntilAdvanced) {
    Step(3);
    const double start = Time::realtimeSinceStartupAsDouble();
    EXPECT_DOUBLE_EQ(Time::realtimeNow(), start);
    AdvanceRealTime(0.004);
    EXPECT_DOUBLE_EQ(Time::realtimeNow(), start + 0.004);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), start);  // the frame's start holds
    AdvanceRealTime(0.001);
    EXPECT_DOUBLE_EQ(Time::realtimeNow(), start + 0.005);

    // The next frame begins one frame time after the last: what was advanced
    // inside a frame is not carried over.
    Step();
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), start + kFrame);
    EXPECT_DOUBLE_EQ(Time::realtimeNow(), start + kFrame);
}

TEST(RealtimeWindowClockTest, TheWindowClockMovesWithinAFrame) {
    engine::Statics::ResetAll();
    engine::SdlBackend backend;  // the clock needs no window
    engine::World::Get().Init(backend.MakeClock());
    engine::World::Get().Step();
    const double frameStart = Time::realtimeSinceStartupAsDouble();
    const double a = Time::realtimeNow();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const double b = Time::realtimeNow();
    EXPECT_GE(a, frameStart);
    EXPECT_GE(b - a, 0.004);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), frameStart);
    engine::World::Get().Step();
    EXPECT_GE(Time::realtimeSinceStartupAsDouble(), b - 1e-9);  // never runs backwards
    engine::World::Get().Shutdown();
    engine::Statics::ResetAll();
}

}  // namespace
