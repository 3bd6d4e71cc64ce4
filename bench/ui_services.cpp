// UI services under load: a 10,000-row pooled list flung end to end (us and
// allocations per frame), spawn + despawn through a PrefabPool beside the same
// through a BasicPrefabInstantiator (ns per round trip and the ratio), and
// d-pad focus moves among 500 elements (us per move).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/navigation/DpadUI.h"
#include "core/pools/PrefabPool.h"
#include "core/spawning/ObjectSpawner.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "shell/lists/ScrollingPooledListBase.h"
#include "support/AllocCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each measurement calls this first, so it begins with the statics reset and none of the previous
// measurement's setup. The fixed clock gives every Step the same 1/60 s however long the frame
// really took. Console logging stays off from here until main turns it on again.
void StartWorld() {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
    engine::Screen::SetSize(1280, 720);
}

// ---- the list ----

constexpr int kRows = 10000;
// Used for the height of the row template and for the length of the fling, so the two stay in step
// when it changes.
constexpr float kRowHeight = 40.0f;
// With rows 42 pixels apart (40 plus a spacing of 2), 900 pixels is about 21 rows a frame. That is
// more than the 600 pixel list shows at once, so no visible row carries over from one frame to the
// next.
constexpr float kFlingPerFrame = 900.0f;  // pixels the content moves each frame

// A component, because the list's owner is set as a GameObject and not as an IOwner pointer.
class Rows : public engine::Script, public TrelkEngine::ScrollingPooledListBase::IOwner {
public:
    int32_t _pElementCount() const override { return kRows; }
    void InitialiseElementUI(engine::GameObject* go, int32_t idx) override {
        // The row's text changes; the digits go into a reused buffer.
        const int n = std::snprintf(buf_, sizeof buf_, "Row %d", idx);
        // snprintf's return value serves as the length, which holds only while the text fits buf_.
        // The longest here is "Row 9999", 8 characters; even the lowest int32_t would need just 15
        // of the 32 bytes.
        go->GetComponent<engine::Text>()->text(std::string(buf_, static_cast<std::size_t>(n)));
    }
    void UninitialiseElementUI(engine::GameObject*, int32_t) override {}

private:
    char buf_[32] = {};
};

struct ListFigures {
    double microsPerFrame = 0;
    double allocsPerFrame = 0;
};

ListFigures MeasureList() {
    StartWorld();
    engine::Resources::RegisterTemplate("Row", [] {
        engine::RectTransform* rt = engine::UI::CreateRect("Row");
        rt->sizeDelta({400, kRowHeight});
        rt->gameObject()->AddComponent<engine::Text>()->text("Row 00000");
        return rt->gameObject();
    });
    // Keep new list settings inside this construction block: every field is assigned before
    // EndConstruction, and the first Step and ManualRefresh come after it.
    engine::World::Get().BeginConstruction();
    engine::GameObject* canvasGo = engine::UI::CreateObject("Canvas");
    canvasGo->AddComponent<engine::Canvas>();
    auto* rows = engine::GameObject::Create("Rows")->AddComponent<Rows>();
    engine::RectTransform* rt = engine::UI::CreateRect("List", canvasGo->transform());
    rt->sizeDelta({400, 600});
    auto* list = rt->gameObject()->AddComponent<TrelkEngine::VerticalScrollingPooledList>();
    list->_owner = rows->gameObject();
    list->_listElementUIPrefab = engine::Resources::LoadTemplate("Row");
    // A window 600 high over rows 42 apart touches at most 16 of them, so 24 leaves spare elements
    // for the padding.
    list->_listElementUIPoolSize = 24;
    list->_listElementSpacing = 2.0f;
    list->_listElementAllocPadding = 2;
    engine::World::Get().EndConstruction();
    engine::World::Get().Step();
    list->ManualRefresh();

    engine::RectTransform* content = list->_pScrollRect()->content();
    // The 2.0f repeats _listElementSpacing, so change both together. The end is 42 x 10,000 =
    // 420,000 pixels; at 900 a frame the loop runs 467 times and last stops at y = 419,400,
    // exactly one list height short of the end.
    const float end = (kRowHeight + 2.0f) * kRows;
    // Both passes run the same code, and f is written only when measure is true. The time per
    // frame covers setting the position and counting allocations as well as the Step; the
    // allocation figure covers the Step alone.
    auto fling = [&](bool measure, ListFigures& f) {
        int frames = 0;
        std::uint64_t allocs = 0;
        const auto t0 = Clock::now();
        for (float y = 0; y <= end; y += kFlingPerFrame, ++frames) {
            content->anchoredPosition({0, y});
            allocs += bench::AllocationsDuring([] { engine::World::Get().Step(); });
        }
        const auto t1 = Clock::now();
        if (measure) {
            f.microsPerFrame = std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
            f.allocsPerFrame = static_cast<double>(allocs) / frames;
        }
    };
    ListFigures f;
    fling(false, f);  // warm: glyphs, text buffers
    // Back to the top with a Step outside the timing, so the jump from the last rows to the first
    // is not charged to the measured pass.
    content->anchoredPosition({0, 0});
    engine::World::Get().Step();
    fling(true, f);
    engine::Statics::ResetAll();
    return f;
}

