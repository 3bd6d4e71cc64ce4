// Showing a screen, a popup over it, and ending the popup: microseconds and
// heap allocations per round trip after warm-up. The instant round trip uses
// screens without animations (the screen system alone); the faded one uses the
// test set's popup, whose fades run on the tween module, stepping frames until
// each fade is over.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "content/screens/ScreenTemplates.h"
#include "content/screens/TestScreens.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/resources/Resources.h"
#include "shell/screens/ScreenFacade.h"
#include "support/AllocCounter.h"

namespace {

constexpr int kRoundTrips = 1000;
constexpr int kWarmUp = 20;

struct Rig {
    TrelkEngine::ScreenFacade* facade = nullptr;
    TrelkEngine::ScreenBase* screens[2] = {nullptr, nullptr};
    TrelkEngine::ScreenBase* popup = nullptr;
    int turn = 0;

    TrelkEngine::ScreenBase* Load(const char* name) {
        return facade->LoadScreenPrefab(engine::Resources::Load<TrelkEngine::ScreenBase>(name));
    }
};

Rig SetUp(const char* popupTemplate) {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
    content::RegisterScreenTemplates();
    Rig rig;
    rig.facade = engine::Instantiate(engine::Resources::LoadTemplate(content::kScreenFacadeTemplate))
                     ->GetComponent<TrelkEngine::ScreenFacade>();
    engine::World::Get().Step();
    rig.screens[0] = rig.Load(content::kMainScreenTemplate);
    rig.screens[1] = rig.Load(content::kSecondScreenTemplate);
    rig.popup = rig.Load(popupTemplate);
    return rig;
}

// One round trip; `frames` steps the world until the popup's fades are over.
void RoundTrip(Rig& rig, int framesPerFade) {
    rig.turn ^= 1;
    rig.facade->ShowScreen(rig.screens[rig.turn], true);  // the history is cleared, so it stays small
    rig.facade->ShowPopupOverlay(rig.popup);
    for (int i = 0; i < framesPerFade; ++i) engine::World::Get().Step();
    rig.popup->EndFlow();
    for (int i = 0; i < framesPerFade; ++i) engine::World::Get().Step();
}

struct Figures {
    double microsPerRoundTrip;
    double allocsPerRoundTrip;
    bool popupClosed;
};

Figures Measure(const char* popupTemplate, int framesPerFade) {
    Rig rig = SetUp(popupTemplate);
    for (int i = 0; i < kWarmUp; ++i) RoundTrip(rig, framesPerFade);
    const auto allocs0 = bench::AllocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kRoundTrips; ++i) RoundTrip(rig, framesPerFade);
    const auto t1 = std::chrono::steady_clock::now();
    const auto allocs = bench::AllocationCount() - allocs0;
    Figures f{std::chrono::duration<double, std::micro>(t1 - t0).count() / kRoundTrips,
              static_cast<double>(allocs) / kRoundTrips, !rig.popup->_pIsShowing()};
    engine::Statics::ResetAll();
    return f;
}

// Frames a fade of the test popup needs at 60 frames per second, plus one to notice its end.
int FadeFrames() { return static_cast<int>(content::kPopupFadeSeconds * 60.0f) + 2; }

void BM_PopupRoundTripInstant(benchmark::State& state) {
    Rig rig = SetUp(content::kLayerScreenTemplate);
    for (int i = 0; i < kWarmUp; ++i) RoundTrip(rig, 0);
    std::uint64_t allocs = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        const auto before = bench::AllocationCount();
        RoundTrip(rig, 0);
        allocs += bench::AllocationCount() - before;
        ++n;
    }
    state.counters["allocs_per_round_trip"] = static_cast<double>(allocs) / static_cast<double>(n);
    engine::Statics::ResetAll();
}

void BM_PopupRoundTripFaded(benchmark::State& state) {
    Rig rig = SetUp(content::kPopupScreenTemplate);
    const int frames = FadeFrames();
    for (int i = 0; i < kWarmUp; ++i) RoundTrip(rig, frames);
    std::uint64_t allocs = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        const auto before = bench::AllocationCount();
        RoundTrip(rig, frames);
        allocs += bench::AllocationCount() - before;
        ++n;
    }
    state.counters["allocs_per_round_trip"] = static_cast<double>(allocs) / static_cast<double>(n);
    engine::Statics::ResetAll();
}

}  // namespace

BENCHMARK(BM_PopupRoundTripInstant)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PopupRoundTripFaded)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The figures the screen system is held to: 1,000 round trips after warm-up.
    const Figures instant = Measure(content::kLayerScreenTemplate, 0);
    const Figures faded = Measure(content::kPopupScreenTemplate, FadeFrames());
    engine::Log::SetConsoleEnabled(true);
    engine::Log::Info("screen + popup + end, instant: " + std::to_string(instant.microsPerRoundTrip) +
                      " us/round trip, " + std::to_string(instant.allocsPerRoundTrip) +
                      " allocations/round trip (target 0)" + (instant.popupClosed ? "" : " [popup still open]"));
    engine::Log::Info("screen + popup + end, faded (" + std::to_string(FadeFrames() * 2) +
                      " frames): " + std::to_string(faded.microsPerRoundTrip) + " us/round trip, " +
                      std::to_string(faded.allocsPerRoundTrip) + " allocations/round trip" +
                      (faded.popupClosed ? "" : " [popup still open]"));
    return 0;
}
