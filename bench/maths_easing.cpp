// Easing::Ease over every curve: nanoseconds per call and allocations per call.
#include <benchmark/benchmark.h>

#include "core/maths/Easing.h"
#include "support/AllocCounter.h"

using TrelkEngine::Easing;

namespace {
// Calls the easing functions in a tight loop with a time that sweeps the curve and wraps around,
// so the cost is averaged over the whole range and not taken at one point. The benchmarks differ
// in what they hold fixed: this one moves to another curve on every call, the next keeps one curve
// per run, and the last measures Wave. Allocations are counted across the whole loop and divided
// by the iterations.
void BM_EaseAllCurves(benchmark::State& state) {
    std::uint64_t before = bench::AllocationCount();
    float t = 0.0f;
    int32_t type = 0;
    for (auto _ : state) {
        float v = Easing::Ease(static_cast<Easing::EaseType>(type), t, 1.0f, 0.0f, 10.0f);
        benchmark::DoNotOptimize(v);
        type = type + 1 == Easing::kEaseTypeCount ? 0 : type + 1;
        // The wrap is tested before the step, so t goes slightly past 1: 0.988, then 1.001, then
        // back to 0.
        t = t >= 1.0f ? 0.0f : t + 0.013f;
    }
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EaseAllCurves);

// One curve per run, so a slow curve shows by name.
void BM_EaseCurve(benchmark::State& state) {
    auto type = static_cast<Easing::EaseType>(state.range(0));
    std::uint64_t before = bench::AllocationCount();
    float t = 0.0f;
    for (auto _ : state) {
        float v = Easing::Ease(type, t, 1.0f, 0.0f, 10.0f);
        benchmark::DoNotOptimize(v);
        t = t >= 1.0f ? 0.0f : t + 0.013f;
    }
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
// DenseRange includes its upper end, hence the minus one.
BENCHMARK(BM_EaseCurve)->DenseRange(0, Easing::kEaseTypeCount - 1);

void BM_Wave(benchmark::State& state) {
    std::uint64_t before = bench::AllocationCount();
    float t = 0.0f;
    for (auto _ : state) {
        float v = Easing::Wave(Easing::EaseType::EaseInOutSine, t, 2.0f, 0.0f, 1.0f, 3, Easing::FadeType::InOut);
        benchmark::DoNotOptimize(v);
        // Sweeps to just past 2, the third argument above: 1.989, then 2.006, then 0.
        t = t >= 2.0f ? 0.0f : t + 0.017f;
    }
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Wave);
}  // namespace

BENCHMARK_MAIN();
