// The save buffer and the timed events under load:
// - SaveDataBuffer Serialize and Deserialize of 10,000 pairs, beside the same
//   values formatted or parsed with engine/text and joined or split by
//   SimpleDataSerializer, keeping the parsed values (strings are unescaped
//   with the buffer's own byte-exact unescape on both sides; the work the
//   buffer adds is its type names and its index);
// - TimedEventSystem::Update over 1,000 active events (ns per event, heap
//   allocations per frame);
// - saving and loading 1,000 timed events beside an ordered_json dump and
//   parse of the same record.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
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
// Times the save buffer and the timed events against simpler code that does comparable work, and
// prints the results as text lines. The two Report functions do their own timing: MedianPairMs
// alternates subject and baseline, and Ratio formats the two medians. In both, the write is
// measured before the read, because the text left by the last write is the input of the read. Log
// output stays off except inside Print, so engine messages don't mix with the results. One plain
// Google Benchmark case covers Serialize alone.
constexpr int kPairs = 10000;
constexpr int kEvents = 1000;
constexpr int kRounds = 20;

// Statics are reset before the world is initialised, so nothing from an earlier run carries over;
// the fixed clock gives equal steps of 1/60 whatever the machine's speed.
void StartWorld() {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
}

// Same keys and values for the buffer and the baseline: ints, doubles and texts in turn.
void Fill(TrelkEngine::SaveDataBuffer& buffer) {
    // The index picks the kind by its remainder: key0 is an int, key1 a double, key2 a text, key3
    // an int again. BaselineValue and the baseline reader in ReportBuffer repeat this rule, so a
    // change here must be made there too.
    for (int i = 0; i < kPairs; ++i) {
        const std::string key = "key" + std::to_string(i);
        if (i % 3 == 0) buffer.SetInt(key, i * 7);
        else if (i % 3 == 1) buffer.SetDouble(key, i * 0.37);
        else buffer.SetString(key, "value " + std::to_string(i));
    }
}

// Gives the text of the value that Fill stores under the same index, for example 21 for i = 3.
// Texts are escaped here because the baseline serializer is handed finished strings.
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

