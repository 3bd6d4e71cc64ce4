// The scene-hierarchy page: one refresh of 2,000 root objects (collect,
// sort, one button each), ms; and whole frames with the menu open on that
// page, allocations per frame (target 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "devtools/menu/TrelkDebugMenuManager.h"
#include "devtools/pages/TrelkDebugMenu_SceneHierarchy.h"
#include "engine/gui/GUIStyle.h"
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

using namespace TrelkEngine;
// Builds a world of many root objects with a debug menu, on a null render device and a fixed
// clock, and measures the hierarchy page in two ways: its refresh called directly, and whole world
// steps with the page open. Both benchmarks start from BuildWorld and end with Statics::ResetAll,
// because the world, the render system and the page's list of roots are global state.
constexpr int kRoots = 2000;

TrelkDebugMenuManager* BuildWorld() {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
    engine::Screen::SetSize(1280, 720);
    engine::RenderSystem::Install(std::make_unique<engine::NullRenderDevice>());
    engine::GuiSystem::Install();
    // 7919 and 2000 share no factor, so the names cover 0 to 1999 once each but out of order (0,
    // 1919, 1838, ...), which gives the page's sort real work.
    for (int i = 0; i < kRoots; ++i) engine::GameObject::Create("Object " + std::to_string((i * 7919) % kRoots));
    auto* m = engine::GameObject::Create("DeveloperTools")->AddComponent<TrelkDebugMenuManager>();
    // The three areas are stacked bands that fill the height from 0 to 1 without overlap: 0 to
    // 0.1, 0.1 to 0.5 and 0.5 to 1.
    m->_titleArea = {0.0f, 0.0f, 1.0f, 0.1f};
    m->_infoDisplayArea = {0.0f, 0.1f, 1.0f, 0.4f};
    m->_buttonArea = {0.0f, 0.5f, 1.0f, 0.5f};
    m->_debugMenuSkin = engine::GUISkin::CreateDefault();
    engine::World::Get().Step();
    return m;
}

void BM_HierarchyRefresh2000Roots(benchmark::State& state) {
    BuildWorld();
    auto page = std::make_shared<TrelkDebugMenu_SceneHierarchy>("SCENE HIERARCHY");
    for (auto _ : state) {
        // The static list of roots is refreshed before the page rebuilds its buttons.
        TrelkDebugMenu_SceneHierarchy::RefreshRootObjects();
        page->RefreshButtons();
        benchmark::DoNotOptimize(page->_pButtons().data());
    }
    // Read from the page's own list, as the world also holds DeveloperTools beside the kRoots
    // objects.
    state.counters["roots"] = static_cast<double>(TrelkDebugMenu_SceneHierarchy::_rootObjects().size());
    engine::Statics::ResetAll();
}
BENCHMARK(BM_HierarchyRefresh2000Roots)->Unit(benchmark::kMillisecond);

void BM_FrameWithHierarchyShown(benchmark::State& state) {
    TrelkDebugMenuManager* m = BuildWorld();
    auto page = std::make_shared<TrelkDebugMenu_SceneHierarchy>("SCENE HIERARCHY");
    m->NavigateTo(page);
    for (int i = 0; i < 5; ++i) engine::World::Get().Step();  // warm: texts measured, buffers sized
    std::uint64_t allocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        allocs += bench::AllocationsDuring([] { engine::World::Get().Step(); });
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    // Read before ResetAll tears the world down; 0 here would mean the measured frames ran with
    // the menu closed.
    state.counters["showing"] = m->_pIsShowing() ? 1 : 0;
    engine::Statics::ResetAll();
}
BENCHMARK(BM_FrameWithHierarchyShown)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
