// WebRequest::PollAll, the per-frame advance of web requests: nanoseconds and
// heap allocations per poll with nothing in flight and with eight requests
// waiting on a server that accepted the connection but has not answered yet
// (the steady-frame target is 0 allocations).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebRequest.h"
#include "support/AllocCounter.h"
#include "support/SilentServer.h"

namespace {

void BM_PollIdle(benchmark::State& state) {
    std::uint64_t allocs = 0;
    std::int64_t polls = 0;
    for (auto _ : state) {
        const auto before = bench::AllocationCount();
        engine::WebRequest::PollAll();
        allocs += bench::AllocationCount() - before;
        ++polls;
    }
    state.counters["allocs_per_poll"] = static_cast<double>(allocs) / static_cast<double>(polls);
}

void BM_PollWaiting(benchmark::State& state) {
    bench::SilentServer server;
    std::vector<std::shared_ptr<engine::WebRequest>> requests;
    for (int i = 0; i < 8; ++i) {
        auto req = engine::WebRequest::Get("http://127.0.0.1:" + std::to_string(server.port) + "/r" +
                                           std::to_string(i));
        req->stallTimeout(3600.0f);
        req->SendWebRequest();
        requests.push_back(req);
    }
    // Let every request connect and send before measuring.
    for (int i = 0; i < 50; ++i) {
        engine::WebRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::uint64_t allocs = 0;
    std::int64_t polls = 0;
    for (auto _ : state) {
        const auto before = bench::AllocationCount();
        engine::WebRequest::PollAll();
        allocs += bench::AllocationCount() - before;
        ++polls;
    }
    state.counters["allocs_per_poll"] = static_cast<double>(allocs) / static_cast<double>(polls);
    state.counters["in_flight"] = static_cast<double>(engine::WebRequest::activeCount());
    for (auto& r : requests) r->Abort();
    engine::WebRequest::PollAll();
}

}  // namespace

BENCHMARK(BM_PollIdle);
BENCHMARK(BM_PollWaiting);
BENCHMARK_MAIN();
