// Save data: a facade save of 10,000 changed keys in 10 groups beside one bare
// write+fsync of the same bytes (text, write and sync printed apart); known-key
// writes through a group beside writes straight to the store; deleting a
// 10,000-key group beside rewriting its values; and a steady frame with 100
// running timers, the open-length count and the clock's countdown, whose
// allocations (malloc included) are counted.
//
// Each pair runs in turn, so a busy machine slows both alike; figures are
// medians. The store folder is on the build's own disk, not a memory file system.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/log/Log.h"
#include "engine/loop/StartupHooks.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/savedata/SaveDataFacade.h"
#include "persistence/time/InternetTime.h"
#include "persistence/timers/SafeTimer.h"
#include "support/AllocCounter.h"

namespace {

using Clock = std::chrono::steady_clock;
using TrelkEngine::ISaveDataGroup;
using TrelkEngine::SaveDataFacade;

// Compares the save-data layer with the plainest way of doing the same work, and checks that a
// steady frame stays free of allocations. Each benchmark opens a Session, which gives it an empty
// store folder and a reset engine, and takes its own clock readings inside the loop. The medians
// go into the shared g, and main prints them after the library has shut down.
constexpr int kGroups = 10;
constexpr int kKeysPerGroup = 1000;
constexpr int kRounds = 15;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }
// Takes a copy, so the caller's samples keep their order; it must not be empty. 15 rounds give
// index 7, the true middle.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Shared by the benchmarks and main. frameAllocs starts at -1, so a run that skipped that
// benchmark does not show the target value of 0.
struct Figures {
    double textMs = 0, writeMs = 0, syncMs = 0, facadeSaveMs = 0;
    double groupWriteNs = 0, storeWriteNs = 0;
    double deleteGroupMs = 0, rewriteGroupMs = 0;
    double frameAllocs = -1, nsPerTimer = 0;
} g;

