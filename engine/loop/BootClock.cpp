#include "engine/loop/BootClock.h"

#include <time.h>

#include "engine/loop/Statics.h"

namespace engine {

namespace {

BootClock::Clock& Injected() {
    static BootClock::Clock clock;
    KELVO_REGISTER_STATIC_RESET("BootClock.clock", [] { clock = nullptr; });
    return clock;
}

std::int64_t RealTicks() {
    timespec ts{};
    // CLOCK_BOOTTIME keeps counting through suspend; fall back to the monotonic clock where it is missing.
    if (::clock_gettime(CLOCK_BOOTTIME, &ts) != 0) ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 10'000'000 + ts.tv_nsec / 100;
}

}  // namespace

std::int64_t BootClock::NowTicks() {
    const Clock& clock = Injected();
    return clock ? clock() : RealTicks();
}

void BootClock::SetClockForTests(Clock clock) { Injected() = std::move(clock); }

}  // namespace engine
