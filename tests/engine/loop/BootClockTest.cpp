// The boot-time clock: real elapsed time in 100 ns ticks, and replaceable.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/loop/BootClock.h"
#include "engine/text/DateTime.h"
#include "tests/support/EngineFixture.h"

namespace {

class BootClockTest : public testing_support::EngineFixture {};

TEST_F(BootClockTest, CountsRealTimeInTicksWhateverTheDeviceClockSays) {
    // Freezes the device clock. If NowTicks read it, the elapsed time below would be 0.
    engine::DateTime::SetClockForTests([] { return engine::DateTime(2001, 1, 1).Ticks(); });
    const std::int64_t before = engine::BootClock::NowTicks();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::int64_t elapsed = engine::BootClock::NowTicks() - before;
    // A sleep may last longer than asked but not shorter, so 200,000 ticks is a firm lower bound.
    EXPECT_GE(elapsed, 20 * 10'000);      // 20 ms
    EXPECT_LT(elapsed, 5'000 * 10'000);   // well under 5 s: ticks, not nanoseconds
}

TEST_F(BootClockTest, ATestClockReplacesItUntilTheReset) {
    engine::BootClock::SetClockForTests([] { return std::int64_t{42}; });
    EXPECT_EQ(engine::BootClock::NowTicks(), 42);
    // Passing nullptr brings the real clock back. 42 ticks are 4.2 microseconds, which any running
    // system has long passed.
    engine::BootClock::SetClockForTests(nullptr);
    EXPECT_GT(engine::BootClock::NowTicks(), 42);
}

}  // namespace
