// MathHelper::SimEqSolver on 2x3 and 6x7 systems: nanoseconds per solve and
// allocations per solve once the solver has the matrix's size.
#include <benchmark/benchmark.h>

#include "core/maths/MathHelperGeometry.h"
#include "core/maths/SimEqSolver.h"
#include "support/AllocCounter.h"

namespace MH = TrelkEngine::MathHelper;

namespace {
// A diagonally dominant system with a known solution.
MH::FloatMatrix MakeSystem(int n) {
    // One row per equation; the extra last column holds the right-hand side.
    MH::FloatMatrix m(n, n + 1);
    for (int r = 0; r < n; ++r) {
        float rhs = 0.0f;
        for (int c = 0; c < n; ++c) {
            // The diagonal is at least 10 and the other entries at most 0.5, so no row has a weak
            // pivot.
            float v = r == c ? 10.0f + r : 1.0f / (1.0f + r + c);
            m(r, c) = v;
            // Summing with unknowns 1, 2, ..., n fixes the solution. For n = 2 the rows are 10,
            // 0.5, 11 and 0.5, 11, 22.5, solved by 1 and 2.
            rhs += v * static_cast<float>(c + 1);
        }
        m(r, n) = rhs;
    }
    return m;
}

void BM_Solve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MH::FloatMatrix m = MakeSystem(n);
    MH::SimEqSolver solver(n);
    benchmark::DoNotOptimize(solver.Solve(m));  // sizes the solver
    // Read after the first solve, so the allocations that size the solver stay out of the count.
    std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        const std::vector<float>* s = solver.Solve(m);
        benchmark::DoNotOptimize(s);
    }
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.SetLabel(std::to_string(n) + "x" + std::to_string(n + 1));
}
// The argument is the number of unknowns: 2 gives the 2x3 matrix and 6 the 6x7 one.
BENCHMARK(BM_Solve)->Arg(2)->Arg(6);

void BM_ClosestPointOnLines(benchmark::State& state) {
    float ca = 0, cb = 0;
    std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        bool ok = MH::ClosestPointOnLines({0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 0.2f, 1}, ca, cb);
        benchmark::DoNotOptimize(ok);
    }
    // There is no warm-up call here, so allocations of the very first call would be counted too.
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ClosestPointOnLines);
}  // namespace

BENCHMARK_MAIN();
