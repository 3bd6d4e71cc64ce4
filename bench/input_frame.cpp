// Input::BeginFrame with five fingers dragging and keys toggling: nanoseconds
// and heap allocations per frame (the steady-frame target is 0 allocations).
#include <benchmark/benchmark.h>

#include "engine/input/Input.h"
#include "support/AllocCounter.h"

namespace {

// Feeds a fixed pattern of touch, key and mouse events into the input queue, lets BeginFrame take
// them in, then reads an axis and a touch back. Input is static state, so it is reset before and
// after the run.
void BM_InputFrame(benchmark::State& state) {
    using engine::Input;
    Input::ResetForTests();
    for (int f = 0; f < 5; ++f) Input::QueueTouch(f, engine::TouchPhase::Began, {10.0f * f, 10.0f});
    // Takes in the Began touches before the loop, so the measured frames queue Moved touches
    // alone.
    Input::BeginFrame(1.0f / 60.0f);
    std::uint64_t allocs = 0;
    std::int64_t frames = 0;
    float x = 0;
    for (auto _ : state) {
        x += 1.0f;
        const auto before = bench::AllocationCount();
        for (int f = 0; f < 5; ++f) Input::QueueTouch(f, engine::TouchPhase::Moved, {10.0f * f + x, 10.0f});
        // D goes down on even frames and up on odd ones, so its state changes from frame to frame.
        Input::QueueKey(engine::KeyCode::D, (frames & 1) == 0);
        Input::QueueMouseMove({x, x});
        Input::BeginFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(Input::GetAxis("Horizontal"));
        benchmark::DoNotOptimize(Input::GetTouch(2));
        allocs += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    Input::ResetForTests();
}

}  // namespace

BENCHMARK(BM_InputFrame);
BENCHMARK_MAIN();
