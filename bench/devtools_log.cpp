// The log pieces: a LogBuffer entry (1M units, with time stamps) in ns and
// allocations per entry (target 0); a DebugLogSerializer record in µs beside a
// bare buffered write of the same bytes (ratio); LogData allocations per line
// once its pool has turned over (target 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "devtools/logging/DebugLogSerializer.h"
#include "devtools/logging/LogBuffer.h"
#include "devtools/logging/LogData.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "support/AllocCounter.h"

namespace {

const std::string kMessage = "[SceneLoader] Loading scene Level1 (single, asynchronous)";
// The first line stands for the log call itself and the second for its caller. The baselines write
// only what follows the first newline, so the newline must stay for them to drop that line.
const std::string kTrace = "engine::Log::Info\nvoid SceneLoader::Load() (at shell/scenes/SceneLoader.cpp:120)";

std::string DataDir() { return (std::filesystem::temp_directory_path() / "kelvo-bench-log").string(); }

// Starts from reset statics, and deletes the directory before InitPaths is given it, so files from
// an earlier run cannot affect the one being measured.
void StartWorld() {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    std::filesystem::remove_all(DataDir());
    engine::Application::InitPaths(DataDir());
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
    engine::World::Get().Step();
}

void BM_LogBufferEntry(benchmark::State& state) {
    StartWorld();
    TrelkEngine::LogBuffer buffer(TrelkEngine::LogBuffer::EBufferSize::_1M, true);
    // The message is 57 characters, so 100,000 entries come to 5.7 million, several times the
    // buffer's 1M units even before time stamps.
    for (int i = 0; i < 100000; ++i) buffer.Log(kMessage);  // wrapped: every entry drops one
    std::uint64_t allocs = 0;
    // The counting wrapper runs inside the timed loop, so its small cost is part of the reported
    // ns.
    for (auto _ : state) allocs += bench::AllocationsDuring([&] { buffer.Log(kMessage); });
    state.counters["allocs_per_entry"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LogBufferEntry);

void BM_SerializerRecord(benchmark::State& state) {
    StartWorld();
    engine::GameObject::Create("DeveloperTools")->AddComponent<TrelkEngine::DebugLogSerializer>();
    // Raising the event directly hands subscribers a fixed message and trace, so the cost of
    // Log::Info itself stays out of the figure.
    auto& event = engine::Log::MessageReceived();
    std::uint64_t allocs = 0;
    for (auto _ : state) allocs += bench::AllocationsDuring([&] { event(kMessage, kTrace, engine::LogType::Log); });
    state.counters["allocs_per_record"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    // The next benchmark does not call StartWorld, so without this the world and its serializer
    // would live on through it.
    engine::World::Get().Shutdown();
}
BENCHMARK(BM_SerializerRecord);

// Baseline: the same bytes written with one buffered fwrite per record.
void BM_BareBufferedWrite(benchmark::State& state) {
    // Needed because this benchmark skips StartWorld and may be run alone by a filter; fopen does
    // not create missing directories.
    std::filesystem::create_directories(DataDir());
    std::FILE* f = std::fopen((DataDir() + "/bare.txt").c_str(), "wb");
    // The newline is at index 17, so substr(18) starts at "void SceneLoader::Load()". The record
    // is the message, the caller line and a blank line, each ended with CRLF.
    const std::string record = kMessage + "\r\n" + kTrace.substr(kTrace.find('\n') + 1) + "\r\n\r\n";
    for (auto _ : state) std::fwrite(record.data(), 1, record.size(), f);
    // The last flush happens here, outside the timed loop.
    std::fclose(f);
}
BENCHMARK(BM_BareBufferedWrite);

void BM_LogDataTurnedOver(benchmark::State& state) {
    StartWorld();
    TrelkEngine::LogData data(256, 40);
    // 512 lines are twice the 256 given to the constructor, so the pool turns over before counting
    // starts. The measured lines repeat the same text and change only the type.
    for (int i = 0; i < 512; ++i) data.OnLog(kMessage, kTrace, engine::LogType::Log);
    std::uint64_t allocs = 0;
    for (auto _ : state) allocs += bench::AllocationsDuring([&] { data.OnLog(kMessage, kTrace, engine::LogType::Warning); });
    state.counters["allocs_per_line"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LogDataTurnedOver);

// Mean microseconds per call: the clock is read only twice for the whole batch, so its cost is
// spread over all runs. A batch of 200,000 calls taking 100 ms gives 0.5. runs must be above zero.
template <typename F>
double UsPer(int runs, F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) f();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / runs;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The serializer's record against a bare buffered write of the same bytes.
    constexpr int kRuns = 200000;
    // The last benchmark leaves its world standing, so the comparison starts a fresh one. It runs
    // whatever benchmark filter was given.
    StartWorld();
    engine::GameObject::Create("DeveloperTools")->AddComponent<TrelkEngine::DebugLogSerializer>();
    auto& event = engine::Log::MessageReceived();
    // Unlike BM_SerializerRecord, this times the bare event call with no allocation counting
    // around it, as does the write below, so the ratio compares like with like.
    const double record = UsPer(kRuns, [&] { event(kMessage, kTrace, engine::LogType::Log); });
    engine::World::Get().Shutdown();
    std::FILE* f = std::fopen((DataDir() + "/bare.txt").c_str(), "wb");
    const std::string bytes = kMessage + "\r\n" + kTrace.substr(kTrace.find('\n') + 1) + "\r\n\r\n";
    const double bare = UsPer(kRuns, [&] { std::fwrite(bytes.data(), 1, bytes.size(), f); });
    std::fclose(f);
    std::filesystem::remove_all(DataDir());
    // StartWorld turned the console off; it has to be on again for the result line to show.
    engine::Log::SetConsoleEnabled(true);
    engine::Log::Info("log file record " + std::to_string(record) + " us, bare buffered write " + std::to_string(bare) +
                      " us, ratio " + std::to_string(record / bare));
    return 0;
}
