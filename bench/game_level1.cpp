// A headless frame of "Level1" during play: physics, game logic, UI and the null
// renderer, with a finger dragging the torso along. Microseconds (median and
// 99th percentile) and allocations per frame (malloc and its kin counted), printed;
// then the same frame with the developer shapes (F2) showing: every trigger's
// links, the volumes' boxes and the arms' reach drawn through DebugDraw.
// scripts/level1-matrix-share runs this under callgrind and prints the steady
// frames' share of instructions in matrix maths.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "content/Content.h"
#include "engine/backend/HeadlessBackend.h"
#include "content/level1/DeveloperShapes.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/StartupHooks.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/scene/SceneManager.h"
#include "shell/scenes/DefaultSceneLoader.h"
#include "support/WorldFrame.h"

namespace {

// Boots the front end as the program does, loads Level1 the way the Play button does, and puts a finger down.
void StartPlaying(engine::HeadlessBackend& backend) {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    content::RegisterAll();
    engine::BackendConfig cfg;
    backend.Init(cfg);
    engine::World::Get().Init(backend.MakeClock());
    // As kelvo does: the screen facade and the other framework objects come from these hooks.
    engine::StartupHooks::RunBeforeFirstScene();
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

BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void ShowDeveloperShapes() {
    engine::Input::QueueKey(content::DeveloperShapes::KEY, true);
    engine::World::Get().Step();
    engine::Input::QueueKey(content::DeveloperShapes::KEY, false);
    for (int i = 0; i < 60; ++i) engine::World::Get().Step();  // warm: the line list sized
}

// The first frames of play hold one-off events (the arm takes hold of a piece, a
// popup shows its text, tweens end): they make what they need then, and their
// allocations are printed apart. The printed figure is the steady frames after them,
// every frame timed and its allocations counted.
constexpr int kEventFrames = 300;

// One steady frame, out of line: scripts/level1-matrix-share has callgrind count
// only inside it.
[[gnu::noinline]] std::uint64_t StepSteadyFrame() { return bench::StepWorldCountingAllocations(); }

void PrintSteadyFrames(int frames, bool developerShapes) {
    engine::HeadlessBackend backend;
    StartPlaying(backend);
    if (developerShapes) ShowDeveloperShapes();
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(frames));
    std::uint64_t eventAllocs = 0, allocs = 0;
    for (int i = 1; i <= kEventFrames + frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        // Only the plain run's steady frames go through StepSteadyFrame (the matrix-share count).
        const bool counted = i > kEventFrames && !developerShapes;
        const std::uint64_t n = counted ? StepSteadyFrame() : bench::StepWorldCountingAllocations();
        const double t = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        if (i <= kEventFrames) {
            eventAllocs += n;
        } else {
            allocs += n;
            us.push_back(t);
        }
        if (i % 600 == 0) engine::Input::QueueTouch(0, engine::TouchPhase::Moved, engine::Vector2{700.0f, 360.0f});
    }
    std::sort(us.begin(), us.end());
    const double median = us[us.size() / 2];
    const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    std::printf("Level1 headless play frame%s (%d steady frames): median %.1f us, p99 %.1f us; %.4f allocations per "
                "frame, %llu in all (target 0)\n",
                developerShapes ? " with the F2 shapes" : "", frames, median, p99, static_cast<double>(allocs) / frames,
                static_cast<unsigned long long>(allocs));
    std::printf("Level1 first %d frames of play (a grab, a popup, tweens ending): %llu allocations\n", kEventFrames,
                static_cast<unsigned long long>(eventAllocs));
    backend.Shutdown();
    engine::Statics::ResetAll();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSteadyFrames(3000, false);
    PrintSteadyFrames(3000, true);
    return 0;
}
