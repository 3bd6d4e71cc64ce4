// Frame time of the showcase scene: in a 1280x720 window (run under Xvfb with
// Mesa's software renderer: scripts/test's display, or xvfb-run), and on the
// null device with the allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "content/showcase/Showcase.h"
#include "engine/backend/SdlBackend.h"
#include "engine/gui/GuiSystem.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "support/AllocCounter.h"

namespace {

// Runs the showcase scene for whole frames, once through a real window and once with drawing sent
// to a device that needs none. Both benchmarks reset the engine, start a world on a fixed 1/60 s
// clock and put the renderer in place before the scene is loaded here. Five unmeasured frames
// follow, then the loop.
void LoadShowcase() {
    content::RegisterShowcaseScene();
    engine::SceneManager::LoadSceneNow(content::kShowcaseSceneName);
}

void BM_ShowcaseFrameWindow(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    // Checked before any engine state is touched, so a machine without a display reports a skip
    // and the other benchmark still runs.
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run -s \"-screen 0 1280x720x24\"");
        return;
    }
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
    engine::SdlBackend backend;
    engine::BackendConfig cfg;
    cfg.width = content::kShowcaseWidth;
    cfg.height = content::kShowcaseHeight;
    if (!backend.Init(cfg)) {
        state.SkipWithError("no OpenGL 3.3 window");
        return;
    }
    LoadShowcase();
    // The order of a real frame: input first, then the step that uses it, then showing the result.
    auto frame = [&] {
        backend.PollEvents();
        engine::World::Get().Step();
        backend.Present();
    };
    for (int i = 0; i < 5; ++i) frame();  // warm: uploads done, buffers sized
    // Wall time: most of a frame is the software rasteriser's threads, not this one.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The max keeps the division from being by zero if no iteration ran.
    state.counters["ms_per_frame"] = ms / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["width"] = engine::Screen::width();
    state.counters["height"] = engine::Screen::height();
    // The backend goes down while the engine's statics are still there, and before the local
    // object itself is destroyed.
    backend.Shutdown();
    engine::Statics::ResetAll();
}

void BM_ShowcaseFrameNullDevice(benchmark::State& state) {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
    // No window reports a size here, so it is set by hand to the one the windowed run asks for.
    engine::Screen::SetSize(content::kShowcaseWidth, content::kShowcaseHeight);
    engine::Screen::SetDpi(96.0f);
    engine::RenderSystem::Install(std::make_unique<engine::NullRenderDevice>());
    engine::GuiSystem::Install();
    LoadShowcase();
    for (int i = 0; i < 5; ++i) engine::World::Get().Step();
    std::uint64_t allocs = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Counts the step alone, so the benchmark loop's own work stays out of the figure.
        const auto before = bench::AllocationCount();
        engine::World::Get().Step();
        allocs += bench::AllocationCount() - before;
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const auto n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.counters["us_per_frame"] = us / n;
    engine::Statics::ResetAll();
}

}  // namespace

// Real time makes the library pick the iteration count by the wall clock. It may call the function
// several times with growing counts until two seconds are filled, and each call repeats the whole
// set-up.
BENCHMARK(BM_ShowcaseFrameWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ShowcaseFrameNullDevice)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