// A fresh engine over a store folder on disk.
struct Session {
    std::string dir;
    Session() {
        // The process id keeps two runs started from the same folder apart.
        dir = (std::filesystem::current_path() / ("kelvo-bench-savedata-" + std::to_string(::getpid()))).string();
        // Clears what an earlier process with the same id may have left, so the store starts
        // empty.
        std::filesystem::remove_all(dir);
        engine::Statics::ResetAll();
        engine::Log::SetConsoleEnabled(false);
        engine::Application::InitPaths(dir);
    }
    // Resets the engine before the folder goes. Benchmarks declare their Session first, so groups
    // and timers declared after it are destroyed before this runs.
    ~Session() {
        engine::Statics::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Every group uses the same key names, key0 to key999, with the number as the value; the group
// name keeps them apart in the store.
std::vector<std::shared_ptr<ISaveDataGroup>> MakeGroups(int count = kGroups) {
    std::vector<std::shared_ptr<ISaveDataGroup>> groups;
    for (int gi = 0; gi < count; ++gi) {
        auto group = SaveDataFacade::CreateSaveDataGroup("group" + std::to_string(gi));
        for (int k = 0; k < kKeysPerGroup; ++k) group->SetInt("key" + std::to_string(k), k);
        groups.push_back(group);
    }
    return groups;
}

// Builds the names ahead of time so that making strings is not part of the measured writes.
std::vector<std::string> KeyNames() {
    std::vector<std::string> keys;
    for (int k = 0; k < kKeysPerGroup; ++k) keys.push_back("key" + std::to_string(k));
    return keys;
}

void BM_FacadeSaveVsBareWrite(benchmark::State& state) {
    Session session;
    auto groups = MakeGroups();
    const auto keys = KeyNames();
    // Puts a first file on disk, so each measured save replaces an existing store.
    SaveDataFacade::Save();
    std::vector<double> text, write, sync, save;
    int round = 0;
    const std::string bare = session.dir + "/bare.json";
    for (auto _ : state) {
        ++round;
        for (auto& group : groups)
            for (int k = 0; k < kKeysPerGroup; ++k) group->SetInt(keys[static_cast<std::size_t>(k)], k + round);
        auto t0 = Clock::now();
        SaveDataFacade::Save();
        auto t1 = Clock::now();
        save.push_back(Ms(t0, t1));

        t0 = Clock::now();
        // Read after the save and timed on its own, so the cost of producing the text stays out of
        // the bare write's figure.
        const std::string bytes = engine::PlayerPrefs::FileText();
        t1 = Clock::now();
        const int fd = ::open(bare.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::size_t done = 0;
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; an
        // error or zero ends it.
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        const auto t2 = Clock::now();
        ::fsync(fd);
        const auto t3 = Clock::now();
        ::close(fd);
        text.push_back(Ms(t0, t1));
        write.push_back(Ms(t1, t2));
        sync.push_back(Ms(t2, t3));
    }
    g.textMs = Median(text);
    g.writeMs = Median(write);
    g.syncMs = Median(sync);
    g.facadeSaveMs = Median(save);
    // Save time over write plus sync; the text time is left out of the divisor.
    state.counters["ratio"] = g.facadeSaveMs / (g.writeMs + g.syncMs);
}

void BM_GroupWritesVsStore(benchmark::State& state) {
    Session session;
    auto groups = MakeGroups(1);
    const auto keys = KeyNames();
    // The same full keys written straight to the store.
    std::vector<std::string> fullKeys;
    for (const auto& k : keys) fullKeys.push_back("group0_" + k);
    ISaveDataGroup& group = *groups[0];
    std::vector<double> viaGroup, direct;
    // Goes up with each write on both sides, so no write repeats the value already stored. 2,000
    // iterations of 2,000 writes reach 4,000,000, well within an int.
    int v = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int k = 0; k < kKeysPerGroup; ++k) group.SetInt(keys[static_cast<std::size_t>(k)], ++v);
        auto t1 = Clock::now();
        for (int k = 0; k < kKeysPerGroup; ++k) engine::PlayerPrefs::SetInt(fullKeys[static_cast<std::size_t>(k)], ++v);
        auto t2 = Clock::now();
        // Milliseconds to nanoseconds, then per key: 0.05 ms for 1,000 keys is 50 ns.
        viaGroup.push_back(Ms(t0, t1) * 1e6 / kKeysPerGroup);
        direct.push_back(Ms(t1, t2) * 1e6 / kKeysPerGroup);
    }
    g.groupWriteNs = Median(viaGroup);
    g.storeWriteNs = Median(direct);
    state.counters["ratio"] = g.groupWriteNs / g.storeWriteNs;
}

void BM_DeleteGroupVsRewrite(benchmark::State& state) {
    Session session;
    std::vector<std::string> keys;
    for (int k = 0; k < kGroups * kKeysPerGroup; ++k) keys.push_back("key" + std::to_string(k));
    std::vector<double> del, rewrite;
    int round = 0;
    // The group as an earlier run left it in the store: its values and its key list.
    std::string keyList;
    // Gives key0:INT;key1:INT and so on, with no separator at either end.
    for (const auto& k : keys) keyList += (keyList.empty() ? "" : ";") + k + ":INT";
    for (auto _ : state) {
        state.PauseTiming();
        // The delete at the end of each round removes the group, so it is put back here. Values
        // and key list go straight into the store before the group is created, so that the group
        // starts from stored data, and the pause keeps this out of the library's time.
        for (const auto& k : keys) engine::PlayerPrefs::SetInt("big_" + k, 0);
        engine::PlayerPrefs::SetString("big_SDGKLK", keyList);
        auto group = SaveDataFacade::CreateSaveDataGroup("big");
        state.ResumeTiming();
        ++round;
        auto t0 = Clock::now();
        // round starts at 1 and the stored values are 0, so each of these writes is a change.
        for (const auto& k : keys) group->SetInt(k, round);
        auto t1 = Clock::now();
        SaveDataFacade::DeleteSaveDataGroup("big");
        auto t2 = Clock::now();
        rewrite.push_back(Ms(t0, t1));
        del.push_back(Ms(t1, t2));
    }
    g.deleteGroupMs = Median(del);
    g.rewriteGroupMs = Median(rewrite);
    state.counters["ratio"] = g.deleteGroupMs / g.rewriteGroupMs;
}

void BM_SteadyFrameWithTimers(benchmark::State& state) {
    Session session;
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
    content::RegisterStartupHooks();
    engine::StartupHooks::RunBeforeFirstScene();
    std::vector<std::unique_ptr<TrelkEngine::SafeTimer>> timers;
    for (int i = 0; i < 100; ++i)
        timers.push_back(std::make_unique<TrelkEngine::SafeTimer>("timer " + std::to_string(i), false, false));
    engine::GameObject* go = engine::GameObject::Create("InternetTime");
    // Kept inactive while the component is added and its fields are set, so that it becomes active
    // with its settings already in place.
    go->SetActive(false);
    auto* clock = go->AddComponent<TrelkEngine::InternetTime>();
    clock->_initType = TrelkEngine::EInitializeType::MANUAL;
    clock->_serverAddress = "none:";  // refused at once: initialised, and counting down to the next try
    clock->_serverTimeSyncPeriodSecs = 1e9f;
    go->SetActive(true);
    clock->Init(nullptr);
    engine::Log::SetConsoleEnabled(false);
    for (int i = 0; i < 120; ++i) engine::World::Get().Step();  // warm up: caches filled

    std::uint64_t allocs = 0;
    int frames = 0;
    std::vector<double> perTimer;
    for (auto _ : state) {
        const auto a0 = bench::AllocationCount();
        engine::World::Get().Step();
        allocs += bench::AllocationCount() - a0;
        ++frames;
        // A separate call, made after the allocation count is taken, to time the timers without
        // the rest of the frame. The result is divided by the 100 timers.
        const auto t0 = Clock::now();
        TrelkEngine::SafeTimer::IncrementTimers(1.0f / 60.0f);
        const auto t1 = Clock::now();
        perTimer.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / 100.0);
    }
    g.frameAllocs = static_cast<double>(allocs) / frames;
    g.nsPerTimer = Median(perTimer);
    state.counters["allocs/frame"] = g.frameAllocs;
    // Destroys the timers before Session resets the engine.
    timers.clear();
}

