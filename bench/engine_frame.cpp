// The frame loop's cost per script with an update callback, beside a plain loop
// calling OnUpdate on the same script objects in the same order; and allocations
// per steady frame.
//
// The two run alternately, pass by pass, so both see the same caches and the same
// machine load; the figure is the ratio of their medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/object/Script.h"
#include "support/WorldFrame.h"

namespace {

class Ticker : public engine::Script {
public:
    int ticks = 0;
    void OnUpdate() override { benchmark::DoNotOptimize(++ticks); }
};

// A fresh world of `count` tickers, warmed (starts done, lists compacted, buffers
// sized); returns the scripts in creation order, the order the loop calls them in.
std::vector<engine::Script*> SetUpWorld(int count) {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
    std::vector<engine::Script*> scripts;
    scripts.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) scripts.push_back(engine::GameObject::Create("t")->AddComponent<Ticker>());
    for (int i = 0; i < 3; ++i) engine::World::Get().Step();
    return scripts;
}

// The baseline: the same virtual call on the same objects, in the same order.
void PlainPass(const std::vector<engine::Script*>& scripts) {
    for (engine::Script* s : scripts) s->OnUpdate();
}

void BM_FrameLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SetUpWorld(count);
    std::uint64_t allocs = 0;
    for (auto _ : state) allocs += bench::StepWorldCountingAllocations();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["ns_per_script"] =
        benchmark::Counter(frames * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
    engine::Statics::ResetAll();
}

void BM_PlainScriptLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto scripts = SetUpWorld(count);
    for (auto _ : state) PlainPass(scripts);
    state.counters["ns_per_script"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Statics::ResetAll();
}

BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_PlainScriptLoop)->Arg(1000)->Arg(10000)->Arg(100000);

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Nanoseconds f takes per script, over `repeat` calls.
template <typename F>
double NsPerScript(int count, int repeat, F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < repeat; ++i) f();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / (static_cast<double>(repeat) * count);
}

// Alternates frames and plain passes; prints both medians, the ratio and the
// allocations of the measured frames.
void CompareAt(int count) {
    const auto scripts = SetUpWorld(count);
    const int repeat = std::max(1, 200000 / count);  // passes per sample: samples of ~0.2 to 1 ms
    constexpr int kSamples = 201;
    std::vector<double> loop, plain;
    loop.reserve(kSamples);
    plain.reserve(kSamples);
    std::uint64_t allocs = 0;
    for (int i = 0; i < kSamples; ++i) {
        const std::uint64_t before = bench::AllocationCount();
        loop.push_back(NsPerScript(count, repeat, [] { engine::World::Get().Step(); }));
        allocs += bench::AllocationCount() - before;
        plain.push_back(NsPerScript(count, repeat, [&] { PlainPass(scripts); }));
    }
    const double l = Median(loop), p = Median(plain);
    std::printf("frame loop, %6d scripts: %.3f ns/script, plain OnUpdate loop %.3f ns/script, ratio %.3f (target <= 1.10); "
                "%.2f allocations per frame (target 0)\n",
                count, l, p, l / p, static_cast<double>(allocs) / (static_cast<double>(kSamples) * repeat));
    engine::Statics::ResetAll();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int count : {1000, 10000, 100000}) CompareAt(count);
    std::fflush(stdout);
    return 0;
}
