// The on-screen overlays: a whole frame with the frame-rate readout drawn by
// the GUI and its text changing with the rate, beside the same frame without
// it (allocations per frame, target 0);
// and 100 floating labels drawn in a frame, µs per label (the frame with them
// less the same frame without, taken in turn) and allocations per label.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/devtools/DeveloperTools.h"
#include "devtools/overlays/DebugFPSDisplay.h"
#include "devtools/overlays/DebugFloatingText.h"
#include "engine/object/Script.h"
#include "engine/render/Camera.h"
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

engine::FixedFrameClock* g_clock = nullptr;

void StartWorld(bool withReadout) {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    auto clock = std::make_unique<engine::FixedFrameClock>(1.0 / 60.0);
    g_clock = clock.get();
    engine::World::Get().Init(std::move(clock));
    engine::Screen::SetSize(1280, 720);
    engine::RenderSystem::Install(std::make_unique<engine::NullRenderDevice>());
    engine::GuiSystem::Install();
    if (withReadout) engine::GameObject::Create("Fps")->AddComponent<TrelkEngine::DebugFPSDisplay>();
    for (int i = 0; i < 300; ++i) engine::World::Get().Step();  // several periods: the readout's text is sized
}

// Frames of uneven length, as in a window: the measured rate, and so the
// readout's text, changes at most periods' ends.
void Frames(benchmark::State& state, bool withReadout) {
    StartWorld(withReadout);
    std::uint64_t allocs = 0;
    std::uint32_t noise = 12345;
    for (auto _ : state) {
        noise = noise * 1664525u + 1013904223u;  // frames of 1/70 s to 1/50 s
        g_clock->SetDelta(1.0 / (50.0 + static_cast<double>(noise >> 24) / 255.0 * 20.0));
        allocs += bench::AllocationsDuring([] { engine::World::Get().Step(); });
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    engine::Statics::ResetAll();
}

void BM_FrameWithFpsReadout(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_FrameWithFpsReadout);

void BM_FrameWithoutReadout(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_FrameWithoutReadout);

constexpr int kLabels = 100;

// Draws kLabels labels in its update while `draw` is set.
class LabelDrawer : public engine::Script {
public:
    bool draw = false;
    engine::Transform* camera = nullptr;
    std::vector<std::string> texts;

protected:
    void OnUpdate() override {
        if (!draw) return;
        for (int i = 0; i < kLabels; ++i)
            TrelkEngine::DebugFloatingText::Draw({static_cast<float>(i % 10), static_cast<float>(i / 10), 0.0f},
                                                 {0.0f, 0.5f, 0.0f}, texts[static_cast<std::size_t>(i)],
                                                 engine::Color::white(), camera);
    }
};

void BM_Frame100FloatingLabels(benchmark::State& state) {
    StartWorld(false);
    content::RegisterDebugFloatingTextTemplate();
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->AddComponent<engine::Camera>();
    cam->transform()->position({5.0f, 5.0f, -20.0f});
    auto* drawer = engine::GameObject::Create("Drawer")->AddComponent<LabelDrawer>();
    drawer->camera = cam->transform();
    for (int i = 0; i < kLabels; ++i) drawer->texts.push_back("label " + std::to_string(i));
    drawer->draw = true;
    for (int i = 0; i < 10; ++i) engine::World::Get().Step();  // the pool has grown to 100

    using Clock = std::chrono::steady_clock;
    double withLabels = 0.0, without = 0.0;
    std::uint64_t allocs = 0, allocsWithout = 0;
    for (auto _ : state) {
        drawer->draw = true;
        const auto a = Clock::now();
        allocs += bench::AllocationsDuring([] { engine::World::Get().Step(); });
        const auto b = Clock::now();
        drawer->draw = false;
        allocsWithout += bench::AllocationsDuring([] { engine::World::Get().Step(); });
        const auto c = Clock::now();
        withLabels += std::chrono::duration<double>(b - a).count();
        without += std::chrono::duration<double>(c - b).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["us_per_label"] = (withLabels - without) / n / kLabels * 1e6;
    state.counters["allocs_per_label"] =
        (static_cast<double>(allocs) - static_cast<double>(allocsWithout)) / n / kLabels;
    engine::Statics::ResetAll();
}
BENCHMARK(BM_Frame100FloatingLabels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
