// 1,000 live tweens ticking: time per tween per frame and heap allocations
// per steady frame (the target is zero: records are pooled).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/tween/Tweens.h"
#include "support/AllocCounter.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

void SetUpTweens(std::vector<float>& values, int sequences) {
    engine::TweenManager::ResetForTests();
    engine::TweenManager::Reserve(kTweens * 2);
    values.assign(kTweens, 0.0f);
    const engine::Ease eases[] = {engine::Ease::Linear, engine::Ease::OutQuad, engine::Ease::InOutQuad,
                                  engine::Ease::InQuint, engine::Ease::OutBack};
    int made = 0;
    // Some sequences of two children each, the rest plain tweens; all loop for ever.
    for (int s = 0; s < sequences && made + 2 <= kTweens; ++s) {
        float* a = &values[made++];
        float* b = &values[made++];
        engine::Sequence seq = engine::Tweens::Sequence();
        seq.Append(engine::Tweens::To([a] { return *a; }, [a](float v) { *a = v; }, 1.0f, 0.5f))
            .Join(engine::Tweens::To([b] { return *b; }, [b](float v) { *b = v; }, 1.0f, 0.75f));
        seq.SetLoops(-1);
    }
    for (int i = 0; made < kTweens; ++i) {
        float* v = &values[made++];
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * static_cast<float>(i))
            .SetEase(eases[i % 5])
            .SetLoops(-1, i % 2 ? engine::LoopType::Yoyo : engine::LoopType::Restart)
            .SetUpdate(i % 3 == 0);
    }
    engine::TweenManager::Update(kFrame, kFrame);  // warm: every tween has started
}

void TickTweens(benchmark::State& state) {
    std::vector<float> values;
    SetUpTweens(values, static_cast<int>(state.range(0)));
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        engine::TweenManager::Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    const std::uint64_t allocs = bench::AllocationCount() - before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_tween"] = benchmark::Counter(
        frames * kTweens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
    state.counters["live_tweens"] = kTweens;
    engine::TweenManager::ResetForTests();
}

}  // namespace

// Argument: how many of the 1,000 tweens sit in two-child sequences (as pairs).
BENCHMARK(TickTweens)->Arg(0)->Arg(250)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