// ---- spawn + despawn ----

constexpr int kSpawnsPerFrame = 100;
// 100 round trips a frame over 200 frames give the 20,000 that the totals are divided by.
constexpr int kSpawnFrames = 200;

// A spawner over a pool (pooled) or a template copier, with the same template.
TrelkEngine::ObjectSpawner* MakeSpawner(bool pooled) {
    StartWorld();
    engine::Resources::RegisterTemplate("Crate", [] {
        engine::GameObject* go = engine::GameObject::Create("Crate");
        engine::GameObject::Create("Lid")->transform()->SetParent(go->transform(), false);
        return go;
    });
    engine::World::Get().BeginConstruction();
    engine::GameObject* source = engine::GameObject::Create("Source");
    if (pooled) {
        auto* pool = source->AddComponent<TrelkEngine::PrefabPool>();
        pool->_prefabs.push_back({engine::Resources::LoadTemplate("Crate"), 4});
        pool->_initType = TrelkEngine::EInitializeType::AWAKE;
    } else {
        source->AddComponent<TrelkEngine::BasicPrefabInstantiator>()->_prefab = engine::Resources::LoadTemplate("Crate");
    }
    auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<TrelkEngine::ObjectSpawner>();
    // The spawner gets only the source object, so both variants run the same calling code and
    // differ just in the component added above.
    spawner->_objectInstantiator = source;
    engine::World::Get().EndConstruction();
    return spawner;
}

struct SpawnFigures {
    double nsPerRoundTrip = 0;
    double allocsPerRoundTrip = 0;
};

SpawnFigures MeasureSpawn(bool pooled) {
    TrelkEngine::ObjectSpawner* spawner = MakeSpawner(pooled);
    // Each object is despawned before the next is spawned, so no more than one is in use at a
    // time. Copies wait for the Step to be destroyed, so up to 100 of them can pile up within a
    // frame.
    auto run = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            for (int i = 0; i < kSpawnsPerFrame; ++i)
                spawner->DespawnObject(spawner->SpawnObject(engine::Vector3{1.0f, 2.0f, 0.0f}));
            engine::World::Get().Step();  // deferred destruction of copies happens here
        }
    };
    // 20 untimed frames, 2,000 round trips, let first-use costs fall outside the figures.
    run(20);
    std::uint64_t allocs = 0;
    const auto t0 = Clock::now();
    allocs = bench::AllocationsDuring([&] { run(kSpawnFrames); });
    const auto t1 = Clock::now();
    // The Steps are inside the timed run too, so each round trip carries a hundredth of a frame's
    // Step in both variants, and so does their ratio.
    const double n = static_cast<double>(kSpawnsPerFrame) * kSpawnFrames;
    SpawnFigures f{std::chrono::duration<double, std::nano>(t1 - t0).count() / n, static_cast<double>(allocs) / n};
    engine::Statics::ResetAll();
    return f;
}

// ---- d-pad ----

constexpr int kGrid = 25;  // 25 x 20 = 500 elements

