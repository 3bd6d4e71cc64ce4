// Sixteen downloads in flight from a local server that has accepted the
// connections and not answered yet: microseconds per world frame (the
// requests' per-frame polling through their own objects) and heap
// allocations per steady frame (the target is 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "shell/download/DownloadRequest.h"
#include "support/SilentServer.h"
#include "support/WorldFrame.h"

namespace {

constexpr int kDownloads = 16;

void BM_DownloadsInFlight(benchmark::State& state) {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
    bench::SilentServer server;
    std::vector<std::shared_ptr<TrelkEngine::DownloadRequest>> requests;
    for (int i = 0; i < kDownloads; ++i) {
        auto req = std::make_shared<TrelkEngine::DownloadRequest_RemoteOnly>();
        req->requestUrl("http://127.0.0.1:" + std::to_string(server.port) + "/asset" + std::to_string(i));
        req->_requestTimeout = -1.0f;  // waits as long as the benchmark runs
        req->download();
        requests.push_back(req);
    }
    for (int i = 0; i < 60; ++i) {  // connect, send, size every buffer
        engine::World::Get().Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::uint64_t allocs = 0;
    std::int64_t frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        allocs += bench::StepWorldCountingAllocations();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    int downloading = 0;
    for (auto& r : requests) downloading += r->_pCurrentStatus() == TrelkEngine::DownloadStatus::DOWNLOADING;
    state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["in_flight"] = downloading;
    requests.clear();
    engine::World::Get().Shutdown();
}

}  // namespace

BENCHMARK(BM_DownloadsInFlight)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
