// Throughput of the separator-text serializer and the text scrambler over a
// 10,000-pair text, side by side with nlohmann-json writing and reading the
// same pairs as one JSON object. Each figure is MB/s of the text handled; the
// ratios to the JSON figures are printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/serialization/BasicEncryption.h"
#include "core/serialization/SimpleDataSerializer.h"
#include "support/AllocCounter.h"

namespace {

using TrelkEngine::BasicEncryption;
using TrelkEngine::SimpleDataSerializer;

constexpr int kPairs = 10000;

// The inputs shared by all the benchmarks, made once and only read afterwards. The order in the
// constructor matters: text has to exist before it is scrambled, and json has to be filled before
// it is dumped.
struct Data {
    std::vector<std::string> keys;
    std::vector<std::string> values;
    std::string text;        // the serializer's form
    nlohmann::json json;     // the same pairs as an object
    std::string jsonText;
    std::string scrambled;   // the scrambler's form of text

    Data() {
        for (int i = 0; i < kPairs; ++i) {
            keys.push_back("key_" + std::to_string(i));
            // Varies the number in the text without any randomness, so every run handles the same
            // bytes: pair 13 gives 102947 % 100000, hence "value 2947 of the save buffer". The
            // largest product, 9999 * 7919, is about 79 million and fits an int.
            values.push_back("value " + std::to_string(i * 7919 % 100000) + " of the save buffer");
        }
        // Neither separator occurs in the keys or values made above, so the plain pairs hold
        // nothing that could be taken for one.
        SimpleDataSerializer s(u'&', u'=', std::string("null"));
        text = s.SerializePairs(
            kPairs, [&](int i) { return std::optional<std::string>(keys[static_cast<std::size_t>(i)]); },
            [&](int i) { return std::optional<std::string>(values[static_cast<std::size_t>(i)]); });
        json = nlohmann::json::object();
        for (int i = 0; i < kPairs; ++i) json[keys[static_cast<std::size_t>(i)]] = values[static_cast<std::size_t>(i)];
        jsonText = json.dump();
        scrambled = BasicEncryption::EncryptImmediateFast(text);
    }
};

// Built on the first call. Each benchmark calls it before reading the allocation count, so the
// cost of building the data falls outside both the timing and the counts.
const Data& TheData() {
    static const Data data;
    return data;
}

// bytes is the size of the text handled by one iteration, and is multiplied here by the
// iterations. Call it after the loop, when their number is final.
void Finish(benchmark::State& state, std::size_t bytes, std::uint64_t allocsBefore) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    state.counters["allocs_per_iter"] =
        static_cast<double>(bench::AllocationCount() - allocsBefore) / static_cast<double>(state.iterations());
}

void BM_SimpleDataSerializer_Write(benchmark::State& state) {
    const Data& d = TheData();
    SimpleDataSerializer s(u'&', u'=', std::string("null"));
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        std::string out = s.SerializePairs(
            kPairs, [&](int i) { return std::optional<std::string>(d.keys[static_cast<std::size_t>(i)]); },
            [&](int i) { return std::optional<std::string>(d.values[static_cast<std::size_t>(i)]); });
        benchmark::DoNotOptimize(out);
    }
    Finish(state, d.text.size(), before);
}
BENCHMARK(BM_SimpleDataSerializer_Write);

void BM_SimpleDataSerializer_Read(benchmark::State& state) {
    const Data& d = TheData();
    const SimpleDataSerializer s(u'&', u'=', std::string("null"));
    // Sized in advance because the callback writes by index. The strings live across iterations,
    // so after the first pass assign can mostly reuse their storage, and the allocations per
    // iteration lean towards those of the parser itself.
    std::vector<std::string> keys(kPairs);
    std::vector<std::string> values(kPairs);
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        s.DeserializePairs(d.text, nullptr, [&](int i, std::string_view k, std::optional<std::string_view> v) {
            // The callback receives views, so the characters are copied out here. A missing value
            // is stored as an empty string.
            keys[static_cast<std::size_t>(i)].assign(k);
            values[static_cast<std::size_t>(i)].assign(v.value_or(""));
        });
        benchmark::DoNotOptimize(keys.data());
    }
    Finish(state, d.text.size(), before);
}
BENCHMARK(BM_SimpleDataSerializer_Read);

void BM_BasicEncryption_Scramble(benchmark::State& state) {
    const Data& d = TheData();
    const auto before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(BasicEncryption::EncryptImmediateFast(d.text));
    Finish(state, d.text.size(), before);
}
BENCHMARK(BM_BasicEncryption_Scramble);

void BM_BasicEncryption_Unscramble(benchmark::State& state) {
    const Data& d = TheData();
    const auto before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(BasicEncryption::DecryptImmediateFast(d.scrambled));
    // Counts the plain text, not the scrambled one, so that this figure and the scrambling one are
    // rates over the same number of bytes.
    Finish(state, d.text.size(), before);
}
BENCHMARK(BM_BasicEncryption_Unscramble);

void BM_NlohmannJson_Dump(benchmark::State& state) {
    const Data& d = TheData();
    const auto before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(d.json.dump());
    // The JSON figures count the JSON text, which differs in length from the serializer's. The
    // ratios at the end thus compare throughput, not the time per pair.
    Finish(state, d.jsonText.size(), before);
}
BENCHMARK(BM_NlohmannJson_Dump);

void BM_NlohmannJson_Parse(benchmark::State& state) {
    const Data& d = TheData();
    const auto before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(d.jsonText));
    Finish(state, d.jsonText.size(), before);
}
BENCHMARK(BM_NlohmannJson_Parse);

// Prints the usual table, then each figure as a multiple of the JSON one.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Lets the base class print its table first, then keeps the rates for Finalize. The counter
    // looked up is the one the library fills from SetBytesProcessed, so a run without it is passed
    // over.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            auto it = run.counters.find("bytes_per_second");
            // A later run of the same name replaces the earlier one, so with repetitions the last
            // is the one compared.
            if (it != run.counters.end()) mbPerSecond_[run.benchmark_name()] = it->second.value / 1e6;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // Writing and scrambling are set against the JSON dump, reading and unscrambling against
        // the JSON parse. The names have to match those of the benchmark functions exactly, as
        // they are the keys of the map.
        const char* rows[][2] = {
            {"BM_SimpleDataSerializer_Write", "BM_NlohmannJson_Dump"},
            {"BM_SimpleDataSerializer_Read", "BM_NlohmannJson_Parse"},
            {"BM_BasicEncryption_Scramble", "BM_NlohmannJson_Dump"},
            {"BM_BasicEncryption_Unscramble", "BM_NlohmannJson_Parse"},
        };
        std::printf("\n%-32s %10s   %-24s %10s   %s\n", "figure", "MB/s", "against", "MB/s", "ratio");
        for (const auto& row : rows) {
            auto a = mbPerSecond_.find(row[0]);
            auto b = mbPerSecond_.find(row[1]);
            // A row is left out when either side did not run, for example under a name filter. The
            // test for a positive rate protects the division below. With 300 MB/s against 150 the
            // row ends in 2.00x.
            if (a == mbPerSecond_.end() || b == mbPerSecond_.end() || b->second <= 0.0) continue;
            std::printf("%-32s %10.1f   %-24s %10.1f   %.2fx\n", row[0], a->second, row[1], b->second,
                        a->second / b->second);
        }
    }

private:
    std::map<std::string, double> mbPerSecond_;
};

}  // namespace

// Written out in place of the library's ready-made main because the custom reporter has to be
// handed to the run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
