#pragma once
// Counts heap allocations made by the whole program (operator new, malloc, calloc,
// realloc and the aligned allocators, from any library), so benchmarks can print
// allocations per iteration of a steady loop.
#include <cstdint>

namespace bench {
std::uint64_t AllocationCount();

// Runs f and returns the heap allocations it made.
template <typename F>
std::uint64_t AllocationsDuring(F&& f) {
    const std::uint64_t before = AllocationCount();
    f();
    return AllocationCount() - before;
}
}  // namespace bench
