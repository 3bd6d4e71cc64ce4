// PrefabPool: nanoseconds and heap allocations per allocate + return round
// trip of one instance, beside instantiating and destroying the same template.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/pools/PrefabPool.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "support/AllocCounter.h"

namespace {

// Measures what reusing an instance through the pool saves over building and destroying one each
// time. SetUpWorld starts a fresh world and registers a template carrying this empty script, so
// neither side pays for script work. Each benchmark then runs its round trip inside
// AllocationsDuring, averages the count over the iterations and shuts the world down.
class Bullet : public engine::Script {};

engine::GameObject* SetUpWorld() {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
    engine::Resources::RegisterTemplate("BenchBullet", [] {
        engine::GameObject* go = engine::GameObject::Create("BenchBullet");
        go->AddComponent<Bullet>();
        return go;
    });
    return engine::Resources::LoadTemplate("BenchBullet");
}

void BM_PoolRoundTrip(benchmark::State& state) {
    engine::GameObject* prefab = SetUpWorld();
    auto* pool = engine::GameObject::Create("Pool")->AddComponent<TrelkEngine::PrefabPool>();
    pool->_prefabs = {{prefab, 16}};
    // The prefab list is in place before the pool is initialised from it.
    pool->Initialize();
    for (int i = 0; i < 100; ++i) pool->ReturnToPool(pool->AllocateFromPool());  // warm
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        // The instance goes back before the next one is taken, so at most one is out at a time.
        // The counting wrapper is inside the timed loop in both benchmarks, so its cost falls on
        // both.
        allocs += bench::AllocationsDuring([&] { pool->ReturnToPool(pool->AllocateFromPool()); });
    }
    state.counters["allocs_per_round_trip"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    engine::World::Get().Shutdown();
}

void BM_InstantiateDestroy(benchmark::State& state) {
    engine::GameObject* prefab = SetUpWorld();
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        // No world step runs in this loop, so the instance is destroyed on the spot instead of
        // being left for a later frame.
        allocs += bench::AllocationsDuring(
            [&] { engine::Object::DestroyImmediate(engine::Instantiate(prefab, parent->transform())); });
    }
    state.counters["allocs_per_round_trip"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    engine::World::Get().Shutdown();
}

}  // namespace

BENCHMARK(BM_PoolRoundTrip);
BENCHMARK(BM_InstantiateDestroy);
BENCHMARK_MAIN();
