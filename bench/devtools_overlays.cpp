// The on-screen overlays: a whole frame with the frame-rate readout drawn by
// the GUI, beside the same frame without it (allocations per frame, target 0).
#include <benchmark/benchmark.h>

#include <memory>

#include "devtools/overlays/DebugFPSDisplay.h"
#include "engine/gui/GuiSystem.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "support/AllocCounter.h"

namespace {

void StartWorld(bool withReadout) {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
    engine::Screen::SetSize(1280, 720);
    engine::RenderSystem::Install(std::make_unique<engine::NullRenderDevice>());
    engine::GuiSystem::Install();
    if (withReadout) engine::GameObject::Create("Fps")->AddComponent<TrelkEngine::DebugFPSDisplay>();
    for (int i = 0; i < 60; ++i) engine::World::Get().Step();  // past the first period: the text exists
}

void Frames(benchmark::State& state, bool withReadout) {
    StartWorld(withReadout);
    std::uint64_t allocs = 0;
    for (auto _ : state) allocs += bench::AllocationsDuring([] { engine::World::Get().Step(); });
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    engine::Statics::ResetAll();
}

void BM_FrameWithFpsReadout(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_FrameWithFpsReadout);

void BM_FrameWithoutReadout(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_FrameWithoutReadout);

}  // namespace

BENCHMARK_MAIN();
