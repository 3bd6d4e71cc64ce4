// The frame loop's cost per component with an update callback, beside a plain
// loop of the same number of virtual calls; and allocations per steady frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/object/Script.h"
#include "engine/transform/Transform.h"
#include "support/WorldFrame.h"

namespace {

constexpr int kComponents = 10000;

class Ticker : public engine::Script {
public:
    int ticks = 0;
    void OnUpdate() override { benchmark::DoNotOptimize(++ticks); }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Tick() = 0;
};
struct PlainTicker : PlainBase {
    int ticks = 0;
    void Tick() override { benchmark::DoNotOptimize(++ticks); }
};
// The same virtual call on an object laid out like the script: its counter sits as far
// from the vtable pointer as Ticker's does.
struct SizedPlainTicker : PlainBase {
    char pad[sizeof(Ticker) - sizeof(void*) - sizeof(int)];  // Ticker's counter is its last member
    int ticks = 0;
    void Tick() override { benchmark::DoNotOptimize(++ticks); }
};

void SetUpWorld() {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
    for (int i = 0; i < kComponents; ++i) engine::GameObject::Create("t")->AddComponent<Ticker>();
    for (int i = 0; i < 3; ++i) engine::World::Get().Step();  // warm: starts done, buffers sized
}

void BM_FrameLoop(benchmark::State& state) {
    SetUpWorld();
    std::uint64_t allocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        allocs += bench::StepWorldCountingAllocations();
        ++frames;
    }
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(frames) * kComponents, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    engine::Statics::ResetAll();
}

// Plain objects allocated one by one, as the scene objects are: the same number of
// virtual calls, with `padBytes` allocated between objects to match a scene object's footprint.
template <typename Item>
void PlainLoop(benchmark::State& state, std::size_t padBytes) {
    std::vector<std::unique_ptr<PlainBase>> items;
    std::vector<std::unique_ptr<char[]>> pads;
    for (int i = 0; i < kComponents; ++i) {
        if (padBytes) pads.push_back(std::make_unique<char[]>(padBytes));
        items.push_back(std::make_unique<Item>());
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (auto& p : items) p->Tick();
        ++frames;
    }
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(frames) * kComponents, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Dense small objects: the floor for one virtual call each.
void BM_PlainVirtualLoop(benchmark::State& state) { PlainLoop<PlainTicker>(state, 0); }
// The baseline the frame loop is held to: the same virtual calls on objects shaped and
// spaced like scripts (each preceded by its game object and transform on the heap), so
// the ratio shows the loop's own overhead rather than the object model's memory layout.
void BM_PlainVirtualLoopSceneLayout(benchmark::State& state) {
    PlainLoop<SizedPlainTicker>(state, sizeof(engine::GameObject) + sizeof(engine::Transform));
}

}  // namespace

BENCHMARK(BM_FrameLoop);
BENCHMARK(BM_PlainVirtualLoop);
BENCHMARK(BM_PlainVirtualLoopSceneLayout);

namespace {
// Times `frames` runs of f and returns nanoseconds per component.
template <typename F>
double NsPerComponent(int frames, F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) f();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / (static_cast<double>(frames) * kComponents);
}
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The figure the frame loop is held to: under 1.5 against the same calls on script-shaped objects.
    SetUpWorld();
    const double loop = NsPerComponent(2000, [] { engine::World::Get().Step(); });
    engine::Statics::ResetAll();
    std::vector<std::unique_ptr<PlainBase>> items;
    std::vector<std::unique_ptr<char[]>> pads;
    for (int i = 0; i < kComponents; ++i) {
        pads.push_back(std::make_unique<char[]>(sizeof(engine::GameObject) + sizeof(engine::Transform)));
        items.push_back(std::make_unique<SizedPlainTicker>());
    }
    const double plain = NsPerComponent(2000, [&] {
        for (auto& p : items) p->Tick();
    });
    engine::Log::SetConsoleEnabled(true);
    engine::Log::Info("frame loop " + std::to_string(loop) + " ns/component, plain virtual loop " +
                      std::to_string(plain) + " ns/component, ratio " + std::to_string(loop / plain));
    return 0;
}
