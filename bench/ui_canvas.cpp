// The UI on a canvas of 2,000 graphics (1,000 images and 1,000 texts in
// nested panels): per frame, the layout and a raycast, in microseconds, and
// the allocations of a steady frame (target 0). Also: a full re-layout after
// a screen resize, building the frame's draw list, and whole frames of the
// loop while a finger drags across the canvas.
//
// Two pairs are timed in turn, iteration by iteration, so both sides see the
// same machine load; each prints both medians and their ratio:
//   - an unchanged canvas: a whole rendered frame (null device; a finger held
//     on the canvas, so the frame raycasts) against the layout and a raycast
//     at the same point alone (target <= 1.5x, 0 allocations per frame);
//   - every text changing: a whole rendered frame against setting the same
//     texts and building their quads once (target <= 1.5x).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Text.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/UI.h"
#include "support/AllocCounter.h"

namespace {

using namespace engine;

constexpr int kPanels = 50;
constexpr int kPairsPerPanel = 20;  // an image and a text each: 50 x 20 x 2 = 2,000 graphics

std::vector<Text*>& Texts() {
    static std::vector<Text*> texts;
    return texts;
}

void BuildCanvas() {
    Statics::ResetAll();
    Log::SetConsoleEnabled(false);
    World::Get().Init(std::make_unique<FixedFrameClock>(1.0 / 60.0));
    Screen::SetSize(1920, 1080);
    Texts().clear();
    GameObject* root = UI::CreateObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({1280, 720});
    scaler->matchWidthOrHeight(0.5f);
    for (int p = 0; p < kPanels; ++p) {
        RectTransform* panel = UI::CreateRect("Panel", root->transform());
        panel->SetAnchors({(p % 10) / 10.0f, (p / 10) / 5.0f}, {(p % 10 + 1) / 10.0f, (p / 10 + 1) / 5.0f});
        panel->sizeDelta({-4, -4});
        panel->gameObject()->AddComponent<CanvasGroup>();
        for (int i = 0; i < kPairsPerPanel; ++i) {
            RectTransform* row = UI::CreateRect("Row", panel);
            row->SetAnchors({0, 1.0f - (i + 1) / 20.0f}, {1, 1.0f - i / 20.0f});
            row->sizeDelta({0, 0});
            row->gameObject()->AddComponent<Image>()->color(Color{0.2f, 0.3f, 0.4f, 1.0f});
            RectTransform* label = UI::CreateRect("Label", row);
            label->SetAnchors({0, 0}, {1, 1});
            label->sizeDelta({-4, 0});
            auto* text = label->gameObject()->AddComponent<Text>();
            text->fontSize(5);
            text->text("Item <b>" + std::to_string(p * kPairsPerPanel + i) + "</b>");
            text->raycastTarget(false);
            Texts().push_back(text);
        }
    }
    for (int i = 0; i < 3; ++i) World::Get().Step();  // warm: layouts done, buffers sized
    UIDrawList list;
    UI::BuildDrawList(list);  // glyphs rasterised once
}

void Report(benchmark::State& state, std::uint64_t allocs, std::int64_t frames) {
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}

// One steady frame of the UI: the layout, then a raycast at a moving point.
void BM_LayoutAndRaycast(benchmark::State& state) {
    BuildCanvas();
    std::vector<RaycastResult> hits;
    hits.reserve(16);
    std::uint64_t allocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        allocs += bench::AllocationsDuring([&] {
            UI::Layout();
            hits.clear();
            UI::Raycast(Vector2{static_cast<float>(frames % 1920), static_cast<float>((frames * 7) % 1080)}, hits);
            benchmark::DoNotOptimize(hits.data());
        });
        ++frames;
    }
    Report(state, allocs, frames);
    Statics::ResetAll();
}

void BM_LayoutOnly(benchmark::State& state) {
    BuildCanvas();
    std::uint64_t allocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        allocs += bench::AllocationsDuring([&] {
            UI::Layout();
        });
        ++frames;
    }
    Report(state, allocs, frames);
    Statics::ResetAll();
}

