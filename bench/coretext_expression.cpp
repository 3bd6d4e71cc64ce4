// Cost of the expression parser: compiling a text into its token list, and
// evaluating the compiled form, each once per iteration.
#include <benchmark/benchmark.h>

#include "core/expressions/SimpleMathExpression.h"
#include "support/AllocCounter.h"

namespace {

constexpr const char* kExpr = "sin(x)*2+max(x,3)^2";

void BM_ParseAndCompile(benchmark::State& state) {
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        TrelkEngine::SimpleMathExpression e(kExpr);
        benchmark::DoNotOptimize(e);
    }
    state.counters["allocs_per_iter"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParseAndCompile);

void BM_Evaluate(benchmark::State& state) {
    const TrelkEngine::SimpleMathExpression e(kExpr);
    float x = 0.0f;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.EvaluateForX(x));
        x += 0.001f;
    }
    state.counters["allocs_per_iter"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Evaluate);

}  // namespace

BENCHMARK_MAIN();
