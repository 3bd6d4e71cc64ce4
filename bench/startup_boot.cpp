// Start-up of the boot scene until every start-up step has finished:
// frames (counter) and wall-clock milliseconds (the Time column) per start-up.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/Content.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/scene/SceneManager.h"
#include "shell/startup/InitialisationFacade.h"

namespace {

// Each iteration resets the engine's statics, starts a world on a fixed 1/60 s clock, loads the
// first scene and steps until the start-up facade reports it has finished. Reset and scene load
// are inside the timed region; content registration runs once before it.
void BM_BootToStartupFinished(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    content::RegisterAll();
    std::int64_t frames = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        engine::Statics::ResetAll();
        engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
        engine::SceneManager::LoadSceneNow(content::FirstSceneName());
        auto* facade = TrelkEngine::InitialisationFacade::_pInstance();
        int n = 0;
        // The world steps before the first check, so n is at least 1; the cap ends the loop at
        // 10000 frames.
        do {
            engine::World::Get().Step();
            ++n;
        } while (!facade->_pHasFinished() && n < 10000);
        frames += n;
        ++runs;
    }
    engine::Statics::ResetAll();
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(runs);
}

}  // namespace

BENCHMARK(BM_BootToStartupFinished)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
