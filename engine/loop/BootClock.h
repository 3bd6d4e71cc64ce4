#pragma once
// A clock that only moves forward with real time, also while the device
// sleeps, and that changing the device's date and time does not move
// (CLOCK_BOOTTIME). Measure elapsed real time with it, never with the wall
// clock. Tests inject their own.
//
//   const int64_t start = engine::BootClock::NowTicks();
//   ...
//   engine::TimeSpan elapsed = engine::TimeSpan::FromTicks(engine::BootClock::NowTicks() - start);

#include <cstdint>
#include <functional>

namespace engine {

class BootClock {
public:
    // 100 ns ticks since an arbitrary start (the machine's boot).
    static std::int64_t NowTicks();

    using Clock = std::function<std::int64_t()>;
    // Replaces the clock until the statics are reset; null restores the real one.
    static void SetClockForTests(Clock clock);
};

}  // namespace engine
