// The save buffer and the timed events under load:
// - SaveDataBuffer Serialize and Deserialize of 10,000 pairs, beside the same
//   values formatted or parsed with engine/text and joined or split by
//   SimpleDataSerializer (the work the buffer adds is its type names and map);
// - TimedEventSystem::Update over 1,000 active events (ns per event, heap
//   allocations per frame);
// - saving and loading 1,000 timed events beside an ordered_json dump and
//   parse of the same record.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/serialization/SimpleDataSerializer.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberText.h"
#include "engine/text/UrlEscape.h"
#include "persistence/savedata/SaveDataBuffer.h"
#include "persistence/time/InternetTime.h"
#include "persistence/time/TimedEventSystem.h"
#include "support/AllocCounter.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPairs = 10000;
constexpr int kEvents = 1000;
constexpr int kRounds = 20;

void StartWorld() {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
}

// Same keys and values for the buffer and the baseline: ints, doubles and texts in turn.
void Fill(TrelkEngine::SaveDataBuffer& buffer) {
    for (int i = 0; i < kPairs; ++i) {
        const std::string key = "key" + std::to_string(i);
        if (i % 3 == 0) buffer.SetInt(key, i * 7);
        else if (i % 3 == 1) buffer.SetDouble(key, i * 0.37);
        else buffer.SetString(key, "value " + std::to_string(i));
    }
}

std::string BaselineValue(int i) {
    if (i % 3 == 0) return engine::Int64ToString(i * 7);
    if (i % 3 == 1) return engine::DoubleToString(i * 0.37);
    return engine::EscapeDataString("value " + std::to_string(i));
}

// Benchmarks print through the engine log's console sink.
void Print(const std::string& line) {
    engine::Log::SetConsoleEnabled(true);
    engine::Log::Info(line);
    engine::Log::SetConsoleEnabled(false);
}

template <typename F>
double MedianMs(F&& f) {
    std::vector<double> ms;
    for (int r = 0; r < kRounds; ++r) {
        const auto t0 = Clock::now();
        f();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void ReportBuffer() {
    TrelkEngine::SaveDataBuffer buffer("bench", nullptr);
    Fill(buffer);
    std::string text;
    const double serializeMs = MedianMs([&] { text = buffer.Serialize(); });
    TrelkEngine::SimpleDataSerializer serializer(u'&', u'=', std::string("null"));
    std::vector<std::string> keys;
    for (int i = 0; i < kPairs; ++i) keys.push_back("key" + std::to_string(i));
    std::string baseText;
    const double baseSerializeMs = MedianMs([&] {
        baseText = serializer.SerializePairs(
            kPairs, [&](int i) { return std::optional<std::string>(keys[static_cast<std::size_t>(i)]); },
            [&](int i) { return std::optional<std::string>(BaselineValue(i)); });
    });
    TrelkEngine::SaveDataBuffer reader("read", nullptr);
    const double deserializeMs = MedianMs([&] { reader.Deserialize(text); });
    std::vector<double> parsed(kPairs);
    const double baseDeserializeMs = MedianMs([&] {
        serializer.DeserializePairs(
            baseText, [](int) {},
            [&](int i, std::string_view, std::optional<std::string_view> v) {
                if (!v) return;
                double d = 0;
                if (i % 3 == 0) {
                    std::int32_t n = 0;
                    engine::TryParseInt32(*v, n);
                    d = n;
                } else if (i % 3 == 1) {
                    engine::TryParseDouble(*v, d);
                } else {
                    d = static_cast<double>(engine::UnescapeDataString(*v).size());
                }
                parsed[static_cast<std::size_t>(i)] = d;
            });
    });
    const double mb = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    Print("save buffer, 10,000 pairs: Serialize " + std::to_string(serializeMs) + " ms (" +
                      std::to_string(mb / (serializeMs / 1000.0)) + " MB/s) vs baseline " +
                      std::to_string(baseSerializeMs) + " ms, ratio " + std::to_string(serializeMs / baseSerializeMs) +
                      " (target <= 1.5)");
    Print("save buffer, 10,000 pairs: Deserialize " + std::to_string(deserializeMs) + " ms (" +
                      std::to_string(mb / (deserializeMs / 1000.0)) + " MB/s) vs baseline " +
                      std::to_string(baseDeserializeMs) + " ms, ratio " +
                      std::to_string(deserializeMs / baseDeserializeMs) + " (target <= 1.5)");
}

void ReportEvents() {
    StartWorld();
    // A clock object, as every run has one (without it each "now" warns); not synced: the device clock.
    engine::GameObject::Create("InternetTime")->AddComponent<TrelkEngine::InternetTime>();
    engine::World::Get().Step();
    TrelkEngine::TimedEventSystem system;
    int fired = 0;
    struct Owner final : TrelkEngine::ITimedEvent {
        std::string id;
        std::string _pTimedEventId() const override { return id; }
        void StartTimedEvent(ITimedEvent*, double) override {}
        void RegisterTimedEvent(ITimedEvent*, std::function<void()>) override {}
        void UnRegisterTimedEvent(ITimedEvent*) override {}
    };
    std::vector<Owner> owners(kEvents);
    for (int i = 0; i < kEvents; ++i) {
        owners[static_cast<std::size_t>(i)].id = "event" + std::to_string(i);
        system.StartEvent(owners[static_cast<std::size_t>(i)].id, 3600.0 + i);
        system.RegisterEvent(&owners[static_cast<std::size_t>(i)], [&fired] { ++fired; });
    }
    for (int i = 0; i < 100; ++i) system.Update();
    constexpr int kFrames = 2000;
    std::uint64_t allocs = 0;
    const auto t0 = Clock::now();
    allocs = bench::AllocationsDuring([&] {
        for (int f = 0; f < kFrames; ++f) system.Update();
    });
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / kFrames / kEvents;
    Print("timed events, Update over 1,000 active: " + std::to_string(ns) + " ns/event, " +
                      std::to_string(static_cast<double>(allocs) / kFrames) + " allocations/frame (target 0)");

    std::string record;
    const double saveMs = MedianMs([&] { record = system.ToJson(); });
    TrelkEngine::TimedEventSystem loaded;
    const double loadMs = MedianMs([&] {
        loaded.FromJson(record);
        loaded.Initialise();
    });
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(record);
    std::string dumped;
    const double dumpMs = MedianMs([&] { dumped = doc.dump(); });
    const double parseMs = MedianMs([&] { doc = nlohmann::ordered_json::parse(dumped); });
    Print("timed events, 1,000: save " + std::to_string(saveMs) + " ms vs ordered_json dump " +
                      std::to_string(dumpMs) + " ms, ratio " + std::to_string(saveMs / dumpMs) + " (target <= 1.5)");
    Print("timed events, 1,000: load " + std::to_string(loadMs) + " ms vs ordered_json parse " +
                      std::to_string(parseMs) + " ms, ratio " + std::to_string(loadMs / parseMs) + " (target <= 1.5)");
    engine::Statics::ResetAll();
}

void BM_BufferSerialize(benchmark::State& state) {
    TrelkEngine::SaveDataBuffer buffer("bench", nullptr);
    Fill(buffer);
    for (auto _ : state) benchmark::DoNotOptimize(buffer.Serialize());
}

}  // namespace

BENCHMARK(BM_BufferSerialize)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::Log::SetConsoleEnabled(false);
    ReportBuffer();
    ReportEvents();
    return 0;
}
