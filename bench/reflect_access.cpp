// Reflection: reading a number by member name beside reading the member
// directly (ns per read, ratio; allocations per read), and walking a
// four-step data path (children[0].pose.position.x).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/extensions/ExtensionsReflection.h"
#include "core/reflection/DataPath.h"
#include "core/reflection/DataPathExtensions.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"
#include "support/AllocCounter.h"
#include "support/RatioReporter.h"

namespace {

// Compares reads through the reflection layer with plain C++ reads of the same members. Both types
// are registered by name, and one shared two-node graph is built on first use. The benchmarks come
// in pairs, one direct and one by name or path, and main hands the pair names to the reporter that
// prints the ratios.
struct BenchPose {
    engine::Vector3 position;
    float angle = 0;
};

class BenchNode : public engine::Object {
public:
    int id = 0;
    float weight = 1.5f;
    BenchPose pose;
    // Plain pointers that own nothing; the nodes belong to Graph.
    std::vector<BenchNode*> children;
    float speed = 3.25f;  // declared last, so a lookup passes the others
};

}  // namespace

KELVO_REFLECT(BenchPose) {
    r.Field("position", &BenchPose::position);
    r.Field("angle", &BenchPose::angle);
}
// These strings are what the lookups and the data path are matched against, so renaming one means
// changing the benchmarks too.
KELVO_REFLECT(BenchNode) {
    r.Field("id", &BenchNode::id);
    r.Field("weight", &BenchNode::weight);
    r.Field("pose", &BenchNode::pose);
    r.Field("children", &BenchNode::children);
    r.Field("speed", &BenchNode::speed);
}

namespace {

using engine::reflect::Value;
namespace X = TrelkEngine::Extensions;

// root points at child inside the same object, so a copy would still point at the first one's
// child. G() keeps a single static instance that never moves.
struct Graph {
    BenchNode root, child;
    Graph() {
        engine::reflect::Register<BenchPose>();
        engine::reflect::Register<BenchNode>();
        root.children.push_back(&child);
        child.pose.position = engine::Vector3(1, 2, 3);
    }
};
// Each benchmark calls this before its loop, so building the graph and registering the types is
// not timed.
Graph& G() {
    static Graph g;
    return g;
}

// Call it after the loop, with the count taken just before the loop; it spreads the difference
// over the iterations.
void Allocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_iter"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_Direct_Field(benchmark::State& state) {
    BenchNode* n = &G().root;
    benchmark::DoNotOptimize(n);
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        // Makes the compiler assume n may have changed, so the field is loaded again each time
        // round and the read is not moved out of the loop.
        benchmark::DoNotOptimize(n);
        float v = n->speed;
        benchmark::DoNotOptimize(v);
    }
    Allocations(state, before);
}
BENCHMARK(BM_Direct_Field);

void BM_GetFieldOrProperty_ByName(benchmark::State& state) {
    const Value target = Value::FromObject(&G().root);
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        float v = 0;
        X::GetFieldOrProperty(target, "speed", false).Get(v);
        benchmark::DoNotOptimize(v);
    }
    Allocations(state, before);
}
BENCHMARK(BM_GetFieldOrProperty_ByName);

void BM_Direct_FourSteps(benchmark::State& state) {
    BenchNode* n = &G().root;
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(n);
        float v = n->children.at(0)->pose.position.x;
        benchmark::DoNotOptimize(v);
    }
    Allocations(state, before);
}
BENCHMARK(BM_Direct_FourSteps);

void BM_GetValue_FourSteps(benchmark::State& state) {
    const Value target = Value::FromObject(&G().root);
    // Built once outside the loop, so constructing the path counts in neither the time nor the
    // allocations.
    const TrelkEngine::DataPath path("children[0].pose.position.x");
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        float v = 0;
        TrelkEngine::DataPathExtensions::GetValue(path, target).Get(v);
        benchmark::DoNotOptimize(v);
    }
    Allocations(state, before);
}
BENCHMARK(BM_GetValue_FourSteps);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Benchmarks are matched by name, so these strings must follow the function names above.
    bench::RatioReporter reporter({
        {"BM_GetFieldOrProperty_ByName", "BM_Direct_Field", "real_time", 1.0, "ns"},
        {"BM_GetValue_FourSteps", "BM_Direct_FourSteps", "real_time", 1.0, "ns"},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