void BM_RaycastOnly(benchmark::State& state) {
    BuildCanvas();
    UI::Layout();
    std::vector<RaycastResult> hits;
    hits.reserve(16);
    std::uint64_t allocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        allocs += bench::AllocationsDuring([&] {
            hits.clear();
            UI::Raycast(Vector2{static_cast<float>(frames % 1920), static_cast<float>((frames * 7) % 1080)}, hits);
            benchmark::DoNotOptimize(hits.data());
        });
        ++frames;
    }
    Report(state, allocs, frames);
    Statics::ResetAll();
}

// The screen changes size every frame: every rectangle and every text is laid out again.
void BM_FullRelayout(benchmark::State& state) {
    BuildCanvas();
    std::uint64_t allocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (frames % 2) Screen::SetSize(1920, 1080);
        else Screen::SetSize(1600, 900);
        allocs += bench::AllocationsDuring([&] {
            UI::Layout();
        });
        ++frames;
    }
    Report(state, allocs, frames);
    Statics::ResetAll();
}

// The frame's quads as a list that takes no mesh gets them (tests, tools): the layout
// checked, then the kept quads copied out.
void BM_BuildDrawList(benchmark::State& state) {
    BuildCanvas();
    UIDrawList list;
    UI::BuildDrawList(list);
    std::uint64_t allocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        allocs += bench::AllocationsDuring([&] {
            list.Clear();
            UI::BuildDrawList(list);
            benchmark::DoNotOptimize(list.quads().data());
        });
        ++frames;
    }
    state.counters["quads"] = static_cast<double>(list.size());
    Report(state, allocs, frames);
    Statics::ResetAll();
}

// A finger put down at frame 0 and moved every frame after, along `Path`.
template <Vector2 (*Path)(std::int64_t)>
class ScriptedFinger : public ITouchSource {
public:
    std::int64_t frame = 0;
    int touchCount() const override { return 1; }
    Touch GetTouch(int) const override {
        Touch t;
        t.fingerId = 0;
        t.phase = frame == 0 ? TouchPhase::Began : TouchPhase::Moved;
        t.position = Path(frame);
        return t;
    }
};

Vector2 SweepAt(std::int64_t frame) {
    return Vector2{100.0f + static_cast<float>(frame % 1700), 540.0f + static_cast<float>((frame * 3) % 400)};
}
// Held down and moving over the canvas: whole frames of the loop with the event
// system delivering down, drag and the enter/exit changes.
using MovingFinger = ScriptedFinger<SweepAt>;

void BM_FrameWithDrag(benchmark::State& state) {
    BuildCanvas();
    MovingFinger finger;
    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    es->AddComponent<StandaloneInputModule>()->inputOverride(&finger);
    for (int i = 0; i < 200; ++i, ++finger.frame) World::Get().Step();  // every row entered once
    std::uint64_t allocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        allocs += bench::AllocationsDuring([&] {
            World::Get().Step();
        });
        ++finger.frame;
        ++frames;
    }
    Report(state, allocs, frames);
    Statics::ResetAll();
}

// ---- paired figures ----

