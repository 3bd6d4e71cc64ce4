// A headless frame of "Level1" during play: physics, game logic, UI and the null
// renderer, with a finger dragging the torso along. Microseconds and allocations
// per frame, printed.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/Content.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/scene/SceneManager.h"
#include "shell/scenes/DefaultSceneLoader.h"
#include "support/WorldFrame.h"

namespace {

// Boots the front end, loads Level1 the way the Play button does, and puts a finger down.
void StartPlaying(engine::HeadlessBackend& backend) {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    content::RegisterAll();
    engine::BackendConfig cfg;
    backend.Init(cfg);
    engine::World::Get().Init(backend.MakeClock());
    engine::SceneManager::LoadSceneNow(content::FirstSceneName());
    for (int i = 0; i < 30; ++i) engine::World::Get().Step();
    TrelkEngine::DefaultSceneLoader::LoadLevel("Level1");
    for (int i = 0; i < 30; ++i) engine::World::Get().Step();
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, engine::Vector2{640.0f, 360.0f});
    engine::World::Get().Step();
    engine::Input::QueueTouch(0, engine::TouchPhase::Moved, engine::Vector2{700.0f, 365.0f});
    for (int i = 0; i < 60; ++i) engine::World::Get().Step();  // warm: pools and buffers sized
}

void BM_Level1Frame(benchmark::State& state) {
    engine::HeadlessBackend backend;
    StartPlaying(backend);
    std::uint64_t allocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        allocs += bench::StepWorldCountingAllocations();
        ++frames;
        // Keep the finger on the screen, held still, so the controls keep steering.
        if (frames % 600 == 0) engine::Input::QueueTouch(0, engine::TouchPhase::Moved, engine::Vector2{700.0f, 360.0f});
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    backend.Shutdown();
    engine::Statics::ResetAll();
}

}  // namespace

BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK_MAIN();
