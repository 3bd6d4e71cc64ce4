// JSON documents: reading and writing a 1 MB text into and out of the tree,
// in MB/s beside nlohmann's own parse and dump of the same text (ratios at
// the end); deep copy and merge of an object of 10,000 members, µs.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/extensions/ExtensionsJson.h"
#include "engine/log/Log.h"
#include "support/AllocCounter.h"
#include "support/RatioReporter.h"

namespace {

namespace X = TrelkEngine::Extensions;
using TrelkEngine::JsonDataPtr;

// Builds one set of JSON inputs and times the project's reader and writer against nlohmann's on
// the same text, then deep copy and merge on wide objects. The inputs live in one static instance
// reached through D(), which the benchmarks share and see as const. Bytes() turns each run into a
// byte rate and an allocation count, and main hands the byte rates to a reporter that sets each
// subject beside its baseline.
struct Data {
    std::string text;  // about 1 MB: records of mixed kinds
    JsonDataPtr tree;
    nlohmann::json json;
    JsonDataPtr wide, wideOther;  // 10,000 members each

    Data() {
        std::string t = "{\"records\":[";
        // Stops at the first record that brings the text to 1,048,576 bytes or more, so the size
        // ends slightly above 1 MB and the record count follows from it.
        for (int i = 0; t.size() < (1u << 20); ++i) {
            if (i) t += ',';
            // "big" starts at 5000000000, beyond 32 bits, so the parsers must handle 64-bit
            // integers; "score" is written with six decimals, such as 0.250000 for record 1.
            t += "{\"id\":" + std::to_string(i) + ",\"name\":\"record number " + std::to_string(i) +
                 "\",\"score\":" + std::to_string(i * 0.25) + ",\"big\":" + std::to_string(5000000000LL + i) +
                 ",\"ok\":" + (i % 2 ? "true" : "false") + ",\"tags\":[\"a\",\"b\",\"c\"]}";
        }
        text = t + "]}";
        tree = X::LoadJson(text);
        json = nlohmann::json::parse(text);
        wide = TrelkEngine::JsonData::Object();
        wideOther = TrelkEngine::JsonData::Object();
        for (int i = 0; i < 10000; ++i) {
            wide->Set("key" + std::to_string(i), TrelkEngine::JsonData::Int(i));
            // The doubled index makes half the keys collide: key0, key2, up to key9998 are also in
            // wide, while key10000 to key19998 are new, so a merge meets 5,000 shared and 5,000
            // added members.
            wideOther->Set("key" + std::to_string(i * 2), TrelkEngine::JsonData::String("v"));
        }
    }
};
// The instance is built on the first call and kept until the program exits.
const Data& D() {
    static const Data d;
    return d;
}

// Call this after the benchmark loop, when the iteration count is final; before is the allocation
// count read ahead of the loop.
void Bytes(benchmark::State& state, std::size_t bytes, std::uint64_t before) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["allocs_per_iter"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_LoadJson_1MB(benchmark::State& state) {
    const auto before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(X::LoadJson(D().text));
    Bytes(state, D().text.size(), before);
}
BENCHMARK(BM_LoadJson_1MB)->Unit(benchmark::kMillisecond);

void BM_Nlohmann_Parse_1MB(benchmark::State& state) {
    const auto before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(D().text));
    Bytes(state, D().text.size(), before);
}
BENCHMARK(BM_Nlohmann_Parse_1MB)->Unit(benchmark::kMillisecond);

void BM_SafeToJson_1MB(benchmark::State& state) {
    const auto before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(X::SafeToJson(D().tree, nullptr));
    // The size of the source text is used for both writers, so the ratio of their rates is the
    // ratio of their times.
    Bytes(state, D().text.size(), before);
}
BENCHMARK(BM_SafeToJson_1MB)->Unit(benchmark::kMillisecond);

void BM_Nlohmann_Dump_1MB(benchmark::State& state) {
    const auto before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(D().json.dump());
    Bytes(state, D().text.size(), before);
}
BENCHMARK(BM_Nlohmann_Dump_1MB)->Unit(benchmark::kMillisecond);

void BM_DeepCopy_10000Members(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(X::DeepCopyJson(D().wide));
}
BENCHMARK(BM_DeepCopy_10000Members)->Unit(benchmark::kMicrosecond);

void BM_Merge_10000Members(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(X::MergeJsonObjects(D().wide, D().wideOther));
}
BENCHMARK(BM_Merge_10000Members)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Names must match the registered benchmarks. bytes_per_second comes from SetBytesProcessed,
    // and 1e-6 scales it to units of a million bytes.
    bench::RatioReporter reporter({
        {"BM_LoadJson_1MB", "BM_Nlohmann_Parse_1MB", "bytes_per_second", 1e-6, "MB/s"},
        {"BM_SafeToJson_1MB", "BM_Nlohmann_Dump_1MB", "bytes_per_second", 1e-6, "MB/s"},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
