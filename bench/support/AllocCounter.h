#pragma once
// Counts heap allocations made by the whole program, so benchmarks can print
// allocations per iteration of a steady loop.
#include <cstdint>

namespace bench {
std::uint64_t AllocationCount();
}
