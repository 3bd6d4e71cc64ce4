// AutoEvent raised with 10 persistent listeners (and an empty one-shot list):
// nanoseconds per raise and heap allocations per raise, beside the baseline of
// a bare engine::Event holding the same 10 listeners, raised directly.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/generic/AutoEvent.h"
#include "support/AllocCounter.h"

namespace {

constexpr int kListeners = 10;

template <typename Event>
void Subscribe(Event& event, std::int64_t& sum) {
    for (int i = 0; i < kListeners; ++i) event.Add([&sum, i](int v) { sum += v + i; });
}

void Count(benchmark::State& state, std::uint64_t allocations) {
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_AutoEventRaise10(benchmark::State& state) {
    TrelkEngine::AutoEvent<int> event;
    std::int64_t sum = 0;
    Subscribe(event._pOnEvent(), sum);
    event.OnEvent(0);  // warm-up
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        event.OnEvent(1);
        benchmark::DoNotOptimize(sum);
    }
    Count(state, bench::AllocationCount() - before);
}
BENCHMARK(BM_AutoEventRaise10);

void BM_BaselineEngineEventInvoke10(benchmark::State& state) {
    engine::Event<int> event;
    std::int64_t sum = 0;
    Subscribe(event, sum);
    event.Invoke(0);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        event.Invoke(1);
        benchmark::DoNotOptimize(sum);
    }
    Count(state, bench::AllocationCount() - before);
}
BENCHMARK(BM_BaselineEngineEventInvoke10);

}  // namespace

BENCHMARK_MAIN();