// Medians of the subject and its baseline run in turn (after one warm-up
// each), so a change in the machine's load reaches both alike.
template <typename F, typename G>
std::pair<double, double> MedianPairMs(F&& subject, G&& baseline) {
    subject();
    baseline();
    std::vector<double> a, b;
    for (int r = 0; r < kRounds; ++r) {
        auto t0 = Clock::now();
        subject();
        a.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        t0 = Clock::now();
        baseline();
        b.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    // With 20 rounds, index 10 picks the upper of the two middle values. A median keeps a single
    // slow round from shifting the result.
    return {a[a.size() / 2], b[b.size() / 2]};
}

// Both rates use the same mb, the size of the subject's text, so they compare time for the same
// content. With mb = 0.2, ms = 2 and baseMs = 1.6 the line shows 100 MB/s against 125 MB/s and a
// ratio of 1.25; lower is better for the subject.
std::string Ratio(const char* what, double ms, double baseMs, double mb) {
    return what + std::to_string(ms) + " ms (" + std::to_string(mb / (ms / 1000.0)) + " MB/s) vs baseline " +
           std::to_string(baseMs) + " ms (" + std::to_string(mb / (baseMs / 1000.0)) + " MB/s), ratio " +
           std::to_string(ms / baseMs) + " (target <= 1.5)";
}

void ReportBuffer() {
    TrelkEngine::SaveDataBuffer buffer("bench", nullptr);
    Fill(buffer);
    TrelkEngine::SimpleDataSerializer serializer(u'&', u'=', std::string("null"));
    // Keys are built ahead of the timing, so the baseline doesn't pay for formatting them; its
    // values are formatted inside the timed call.
    std::vector<std::string> keys;
    for (int i = 0; i < kPairs; ++i) keys.push_back("key" + std::to_string(i));
    std::string text, baseText;
    const auto [serializeMs, baseSerializeMs] = MedianPairMs([&] { text = buffer.Serialize(); },
                                                             [&] {
                                                                 // The serializer asks for keys and values by index
                                                                 // through the two callbacks, so the baseline needs
                                                                 // no map of its own.
                                                                 baseText = serializer.SerializePairs(
                                                                     kPairs,
                                                                     [&](int i) {
                                                                         return std::optional<std::string>(
                                                                             keys[static_cast<std::size_t>(i)]);
                                                                     },
                                                                     [&](int i) {
                                                                         return std::optional<std::string>(
                                                                             BaselineValue(i));
                                                                     });
                                                             });

    // The baseline keeps every parsed value, as the buffer does (not the keys: the map is the buffer's own work).
    TrelkEngine::SaveDataBuffer reader("read", nullptr);
    // Sized in full before the timing, so storing a parsed value never grows a vector. Each vector
    // uses just the slots whose index has its kind: ints 0, 3, 6, doubles 1, 4, 7, texts 2, 5, 8.
    std::vector<std::int32_t> ints(kPairs);
    std::vector<double> doubles(kPairs);
    std::vector<std::string> texts(kPairs);
    // text and baseText still hold the output of the last serialize round, and each side reads its
    // own format.
    const auto [deserializeMs, baseDeserializeMs] = MedianPairMs(
        [&] { reader.Deserialize(text); },
        [&] {
            serializer.DeserializePairs(baseText, [](int) {},
                                        [&](int i, std::string_view, std::optional<std::string_view> v) {
                                            if (!v) return;
                                            const auto at = static_cast<std::size_t>(i);
                                            // The kind comes from the index, as the baseline text
                                            // carries no type names; this works because the pairs
                                            // were written in index order.
                                            if (i % 3 == 0) engine::TryParseInt32(*v, ints[at]);
                                            else if (i % 3 == 1) engine::TryParseDouble(*v, doubles[at]);
                                            else texts[at] = TrelkEngine::SaveDataBuffer::UnescapeString(*v);
                                        });
        });
    // Index 2 is the first text entry, so it shows that unescaping gave back the original. A
    // mismatch prints a line and the report goes on.
    if (reader._pCount() != static_cast<std::size_t>(kPairs) || texts[2] != "value 2")
        Print("save buffer: the texts did not read back");
    // The two texts differ in length because the buffer writes type names, so the baseline's rate
    // is also given for its own size.
    const double mb = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    const double baseMb = static_cast<double>(baseText.size()) / (1024.0 * 1024.0);
    Print("save buffer, 10,000 pairs (" + std::to_string(text.size()) + " bytes; baseline " +
          std::to_string(baseText.size()) + " bytes without type names)");
    Print(Ratio("save buffer, 10,000 pairs: Serialize ", serializeMs, baseSerializeMs, mb) + " [baseline " +
          std::to_string(baseMb / (baseSerializeMs / 1000.0)) + " MB/s of its own text]");
    Print(Ratio("save buffer, 10,000 pairs: Deserialize ", deserializeMs, baseDeserializeMs, mb) + " [baseline " +
          std::to_string(baseMb / (baseDeserializeMs / 1000.0)) + " MB/s of its own text]");
}

// Measures Update over a full set of active events first, then saving and loading that same set.
// The world and its clock object must exist before the first event is started.
void ReportEvents() {
    StartWorld();
    // A clock object, as every run has one (without it each "now" warns); not synced: the device clock.
    engine::GameObject::Create("InternetTime")->AddComponent<TrelkEngine::InternetTime>();
    engine::World::Get().Step();
    TrelkEngine::TimedEventSystem system;
    int fired = 0;
    // The smallest owner that can be registered: it supplies an id, and its other overrides are
    // empty because the benchmark calls the system directly.
    struct Owner final : TrelkEngine::ITimedEvent {
        std::string id;
        std::string _pTimedEventId() const override { return id; }
        void StartTimedEvent(ITimedEvent*, double) override {}
        void RegisterTimedEvent(ITimedEvent*, std::function<void()>) override {}
        void UnRegisterTimedEvent(ITimedEvent*) override {}
    };
    // Created at full size and never grown, because RegisterEvent is given pointers to the
    // elements and a reallocation would leave them dangling.
    std::vector<Owner> owners(kEvents);
    for (int i = 0; i < kEvents; ++i) {
        owners[static_cast<std::size_t>(i)].id = "event" + std::to_string(i);
        // The lengths differ, from 3600 for event0 to 4599 for event999, so the events don't share
        // one end time. The id given here is the one the owner returns, which ties the
        // registration to the started event.
        system.StartEvent(owners[static_cast<std::size_t>(i)].id, 3600.0 + i);
        system.RegisterEvent(&owners[static_cast<std::size_t>(i)], [&fired] { ++fired; });
    }
    // Warm-up, so allocations made by the first updates stay out of the per-frame count.
    for (int i = 0; i < 100; ++i) system.Update();
    constexpr int kFrames = 2000;
    std::uint64_t allocs = 0;
    const auto t0 = Clock::now();
    allocs = bench::AllocationsDuring([&] {
        for (int f = 0; f < kFrames; ++f) system.Update();
    });
    // Divides by frames and then by events: 20 ms in total over 2,000 frames of 1,000 events is 10
    // ns per event.
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / kFrames / kEvents;
    Print("timed events, Update over 1,000 active: " + std::to_string(ns) + " ns/event, " +
                      std::to_string(static_cast<double>(allocs) / kFrames) + " allocations/frame (target 0)");

    std::string record = system.ToJson();
    // ordered_json keeps members in the order they were read, while plain nlohmann::json sorts
    // them by key; the text comparison further down depends on this.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(record);
    std::string dumped;
    const auto [saveMs, dumpMs] = MedianPairMs([&] { record = system.ToJson(); }, [&] { dumped = doc.dump(); });
    TrelkEngine::TimedEventSystem loaded;
    const auto [loadMs, parseMs] = MedianPairMs(
        [&] {
            // Loading is timed as both calls together, FromJson for the record and Initialise
            // after it. The same system is loaded again in every round, so the count checked below
            // must not grow with repeated loads.
            loaded.FromJson(record);
            loaded.Initialise();
        },
        [&] { doc = nlohmann::ordered_json::parse(dumped); });
    // Checks two things: that the record equals nlohmann's compact dump byte for byte, and that
    // the loaded system has all 1,000 events active.
    if (dumped != record || loaded._pNumActiveEvents() != kEvents) Print("timed events: the record did not read back");
    const double mb = static_cast<double>(record.size()) / (1024.0 * 1024.0);
    Print(Ratio("timed events, 1,000: save ", saveMs, dumpMs, mb) + " [baseline: ordered_json dump]");
    Print(Ratio("timed events, 1,000: load ", loadMs, parseMs, mb) + " [baseline: ordered_json parse]");
    engine::Statics::ResetAll();
}

// Times Serialize without a baseline; the buffer is filled once, outside the loop.
void BM_BufferSerialize(benchmark::State& state) {
    TrelkEngine::SaveDataBuffer buffer("bench", nullptr);
    Fill(buffer);
    for (auto _ : state) benchmark::DoNotOptimize(buffer.Serialize());
}

}  // namespace

BENCHMARK(BM_BufferSerialize)->Unit(benchmark::kMillisecond);

// Registered benchmarks run first, then the two reports. The console is switched off before the
// reports, and Print switches it on for one line at a time.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::Log::SetConsoleEnabled(false);
    ReportBuffer();
    ReportEvents();
    return 0;
}
