// Scene bundles: verification speed in MB/s of a bundle with a 500-object
// room and 8 MB of texture bytes; and milliseconds to build a 500-object room
// from its bundle (open, verify, build) beside building the same pieces at
// the same poses straight from the builder.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "content/bundles/BundleDemo.h"
#include "content/level1/LevelPieces.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/resources/SceneBundle.h"
#include "engine/transform/Transform.h"
#include "game/level/Wall.h"

namespace {

constexpr int kObjects = 500;

// Lays the room out as a grid of 25 columns and 20 rows, one unit apart: object 27 stands at (2,
// 1) and the last one, 499, at (24, 19). Both room benchmarks take their poses from here, which
// keeps them comparable.
engine::Vector3 Pose(int i) { return engine::Vector3(static_cast<float>(i % 25), static_cast<float>(i / 25), 0.0f); }

std::string RoomJson() {
    std::string json = R"({"objects":[)";
    for (int i = 0; i < kObjects; ++i) {
        const engine::Vector3 p = Pose(i);
        // The comma goes before each object except the first, since JSON allows none after the
        // last.
        if (i) json += ",";
        json += R"({"name":"W)" + std::to_string(i) + R"(","kind":"Wall","position":[)" + std::to_string(p.x) + "," +
                std::to_string(p.y) + R"(,0],"settings":{"size":[1,1,0]}})";
    }
    return json + "]}";
}

// Gives each benchmark a fresh world with a fixed frame time. The reset comes first, because
// whatever is set up before it could be wiped by it. Each caller ends with World's Shutdown.
void SetUpWorld() {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(1.0 / 60.0));
    content::RegisterBundleKinds();
}

void ClearWorld() {
    // Works on a copy, because destroying objects changes the world's own list while it would be
    // walked.
    std::vector<engine::GameObject*> all(engine::World::Get().objects().begin(), engine::World::Get().objects().end());
    for (engine::GameObject* go : all)
        if (engine::IsAlive(go) && !go->transform()->parent()) engine::Object::DestroyImmediate(go);
}

void BM_BundleVerify(benchmark::State& state) {
    SetUpWorld();
    // 8 * 1024 * 1024 is 8,388,608 bytes, about 8.4 of the MB used below, where one MB is 1e6
    // bytes. The room's JSON is counted on top of that.
    const std::vector<std::uint8_t> texture(8 * 1024 * 1024, 7);
    const auto bytes = engine::SceneBundle::Pack("room", "Room", RoomJson(), {{{"t.png", "texture", 0, 0, ""}, texture}});
    for (auto _ : state) {
        auto bundle = engine::SceneBundle::Open(bytes, "room");
        if (!bundle) state.SkipWithError("the bundle does not verify");
        benchmark::DoNotOptimize(bundle);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
    // The counter holds the megabytes of one iteration; the flag makes the library multiply them
    // by the iterations and divide by the time.
    state.counters["MB_per_s"] = benchmark::Counter(static_cast<double>(bytes.size()) / 1e6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
    engine::World::Get().Shutdown();
}

void BM_RoomFromBundle(benchmark::State& state) {
    SetUpWorld();
    const auto bytes = engine::SceneBundle::Pack("room", "Room", RoomJson(), {});
    for (auto _ : state) {
        auto bundle = engine::SceneBundle::Open(bytes, "room");
        benchmark::DoNotOptimize(bundle->BuildObjects());
        // Clearing happens with the timer stopped, and each iteration starts from an empty world,
        // so the cost does not grow with the objects of earlier rounds.
        state.PauseTiming();
        ClearWorld();
        state.ResumeTiming();
    }
    engine::World::Get().Shutdown();
}

void BM_RoomFromBuilder(benchmark::State& state) {
    SetUpWorld();
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) {
            engine::GameObject* holder = engine::GameObject::Create("W" + std::to_string(i));
            // The holder stays inactive until its pose is set and its wall is built, and is then
            // switched on once as a finished piece.
            holder->SetActive(false);
            holder->transform()->localPosition(Pose(i));
            // The zero offset puts the wall at its holder's pose, and the 1 by 1 size matches the
            // one written by RoomJson.
            content::level1::MakeWall(holder->transform(), engine::Vector3{}, engine::Vector2(1.0f, 1.0f));
            holder->SetActive(true);
        }
        state.PauseTiming();
        ClearWorld();
        state.ResumeTiming();
    }
    engine::World::Get().Shutdown();
}

}  // namespace

BENCHMARK(BM_BundleVerify)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomFromBundle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomFromBuilder)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
