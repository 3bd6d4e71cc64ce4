// The asset memory report: a snapshot of 1,000 and of 10,000 live textures
// (in 100 groups), and its report text, ms and allocations per run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "devtools/reports/AssetLogger.h"
#include "support/AllocCounter.h"

namespace {

using TrelkEngine::AssetLogger;

// The caller has to hold on to the returned vector for the whole benchmark: CreateSnapshot takes
// no list and reports on live textures, and these pointers are what keeps them alive.
std::vector<std::shared_ptr<engine::Texture2D>> MakeTextures(int n) {
    std::vector<std::shared_ptr<engine::Texture2D>> out;
    for (int i = 0; i < n; ++i) {
        // Width and name repeat together, so all textures of one name have the same size: 37, 137
        // and 237 are all "texture_37" and 4 + 7 = 11 wide.
        auto t = std::make_shared<engine::Texture2D>(4 + i % 10, 4);
        t->name("texture_" + std::to_string(i % 100));
        out.push_back(std::move(t));
    }
    return out;
}

// Call it after the timed loop, with a count read just before that loop, so that building the
// textures is left out.
void Allocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_iter"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_CreateSnapshot(benchmark::State& state) {
    auto textures = MakeTextures(static_cast<int>(state.range(0)));
    const auto before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(AssetLogger::CreateSnapshot());
    Allocations(state, before);
}
BENCHMARK(BM_CreateSnapshot)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SnapshotText(benchmark::State& state) {
    auto textures = MakeTextures(static_cast<int>(state.range(0)));
    // Taken once outside the loop, so only the text is measured.
    auto snapshot = AssetLogger::CreateSnapshot();
    const auto before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(snapshot->ToString(false));
    Allocations(state, before);
}
BENCHMARK(BM_SnapshotText)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
