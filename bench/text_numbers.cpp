// Number and date texts: shortest round-trip, fixed and custom formats and
// parsing, per call, beside the C library's printf and strtod as a reference.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/text/DateTime.h"
#include "engine/text/NumberText.h"

namespace {

// The number benchmarks share 1024 doubles between -1e6 and 1e6, drawn with a fixed seed, so the
// engine's functions and the C library references work on the same input. Values, and for the
// parsers their texts, are prepared before the timed loop, which handles one per iteration. The
// two date benchmarks repeat one constant input instead. DoNotOptimize keeps each result in use,
// so the compiler cannot drop the work.
std::vector<double> Values() {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> dist(-1e6, 1e6);
    std::vector<double> v(1024);
    for (auto& x : v) x = dist(rng);
    return v;
}

void BM_DoubleToString(benchmark::State& state) {
    auto values = Values();
    std::size_t i = 0;
    // The mask wraps the index because 1024 is a power of two: 1023 stays 1023 and 1024 becomes 0.
    // It must change along with the size in Values().
    for (auto _ : state) benchmark::DoNotOptimize(engine::DoubleToString(values[i++ & 1023]));
}

void BM_FloatToString(benchmark::State& state) {
    auto values = Values();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine::FloatToString(static_cast<float>(values[i++ & 1023])));
}

void BM_PrintfG17(benchmark::State& state) {
    auto values = Values();
    std::size_t i = 0;
    char buf[64];
    for (auto _ : state) {
        // Seventeen significant digits read back to the same double, though not always as the
        // shortest text: 0.1 becomes 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.17g", values[i++ & 1023]);
        benchmark::DoNotOptimize(std::string(buf));
    }
}

void BM_FormatF2(benchmark::State& state) {
    auto values = Values();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine::FormatDouble(values[i++ & 1023], "F2"));
}

void BM_FormatCustom(benchmark::State& state) {
    auto values = Values();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine::FormatDouble(values[i++ & 1023], "#,##0.##"));
}

void BM_TryParseDouble(benchmark::State& state) {
    auto values = Values();
    std::vector<std::string> texts;
    // Formatting happens outside the timed loop, and BM_Strtod builds its texts the same way, so
    // both parsers read identical strings.
    for (double v : values) texts.push_back(engine::DoubleToString(v));
    std::size_t i = 0;
    double out = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine::TryParseDouble(texts[i++ & 1023], out));
}

void BM_Strtod(benchmark::State& state) {
    auto values = Values();
    std::vector<std::string> texts;
    for (double v : values) texts.push_back(engine::DoubleToString(v));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(std::strtod(texts[i++ & 1023].c_str(), nullptr));
}

void BM_DateTimeRoundTripText(benchmark::State& state) {
    engine::DateTime t(2024, 3, 5, 14, 7, 9, 123, engine::DateTimeKind::Utc);
    for (auto _ : state) benchmark::DoNotOptimize(t.ToString("o"));
}

void BM_HttpDateParse(benchmark::State& state) {
    engine::DateTime out;
    for (auto _ : state) benchmark::DoNotOptimize(engine::DateTime::TryParseHttpDate("Tue, 15 Nov 1994 08:12:31 GMT", out));
}

}  // namespace

BENCHMARK(BM_DoubleToString);
BENCHMARK(BM_FloatToString);
BENCHMARK(BM_PrintfG17);
BENCHMARK(BM_FormatF2);
BENCHMARK(BM_FormatCustom);
BENCHMARK(BM_TryParseDouble);
BENCHMARK(BM_Strtod);
BENCHMARK(BM_DateTimeRoundTripText);
BENCHMARK(BM_HttpDateParse);
BENCHMARK_MAIN();
