#pragma once
// One measured frame of the engine world, for benchmarks that report
// allocations per steady frame.
#include <cstdint>

#include "engine/loop/World.h"
#include "support/AllocCounter.h"

namespace bench {

// Steps the world once and returns the heap allocations that frame made.
inline std::uint64_t StepWorldCountingAllocations() {
    return AllocationsDuring([] { engine::World::Get().Step(); });
}

}  // namespace bench