// All cells give the same depth, visibility and screen, and differ only in their rectangles.
// RefreshRect can be empty because the rectangles are set once and do not move.
struct Cell final : TrelkEngine::DpadUI::IElement {
    engine::Rect rect;
    TrelkEngine::DpadUI::IScreen* screen = nullptr;
    TrelkEngine::DpadUI::IScreen* _pScreen() override { return screen; }
    engine::Rect _pRect() const override { return rect; }
    int32_t _pDepth() const override { return 0; }
    bool _pIsVisible() const override { return true; }
    void RefreshRect() override {}
    void OnGainedFocus() override {}
    void OnLostFocus() override {}
};

struct Grid final : TrelkEngine::DpadUI::IScreen {
    std::vector<Cell> cells;
    int32_t _pElementCount() const override { return static_cast<int32_t>(cells.size()); }
    // Hands out pointers into the vector, so cells must not be resized once the screen has been
    // shown to the DpadUI.
    TrelkEngine::DpadUI::IElement* GetElement(int32_t i) override { return &cells[static_cast<std::size_t>(i)]; }
    TrelkEngine::DpadUI::IElement* _pInitialFocusElement() override { return &cells[0]; }
    int32_t _pDepth() const override { return 0; }
    bool _pIsBlocking() const override { return false; }
    bool _pIsScrollingHorizontal() const override { return false; }
    bool _pIsScrollingVertical() const override { return false; }
    bool GetBlockingElementDepth(int32_t&) override { return false; }
    void OnElementGainedFocus(TrelkEngine::DpadUI::IElement*) override {}
    void OnElementLostFocus(TrelkEngine::DpadUI::IElement*) override {}
};

void BM_DpadChangeFocus500(benchmark::State& state) {
    StartWorld();
    Grid grid;
    grid.cells.resize(kGrid * 20);
    for (int i = 0; i < kGrid * 20; ++i) {
        // Cell 27, for example, is column 2 of row 1: x = 100, y = 34. Cells of 40 x 30 on a 50 x
        // 34 pitch leave gaps of 10 and 4, so none overlap.
        grid.cells[static_cast<std::size_t>(i)].rect = {static_cast<float>(i % kGrid) * 50.0f,
                                                       static_cast<float>(i / kGrid) * 34.0f, 40.0f, 30.0f};
        grid.cells[static_cast<std::size_t>(i)].screen = &grid;
    }
    // Declared after grid, so it is destroyed first and the cells outlive it.
    TrelkEngine::DpadUI dpad("Bench");
    dpad.OnShowScreen(&grid);
    dpad.OnShowScreenComplete(&grid);
    int step = 0;
    // Each direction is held for ten moves, so the cycle repeats every 40. Starting from cell 0,
    // ten moves right and ten up fit within the 25 columns and 20 rows.
    const engine::Vector2 dirs[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (auto _ : state) {
        // Right along a row, then up, left, down: the focus keeps moving.
        dpad.ChangeFocus(dirs[(step++ / 10) % 4]);
        benchmark::DoNotOptimize(dpad._pFocusElement());
    }
    engine::Statics::ResetAll();
}

}  // namespace

BENCHMARK(BM_DpadChangeFocus500)->Unit(benchmark::kMicrosecond);

// The list and spawn figures are taken once by hand after the registered benchmark, so benchmark
// filters and repetitions do not apply to them.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const ListFigures list = MeasureList();
    const SpawnFigures pooled = MeasureSpawn(true);
    const SpawnFigures copied = MeasureSpawn(false);
    // StartWorld switched the console off, so without this the lines below would not reach it.
    engine::Log::SetConsoleEnabled(true);
    engine::Log::Info("pooled list, " + std::to_string(kRows) + " rows flung end to end: " +
                      std::to_string(list.microsPerFrame) + " us/frame, " + std::to_string(list.allocsPerFrame) +
                      " allocations/frame (target 0)");
    engine::Log::Info("spawn + despawn through a PrefabPool: " + std::to_string(pooled.nsPerRoundTrip) + " ns, " +
                      std::to_string(pooled.allocsPerRoundTrip) + " allocations per round trip");
    engine::Log::Info("spawn + despawn through a BasicPrefabInstantiator: " + std::to_string(copied.nsPerRoundTrip) +
                      " ns, " + std::to_string(copied.allocsPerRoundTrip) + " allocations per round trip");
    // Below 1 means the pool is faster than copying.
    engine::Log::Info("pool / copy time ratio: " + std::to_string(pooled.nsPerRoundTrip / copied.nsPerRoundTrip));
    return 0;
}
