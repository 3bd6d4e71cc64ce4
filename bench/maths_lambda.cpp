// Half-life smoothing (MathHelper::LambdaApproach): nanoseconds per call and
// allocations per call, for the float, vector and quaternion forms.
#include <benchmark/benchmark.h>

#include "core/maths/MathHelperScalar.h"
#include "support/AllocCounter.h"

namespace MH = TrelkEngine::MathHelper;

namespace {
// Runs one smoothing step per iteration and reports allocations per call; the three benchmarks
// differ in the value type their lambda smooths. The lambdas capture the current value by
// reference, so each call continues from the result of the one before.
template <typename F>
void Run(benchmark::State& state, F&& step) {
    std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) step();
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_LambdaApproachFloat(benchmark::State& state) {
    float v = 0.0f, target = 10.0f;
    Run(state, [&] {
        v = MH::LambdaApproach(v, target, 0.25f, 1.0f / 60.0f);
        // Keeps the target until v passes 9.9 in size, then flips its sign: at v = 9.95 a target
        // of 10 becomes -10. Without the flip v would settle and the later calls would have
        // nothing to smooth.
        target = -target * (v > 9.9f || v < -9.9f ? 1.0f : -1.0f);
        benchmark::DoNotOptimize(v);
    });
}
BENCHMARK(BM_LambdaApproachFloat);

void BM_LambdaApproachVector3(benchmark::State& state) {
    engine::Vector3 v, target{1, 2, 3};
    Run(state, [&] {
        // The target is fixed here, so v closes in on it and later calls work on a nearly settled
        // value.
        v = MH::LambdaApproach(v, target, 0.25f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(v);
    });
}
BENCHMARK(BM_LambdaApproachVector3);

void BM_LambdaApproachQuaternion(benchmark::State& state) {
    engine::Quaternion q = engine::Quaternion::identity();
    const engine::Quaternion target = engine::Quaternion::Euler(10, 80, 30);
    Run(state, [&] {
        q = MH::LambdaApproach(q, target, 0.25f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(q);
    });
}
BENCHMARK(BM_LambdaApproachQuaternion);
}  // namespace

BENCHMARK_MAIN();
