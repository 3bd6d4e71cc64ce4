// The sound facade in a steady frame, one-shot plays, and loopback rendering.
//
//   SteadyFrame: 32 one-shot and 16 looping sounds playing and a music
//     cross-fade always running: us per world frame (facade, pools, device
//     sync and the loopback render of 1/60 s), the same less the render, and
//     heap allocations per frame (malloc and operator new; target 0).
//   PlayOneShot: ns per PlayOneShotSFX call and allocations per call (target 0).
//   Render: ms of CPU per second of rendered audio with the same 50 voices.
#include <benchmark/benchmark.h>


#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "shell/sound/SoundFacade.h"
#include "support/AllocCounter.h"

namespace {

using TrelkEngine::SoundFacade;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kOneShots = 32;
constexpr int kLoops = 16;

std::shared_ptr<engine::AudioClip> Sine(const char* name, float hz, float seconds) {
    const auto frames = static_cast<std::int64_t>(seconds * 48000);
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (std::int64_t i = 0; i < frames; ++i)
        s[static_cast<std::size_t>(i)] = 0.2f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / 48000.0f);
    return engine::AudioClip::Create(name, frames, 1, 48000, s);
}

struct Rig {
    SoundFacade* facade = nullptr;
    std::shared_ptr<engine::AudioMixer> mixer;
};

Rig Build(int oneShotPool) {
    engine::Statics::ResetAll();
    engine::Application::InitPaths((std::filesystem::temp_directory_path() / "kelvo-bench-sound").string());
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(kFrame));
    engine::AudioSystem::Install(engine::AudioSystem::Device::Loopback);
    Rig r;
    r.mixer = engine::AudioMixer::Create("BenchMixer");
    auto music = r.mixer->AddGroup("Music");
    auto m1 = r.mixer->AddGroup("Music1", music);
    auto m2 = r.mixer->AddGroup("Music2", music);
    auto sfx = r.mixer->AddGroup("SFX");
    auto game = r.mixer->AddGroup("Game", sfx);
    r.mixer->ExposeVolume(SoundFacade::MIXER_PARAM_VOL_MUSIC1, m1);
    r.mixer->ExposeVolume(SoundFacade::MIXER_PARAM_VOL_MUSIC2, m2);
    r.mixer->ExposeVolume(SoundFacade::MIXER_PARAM_VOL_SFX_GAME, game);
    engine::World::Get().BeginConstruction();
    r.facade = engine::GameObject::Create("SoundFacade")->AddComponent<SoundFacade>();
    SoundFacade* f = r.facade;
    f->_mixerProject = r.mixer;
    f->_mixerGroupMusicTrack1 = m1;
    f->_mixerGroupMusicTrack2 = m2;
    f->_oneShotPoolSize = oneShotPool;
    TrelkEngine::SoundFacadeMusicInfo a, b;
    a.musicGroupName = "A";
    a.audioClips = {Sine("A", 420, 4)};
    b.musicGroupName = "B";
    b.audioClips = {Sine("B", 660, 4)};
    f->_music = {a, b};
    TrelkEngine::SoundFacadeSoundEffectInfo shot, loop;
    shot.soundGroupName = "ShotSoundGroupWithALongName";  // longer than any short-string buffer
    shot.audioClips = {Sine("Shot", 1000, 1.5f)};
    shot.mixer = game;
    loop.soundGroupName = "Loop";
    loop.audioClips = {Sine("Loop", 700, 1)};
    loop.mixer = game;
    f->_soundEffectGroups = {shot, loop};
    engine::World::Get().EndConstruction();
    for (int i = 0; i < 5 && !f->_pInitialised(); ++i) engine::World::Get().Step();
    return r;
}

// A completion that plays the same group again keeps 32 one-shots going.
void Replay(SoundFacade* f) {
    f->PlayOneShotSFX("ShotSoundGroupWithALongName", 0.0f,
                      [f](const TrelkEngine::SoundFacadeSoundEffectInfo&) { Replay(f); });
}

void Fill(SoundFacade* f) {
    for (int i = 0; i < kOneShots; ++i) Replay(f);
    for (int i = 0; i < kLoops; ++i) f->PlayLoopingSFX("Loop");
    f->PlayMusic("A");
}

void SteadyFrame(benchmark::State& state) {
    Rig r = Build(kOneShots + 1);  // a completing player replays before it is back in the pool
    SoundFacade* f = r.facade;
    Fill(f);
    bool toB = true;
    auto fade = [&] {
        f->PlayMusic(toB ? "B" : "A", 2.0f);
        toB = !toB;
    };
    fade();
    for (int i = 0; i < 200; ++i) {  // warm: every player has completed and replayed at least once
        if (!f->_pIsMusicFading()) fade();
        engine::World::Get().Step();
    }
    std::uint64_t allocs = 0;
    double renderSeconds = 0.0, stepSeconds = 0.0;
    for (auto _ : state) {
        if (!f->_pIsMusicFading()) fade();
        const std::uint64_t before = bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        engine::World::Get().Step();
        stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocs += bench::AllocationCount() - before;
    }
    // The render part alone: the same voices, one frame of samples at a time.
    const int renderFrames = 600;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < renderFrames; ++i) engine::AudioSystem::SyncAndRender(kFrame);
    renderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / renderFrames;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
    state.counters["render_us_per_frame"] = renderSeconds * 1e6;
    const double frameUs = stepSeconds / frames * 1e6;
    state.counters["frame_us"] = frameUs;
    state.counters["facade_pools_sync_us"] = frameUs - renderSeconds * 1e6;
    state.counters["one_shots_in_use"] = f->_pOneShotPool()->_pUsedCount();
    state.counters["loops_in_use"] = f->_pLoopingPool()->_pUsedCount();
    engine::Statics::ResetAll();
}

void PlayOneShot(benchmark::State& state) {
    Rig r = Build(kOneShots);
    SoundFacade* f = r.facade;
    // Warm every player once.
    for (int i = 0; i < kOneShots; ++i) f->PlayOneShotSFX("ShotSoundGroupWithALongName");
    f->_pOneShotPool()->StopAll();
    engine::World::Get().Step();
    std::uint64_t allocs = 0, calls = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kOneShots; ++i)
            benchmark::DoNotOptimize(f->PlayOneShotSFX("ShotSoundGroupWithALongName", 0.0f, nullptr, "tag"));
        const auto t1 = std::chrono::steady_clock::now();
        allocs += bench::AllocationCount() - before;
        calls += kOneShots;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        f->_pOneShotPool()->StopAll();
        engine::World::Get().Step();  // returns them to the pool
    }
    state.counters["allocs_per_call"] = static_cast<double>(allocs) / static_cast<double>(calls);
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Statics::ResetAll();
}

void Render(benchmark::State& state) {
    Rig r = Build(kOneShots);
    Fill(r.facade);
    engine::World::Get().Step();
    double cpu = 0.0;
    for (auto _ : state) {
        const std::clock_t c0 = std::clock();
        engine::AudioSystem::SyncAndRender(1.0);  // one second of audio
        cpu += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    }
    state.counters["ms_cpu_per_s_audio"] = 1000.0 * cpu / static_cast<double>(state.iterations());
    engine::Statics::ResetAll();
}

}  // namespace

BENCHMARK(SteadyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlayOneShot)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Render)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