template <typename F>
double Nanoseconds(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void ReportPair(benchmark::State& state, const std::vector<double>& frame, const std::vector<double>& baseline) {
    const double f = Median(frame), b = Median(baseline);
    state.counters["frame_us"] = f / 1000.0;
    state.counters["baseline_us"] = b / 1000.0;
    state.counters["ratio"] = b > 0.0 ? f / b : 0.0;
}

// The point the finger and the baseline's raycast use in iteration i.
Vector2 PointAt(std::int64_t i) {
    return Vector2{static_cast<float>(100 + i % 1700), static_cast<float>(100 + (i * 7) % 880)};
}

using HeldFinger = ScriptedFinger<PointAt>;

// The canvas as the game draws it: the renderer on the null device, an event system read by a finger.
void BuildRenderedCanvas(HeldFinger& finger) {
    BuildCanvas();
    RenderSystem::Install(std::make_unique<NullRenderDevice>());
    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    es->AddComponent<StandaloneInputModule>()->inputOverride(&finger);
    for (int i = 0; i < 200; ++i, ++finger.frame) World::Get().Step();  // every row entered once
}

constexpr std::size_t kMaxSamples = 1 << 18;

// An unchanged canvas: a whole frame against a layout and a raycast at the finger's point.
void BM_UnchangedFrameVsLayoutAndRaycast(benchmark::State& state) {
    HeldFinger finger;
    BuildRenderedCanvas(finger);
    std::vector<RaycastResult> hits;
    hits.reserve(16);
    std::vector<double> frame, baseline;
    frame.reserve(kMaxSamples);
    baseline.reserve(kMaxSamples);
    std::uint64_t allocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const Vector2 p = PointAt(finger.frame);
        const double b = Nanoseconds([&] {
            UI::Layout();
            hits.clear();
            UI::Raycast(p, hits);
            benchmark::DoNotOptimize(hits.data());
        });
        double f = 0.0;
        allocs += bench::AllocationsDuring([&] { f = Nanoseconds([] { World::Get().Step(); }); });
        ++finger.frame;
        if (frame.size() < kMaxSamples) {
            baseline.push_back(b);
            frame.push_back(f);
        }
        ++frames;
    }
    ReportPair(state, frame, baseline);
    state.counters["quads"] = RenderSystem::lastFrame().uiQuads;
    Report(state, allocs, frames);
    Statics::ResetAll();
}

// Every text changes each frame: a whole frame against setting the same texts and building their quads once.
void BM_TextChangeFrameVsTextQuads(benchmark::State& state) {
    HeldFinger finger;
    BuildRenderedCanvas(finger);
    // Texts short enough to stay in the string's own buffer. Frames alternate between
    // the first two sets, so each frame draws other texts than the frame before (a
    // tenth of them with another number of glyphs); the baseline sets the third.
    std::vector<std::string> sets[3];
    for (std::size_t i = 0; i < Texts().size(); ++i) {
        sets[0].push_back("Item <b>" + std::to_string(i) + "</b>");
        sets[1].push_back("Row <b>" + std::to_string(i + 1000) + "</b>");
        sets[2].push_back("Box <b>" + std::to_string(i + 2000) + "</b>");
    }
    auto setTexts = [&](const std::vector<std::string>& set) {
        for (std::size_t i = 0; i < Texts().size(); ++i) Texts()[i]->text(set[i]);
    };
    UIDrawList list;
    std::vector<UIDrawContext> contexts(Texts().size());  // as the layout gives them (the canvas does not move)
    for (std::size_t i = 0; i < Texts().size(); ++i) {
        contexts[i].toScreen = Texts()[i]->rectTransform()->uiCache().toScreen;
        contexts[i].scaleFactor = Texts()[i]->canvas()->scaleFactor();
    }
    auto buildQuads = [&] {
        list.Clear();
        for (std::size_t i = 0; i < Texts().size(); ++i) Texts()[i]->PopulateQuads(contexts[i], list);
        benchmark::DoNotOptimize(list.quads().data());
    };
    for (int i = 0; i < 4; ++i) {  // every set laid out and its glyphs made
        setTexts(sets[2]);
        buildQuads();
        setTexts(sets[i % 2]);
        World::Get().Step();
    }
    std::vector<double> frame, baseline;
    frame.reserve(kMaxSamples);
    baseline.reserve(kMaxSamples);
    std::int64_t n = 0;
    for (auto _ : state) {
        const double q = Nanoseconds([&] {
            setTexts(sets[2]);
            buildQuads();
        });
        const double f = Nanoseconds([&] {
            setTexts(sets[n % 2]);
            World::Get().Step();
        });
        ++n;
        ++finger.frame;
        if (frame.size() < kMaxSamples) {
            baseline.push_back(q);
            frame.push_back(f);
        }
    }
    ReportPair(state, frame, baseline);
    state.counters["text_quads"] = static_cast<double>(list.size());
    Statics::ResetAll();
}

}  // namespace

BENCHMARK(BM_UnchangedFrameVsLayoutAndRaycast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextChangeFrameVsTextQuads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutAndRaycast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRelayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithDrag)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
