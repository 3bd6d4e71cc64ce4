// The developer menu: a whole frame while it is closed (ns, beside the same
// frame without the menu, and allocations, target 0), and one GUI pass with
// the main page open (µs, allocations target 0). Dear ImGui's own heap calls
// are counted as well as operator new.
#include <benchmark/benchmark.h>

#include <imgui/imgui.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/devtools/DeveloperTools.h"
#include "devtools/menu/TrelkDebugMenuManager.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "support/AllocCounter.h"

namespace {

// Only the total matters and no other data is published through it, so relaxed increments are
// enough.
std::atomic<std::uint64_t> g_imguiAllocs{0};
// ImGui's default allocator calls malloc directly, which a count of operator new would not see.
// Blocks come from malloc, so CountingFree must release them with free.
void* CountingAlloc(std::size_t n, void*) {
    g_imguiAllocs.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n);
}
void CountingFree(void* p, void*) { std::free(p); }

// Runs f once and adds ImGui's calls to the heap count. The ImGui counter is never reset, so the
// difference is taken: 500 before and 503 after adds 3.
template <typename F>
std::uint64_t AllAllocationsDuring(F&& f) {
    const std::uint64_t imgui = g_imguiAllocs.load();
    const std::uint64_t heap = bench::AllocationsDuring(f);
    return heap + (g_imguiAllocs.load() - imgui);
}

std::string DataDir() { return (std::filesystem::temp_directory_path() / "kelvo-bench-menu").string(); }

void StartWorld(bool withMenu) {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    // Set before GuiSystem is installed, so that ImGui allocates and frees its blocks through the
    // same pair of functions.
    ImGui::SetAllocatorFunctions(&CountingAlloc, &CountingFree, nullptr);
    std::filesystem::remove_all(DataDir());
    engine::Application::InitPaths(DataDir());
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
    engine::Screen::SetSize(1280, 720);
    engine::RenderSystem::Install(std::make_unique<engine::NullRenderDevice>());
    engine::GuiSystem::Install();
    // The only step that differs between the two frame benchmarks, so the gap between their times
    // is the cost of the developer tools.
    if (withMenu) content::CreateDeveloperTools();
    for (int i = 0; i < 5; ++i) engine::World::Get().Step();
}

// Holds F12 down for 70 frames, about 1.17 s of world time on the fixed 1/60 s clock however fast
// the frames really run, then releases it and lets five more frames pass.
void OpenMenu() {
    engine::Input::QueueKey(engine::KeyCode::F12, true);
    for (int i = 0; i < 70; ++i) engine::World::Get().Step();
    engine::Input::QueueKey(engine::KeyCode::F12, false);
    for (int i = 0; i < 5; ++i) engine::World::Get().Step();
}

void Frames(benchmark::State& state, bool withMenu) {
    StartWorld(withMenu);
    std::uint64_t allocs = 0;
    for (auto _ : state) allocs += AllAllocationsDuring([] { engine::World::Get().Step(); });
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    engine::Statics::ResetAll();
}

// The tools exist but no key is ever queued, so the menu is never asked to open.
void BM_FrameMenuClosed(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_FrameMenuClosed);

// Baseline: the same frame without the developer tools.
void BM_FrameWithoutMenu(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_FrameWithoutMenu);

void BM_GuiPassMainPageOpen(benchmark::State& state) {
    StartWorld(true);
    OpenMenu();
    // Without this check a menu that failed to open would give a fast, meaningless figure.
    // SkipWithError does not leave the function, hence the return.
    if (!TrelkEngine::TrelkDebugMenuManager::_pInstance()->_pIsShowing()) {
        state.SkipWithError("the menu did not open");
        return;
    }
    // Warm-up passes made the same way as the measured ones, so first-time allocations are not
    // counted. RunFrame is called without a world step, which keeps the rest of the frame out of
    // the time.
    for (int i = 0; i < 5; ++i) engine::GuiSystem::RunFrame(1.0f / 60.0f);
    std::uint64_t allocs = 0;
    for (auto _ : state) allocs += AllAllocationsDuring([] { engine::GuiSystem::RunFrame(1.0f / 60.0f); });
    state.counters["allocs_per_pass"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    engine::Statics::ResetAll();
    // StartWorld clears the directory for each benchmark that follows; this one is registered
    // last, so it removes the directory itself.
    std::filesystem::remove_all(DataDir());
}
BENCHMARK(BM_GuiPassMainPageOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
