// The frame profiler: one frame of 20 sections, three deep, with split parts
// and integer values, then the dump. Prints ns per begin/end pair beside two
// bare reads of the same real-time clock (the profiler's own cost is the
// difference; target ratio under 2), and allocations per steady frame with
// the dump included (target 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "devtools/profiling/DebugProfiler.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/Time.h"
#include "engine/loop/World.h"
#include "support/AllocCounter.h"

namespace {

constexpr int kSectionsPerFrame = 20;

// The window's clock: real time that moves within the frame.
class MonotonicClock final : public engine::FrameClock {
public:
    double NextFrameDelta() override {
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double>(now - start_).count();
        start_ = now;
        return dt;
    }
    double SinceFrameStart() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

void StartWorld() {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::World::Get().Init(std::make_unique<MonotonicClock>());
    engine::World::Get().Step();
}

// Four top sections with split parts A and B; each holds two children with a leaf: 20 begins.
void ProfileFrame(TrelkEngine::DebugProfiler& p) {
    p.Reset();
    static const char* const kTops[] = {"Update", "Physics", "Animation", "Render"};
    static const char* const kChildren[] = {"First", "Second"};
    for (int t = 0; t < 4; ++t) {
        p.BeginSection(kTops[t], "A");
        p.SetInt("index", t);
        for (const char* child : kChildren) {
            p.BeginSection(child);
            p.Increment("calls");
            p.BeginSection("Leaf");
            p.EndSection();
            p.EndSection();
        }
        p.SplitSection("B");
        p.EndSection();
    }
    p.FinalizeFrame();
}

void BM_ProfilerFrame(benchmark::State& state) {
    StartWorld();
    TrelkEngine::DebugProfiler profiler(128);
    // Warm until every pooled section has served each role (the pool hands out
    // the oldest free section, so roles rotate through all 128): labels and
    // value slots sized.
    for (int i = 0; i < 64; ++i) {
        ProfileFrame(profiler);
        benchmark::DoNotOptimize(profiler.Dump().size());
    }
    std::uint64_t allocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        allocs += bench::AllocationsDuring([&] {
            ProfileFrame(profiler);
            benchmark::DoNotOptimize(profiler.Dump().size());
        });
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["pairs_per_frame"] = kSectionsPerFrame;
}
BENCHMARK(BM_ProfilerFrame);

// Baseline: the two clock reads a begin/end pair makes, nothing else.
void BM_TwoClockReads(benchmark::State& state) {
    StartWorld();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Time::realtimeNow());
        benchmark::DoNotOptimize(engine::Time::realtimeNow());
    }
}
BENCHMARK(BM_TwoClockReads);

template <typename F>
double NsPer(int runs, int itemsPerRun, F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) f();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / (static_cast<double>(runs) * itemsPerRun);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The figure the profiler is held to: a begin/end pair under twice its two clock reads.
    StartWorld();
    TrelkEngine::DebugProfiler profiler(128);
    ProfileFrame(profiler);
    constexpr int kRuns = 20000;
    const double pair = NsPer(kRuns, kSectionsPerFrame, [&] { ProfileFrame(profiler); });
    const double reads = NsPer(kRuns * kSectionsPerFrame, 1, [] {
        benchmark::DoNotOptimize(engine::Time::realtimeNow());
        benchmark::DoNotOptimize(engine::Time::realtimeNow());
    });
    engine::Log::SetConsoleEnabled(true);
    engine::Log::Info("profiler " + std::to_string(pair) + " ns per begin/end pair, two clock reads " +
                      std::to_string(reads) + " ns, ratio " + std::to_string(pair / reads));
    return 0;
}
