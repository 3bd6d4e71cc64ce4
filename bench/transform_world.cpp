// World queries on an unchanged transform five deep (localToWorldMatrix and
// position), beside a plain read of a stored matrix and vector; and the cost of a
// world position set under a parent chain that does not move.
//
// The reads alternate with their baselines sample by sample; each iteration makes
// the compiler read memory again, so neither side is hoisted out of its loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/transform/Transform.h"

namespace {

constexpr int kDepth = 5;

// A chain of kDepth transforms, each moved, turned and scaled; returns the leaf.
engine::Transform* BuildChain() {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
    engine::Transform* parent = nullptr;
    for (int i = 0; i < kDepth; ++i) {
        engine::Transform* t = engine::GameObject::Create("t", parent)->transform();
        t->localPosition(engine::Vector3(1.0f, 2.0f, 3.0f));
        t->localRotation(engine::Quaternion::Euler(10.0f, 20.0f, 30.0f));
        t->localScale(engine::Vector3(1.1f, 1.0f, 0.9f));
        parent = t;
    }
    return parent;
}

// What a plain read is held against: values already in memory.
struct Stored {
    engine::Matrix4x4 matrix;
    engine::Vector3 position;
};

constexpr int kReads = 20000;

template <typename F>
double NsPerRead(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kReads; ++i) {
        benchmark::ClobberMemory();
        f();
    }
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / kReads;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One query on the leaf per iteration.
template <typename Read>
void LeafRead(benchmark::State& state, Read read) {
    engine::Transform* leaf = BuildChain();
    for (auto _ : state) {
        benchmark::ClobberMemory();
        auto v = read(leaf);
        benchmark::DoNotOptimize(v);
    }
    engine::Statics::ResetAll();
}
void BM_LeafMatrix(benchmark::State& state) {
    LeafRead(state, [](engine::Transform* t) { return t->localToWorldMatrix(); });
}
void BM_LeafPosition(benchmark::State& state) {
    LeafRead(state, [](engine::Transform* t) { return t->position(); });
}
// A world position set under a still parent: the parent's cached inverse serves it.
void BM_LeafSetPosition(benchmark::State& state) {
    engine::Transform* leaf = BuildChain();
    float x = 0.0f;
    for (auto _ : state) {
        leaf->position(engine::Vector3(x += 0.001f, 1.0f, 2.0f));
        engine::Vector3 p = leaf->position();
        benchmark::DoNotOptimize(p);
    }
    engine::Statics::ResetAll();
}
BENCHMARK(BM_LeafMatrix);
BENCHMARK(BM_LeafPosition);
BENCHMARK(BM_LeafSetPosition);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    engine::Transform* leaf = BuildChain();
    auto stored = std::make_unique<Stored>(Stored{leaf->localToWorldMatrix(), leaf->position()});
    const Stored* plain = stored.get();
    std::vector<double> matrix, matrixPlain, position, positionPlain;
    for (int s = 0; s < 101; ++s) {
        matrix.push_back(NsPerRead([&] {
            engine::Matrix4x4 m = leaf->localToWorldMatrix();
            benchmark::DoNotOptimize(m);
        }));
        matrixPlain.push_back(NsPerRead([&] {
            engine::Matrix4x4 m = plain->matrix;
            benchmark::DoNotOptimize(m);
        }));
        position.push_back(NsPerRead([&] {
            engine::Vector3 p = leaf->position();
            benchmark::DoNotOptimize(p);
        }));
        positionPlain.push_back(NsPerRead([&] {
            engine::Vector3 p = plain->position;
            benchmark::DoNotOptimize(p);
        }));
    }
    const double m = Median(matrix), mp = Median(matrixPlain), p = Median(position), pp = Median(positionPlain);
    std::printf("unchanged transform %d deep: localToWorldMatrix %.2f ns, stored matrix read %.2f ns, ratio %.2f "
                "(target <= 2)\n",
                kDepth, m, mp, m / mp);
    std::printf("unchanged transform %d deep: position %.2f ns, stored vector read %.2f ns, ratio %.2f (target <= 2)\n",
                kDepth, p, pp, p / pp);
    engine::Statics::ResetAll();
    return 0;
}