// Fixed counts mean one call per benchmark without trial runs, so the medians in g come from a
// full set of rounds.
BENCHMARK(BM_FacadeSaveVsBareWrite)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupWritesVsStore)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteGroupVsRewrite)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SteadyFrameWithTimers)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Stays 0 if the save benchmark was filtered out; the checks in the printouts below then give
    // a ratio of 0 instead of dividing by zero.
    const double bare = g.writeMs + g.syncMs;
    std::printf("facade save of %d changed keys in %d groups (median): %.2f ms; bare write+fsync of the same bytes "
                "%.2f ms (write %.2f, sync %.2f); text %.2f ms; ratio %.2f (target <= 2)\n",
                kGroups * kKeysPerGroup, kGroups, g.facadeSaveMs, bare, g.writeMs, g.syncMs, g.textMs,
                bare > 0 ? g.facadeSaveMs / bare : 0.0);
    std::printf("known-key write: through a group %.1f ns, straight to the store %.1f ns, ratio %.2f (target <= 1.5)\n",
                g.groupWriteNs, g.storeWriteNs, g.storeWriteNs > 0 ? g.groupWriteNs / g.storeWriteNs : 0.0);
    std::printf("10,000-key group: delete %.2f ms, rewrite of its values %.2f ms, ratio %.2f (target <= 2)\n",
                g.deleteGroupMs, g.rewriteGroupMs, g.rewriteGroupMs > 0 ? g.deleteGroupMs / g.rewriteGroupMs : 0.0);
    std::printf("steady frame, 100 timers + open length + clock countdown: %.2f allocations per frame (target 0), "
                "%.2f ns per timer\n",
                g.frameAllocs, g.nsPerTimer);
    return 0;
}
