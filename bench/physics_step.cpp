// One physics step of the physics test level (the player, its walls and
// floor) with 100, 1,000 or 5,000 loose boxes, beside a bare Bullet world
// holding the same bodies, shapes and joints; and the allocations of a steady
// step, Bullet's own included. None of the boxes has a script.
//
// The boxes rest in one layer on a wide floor of their own below the level, in
// a square grid, and never sleep: every step solves every contact, and both
// worlds hold the same steady scene. (A tumbling pile makes the two worlds'
// work differ by chance, and keeps growing Bullet's own solver buffers as its
// contact count creeps up.)
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "content/testlevel/TestLevel.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"
#include "support/AllocCounter.h"

namespace {

// Times one 0.02 s step of the engine's physics against the same step of a plain Bullet world.
// BuildEngineLevel loads the level and lays out the boxes, then BuildBareWorld walks the engine's
// live objects and copies their shapes, bodies and joints, so the engine level has to be built
// first. Two benchmarks step one world each for the library's report, while BM_SideBySide steps
// both in turn and appends its medians to g_figures. main prints those figures once the library
// has shut down.
constexpr float kBoxSize = 0.3f;
constexpr float kBoxFloorY = -30.0f;  // top of the boxes' floor, well below the level
// Space left between neighbouring boxes, so each rests on the floor without touching the next.
// With the box size it gives a grid pitch of 0.36.
constexpr float kGap = 0.06f;
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 200;  // contacts made, pools and buffers sized
// Passed to Iterations() as well, so the vectors reserved in BM_SideBySide hold exactly one sample
// per step.
constexpr int kMeasuredSteps = 500;

// One row of the closing printout: median nanoseconds per step, and allocations averaged over the
// measured steps.
struct Figures {
    int boxes = 0;
    double engineNs = 0.0;
    double bareNs = 0.0;
    double engineAllocsPerStep = 0.0;
    double bareAllocsPerStep = 0.0;
};
// Filled by BM_SideBySide alone, one entry per run; a filter that leaves that benchmark out leaves
// this empty, and main prints no figures.
std::vector<Figures> g_figures;

// ---- the level in the engine ----

void BuildEngineLevel(int boxes) {
    engine::Statics::ResetAll();
    engine::Log::SetConsoleEnabled(false);
    engine::World::Get().Init(std::make_unique<engine::FixedFrameClock>(kStep));
    content::RegisterPhysicsTestLevel();
    engine::SceneManager::LoadSceneNow(content::kPhysicsTestLevelName);
    // The smallest square that holds the boxes, with the rows rounded up: 1,000 boxes give
    // ceil(31.6) = 32 columns and (1000 + 31) / 32 = 32 rows, the last row holding 8.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
    const int rows = (boxes + columns - 1) / columns;
    const float pitch = kBoxSize + kGap;
    engine::GameObject* floor = engine::GameObject::Create("BoxFloor");
    // The floor is 1 thick, so its centre lies half a unit below kBoxFloorY and its top face
    // exactly on it.
    floor->transform()->position(engine::Vector3{0.0f, kBoxFloorY - 0.5f, 0.0f});
    // One unit of margin on each side of the grid: 10 columns need 3.6, so the floor is 5.6 wide
    // and the outer boxes stay clear of its edge.
    floor->AddComponent<engine::BoxCollider>()->size(
        engine::Vector3{static_cast<float>(columns) * pitch + 2.0f, 1.0f, static_cast<float>(rows) * pitch + 2.0f});
    // The grid is centred on the origin. For 10 columns left is -1.8, and the half pitch added
    // below puts the box centres from -1.62 to 1.62.
    const float left = -0.5f * static_cast<float>(columns) * pitch;
    const float front = -0.5f * static_cast<float>(rows) * pitch;
    for (int i = 0; i < boxes; ++i) {
        engine::GameObject* box = engine::GameObject::Create("Box");
        const int col = i % columns, row = i / columns;
        // A box centre sits half a box above the floor, at -29.85, so the boxes start in contact
        // with it and do not fall first.
        box->transform()->position(engine::Vector3{left + pitch * (static_cast<float>(col) + 0.5f),
                                                   kBoxFloorY + kBoxSize * 0.5f,
                                                   front + pitch * (static_cast<float>(row) + 0.5f)});
        box->AddComponent<engine::BoxCollider>()->size(engine::Vector3{kBoxSize, kBoxSize, kBoxSize});
        auto* rb = box->AddComponent<engine::Rigidbody>();
        rb->mass(1.0f);
        // Zero keeps the boxes awake. BuildBareWorld turns the same value into Bullet speed
        // thresholds of zero, which no speed can be below.
        rb->sleepThreshold(0.0f);
    }
    engine::World::Get().Step();  // awake, built
}

// ---- the same bodies in a bare Bullet world ----

struct BareWorld {
    // Declaration order matters: the world keeps pointers to the four objects above it, so they
    // are built before it and destroyed after it. Shapes, bodies and joints come later and are
    // therefore destroyed before the world.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    // The bodies and joints die before the world does, so they are taken out of it here while they
    // are still alive. Joints go first, because they refer to the bodies.
    ~BareWorld() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
};

// Builds the Bullet shape that matches an engine collider. The world's shapes list owns it and the
// caller borrows the pointer, which stays good as the list grows because the list holds pointers,
// not shapes.
btCollisionShape* MirrorShape(BareWorld& w, engine::Collider* c) {
    std::unique_ptr<btCollisionShape> shape;
    if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) {
        const engine::Vector3 h = box->size() * 0.5f;
        auto b = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
        // Bullet takes half extents. The margin is a quarter of the smallest one, capped at 0.04:
        // a loose box with 0.15 gets 0.0375, the boxes' floor with 0.5 gets 0.04.
        b->setMargin(std::min(0.04f, 0.25f * std::min({h.x, h.y, h.z})));
        shape = std::move(b);
    } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c)) {
        shape = std::make_unique<btSphereShape>(sphere->radius());
    } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(c)) {
        // Bullet's capsule height runs between the two cap centres and leaves out the caps: a
        // total height of 2 with radius 0.5 becomes 1.
        shape = std::make_unique<btCapsuleShape>(capsule->radius(), capsule->height() - 2.0f * capsule->radius());
    }
    w.shapes.push_back(std::move(shape));
    return w.shapes.back().get();
}

// Copies the engine's current state in two passes, bodies first and joints second, since a joint
// may link to an object that comes later in the list. Objects without a collider get no body.
std::unique_ptr<BareWorld> BuildBareWorld() {
    auto w = std::make_unique<BareWorld>();
    w->world.setGravity(btVector3(0, -9.81f, 0));
    std::vector<std::pair<engine::Rigidbody*, btRigidBody*>> map;
    for (engine::GameObject* go : engine::World::Get().objects()) {
        auto* c = go->GetComponent<engine::Collider>();
        if (!c) continue;
        auto* rb = go->GetComponent<engine::Rigidbody>();
        btCollisionShape* shape = MirrorShape(*w, c);
        const engine::Vector3 p = go->transform()->position();
        const engine::Quaternion q = go->transform()->rotation();
        // No Rigidbody means mass 0, which Bullet treats as a static body; its inertia stays zero.
        const float mass = rb ? rb->mass() : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
        info.m_friction = 0.6f;
        auto body = std::make_unique<btRigidBody>(info);
        if (rb) {
            // Bullet scales speed by (1 - damping)^dt in a step, so this solves for the damping
            // that gives a factor of 1 / (1 + drag * dt). Drag 1 gives 1 - (1 / 1.02)^50, about
            // 0.63, which over one 0.02 s step is again 1 / 1.02.
            auto convert = [](float drag) {
                return static_cast<float>(1.0 - std::pow(1.0 / (1.0 + drag * kStep), 1.0 / kStep));
            };
            body->setDamping(convert(rb->drag()), convert(rb->angularDrag()));
            // The threshold is treated as kinetic energy per unit mass, v * v / 2, while Bullet
            // wants a speed: 0.005 becomes 0.1.
            const float t = std::sqrt(2.0f * rb->sleepThreshold());
            body->setSleepingThresholds(t, t);
            const auto f = rb->constraints();
            using RC = engine::RigidbodyConstraints;
            body->setLinearFactor(btVector3(engine::HasFlags(f, RC::FreezePositionX) ? 0 : 1,
                                            engine::HasFlags(f, RC::FreezePositionY) ? 0 : 1,
                                            engine::HasFlags(f, RC::FreezePositionZ) ? 0 : 1));
            body->setAngularFactor(btVector3(engine::HasFlags(f, RC::FreezeRotationX) ? 0 : 1,
                                             engine::HasFlags(f, RC::FreezeRotationY) ? 0 : 1,
                                             engine::HasFlags(f, RC::FreezeRotationZ) ? 0 : 1));
            // Set before addRigidBody, which would otherwise give the body the world's gravity.
            if (!rb->useGravity()) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        }
        w->world.addRigidBody(body.get());
        if (rb && !rb->useGravity()) body->setGravity(btVector3(0, 0, 0));
        if (rb) map.emplace_back(rb, body.get());
        w->bodies.push_back(std::move(body));
    }
    // Returns null for a null body, which is how a joint with no connected body reaches the
    // fixed-body case below.
    auto mirrorOf = [&map](engine::Rigidbody* rb) -> btRigidBody* {
        for (auto& [engineBody, bareBody] : map)
            if (engineBody == rb) return bareBody;
        return nullptr;
    };
    for (engine::GameObject* go : engine::World::Get().objects()) {
        auto* j = go->GetComponent<engine::ConfigurableJoint>();
        if (!j) continue;
        btRigidBody* a = mirrorOf(go->GetComponent<engine::Rigidbody>());
        btRigidBody* b = mirrorOf(j->connectedBody());
        const engine::Vector3 an = j->anchor(), cn = j->connectedAnchor();
        // The joint's own object needs both a collider and a Rigidbody, or it has no entry in the
        // map and a cannot be dereferenced. Without a connected body the joint is tied to Bullet's
        // fixed body, and the second frame is then in world space.
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(
            *a, b ? *b : btTypedConstraint::getFixedBody(), btTransform(btQuaternion::getIdentity(), btVector3(an.x, an.y, an.z)),
            btTransform(btQuaternion::getIdentity(), btVector3(cn.x, cn.y, cn.z)));
        // Bullet numbers the axes 0 to 2 for linear and 3 to 5 for angular, so both arrays keep
        // that order.
        const engine::ConfigurableJointMotion motions[6] = {j->xMotion(), j->yMotion(), j->zMotion(),
                                                            j->angularXMotion(), j->angularYMotion(), j->angularZMotion()};
        const float limits[6] = {j->linearLimit().limit, j->linearLimit().limit, j->linearLimit().limit,
                                 j->highAngularXLimit().limit, j->angularYLimit().limit, j->angularZLimit().limit};
        for (int i = 0; i < 6; ++i) {
            // Angular limits are in degrees and Bullet wants radians: 30 becomes about 0.524.
            const float l = limits[i] * (i < 3 ? 1.0f : SIMD_RADS_PER_DEG);
            switch (motions[i]) {
                case engine::ConfigurableJointMotion::Locked: c->setLimit(i, 0, 0); break;
                case engine::ConfigurableJointMotion::Limited: c->setLimit(i, -l, l); break;
                // A lower limit above the upper one is Bullet's way of saying the axis is free.
                case engine::ConfigurableJointMotion::Free: c->setLimit(i, 1, -1); break;
            }
            c->setParam(BT_CONSTRAINT_STOP_ERP, motions[i] == engine::ConfigurableJointMotion::Locked ? 0.8f : 0.2f, i);
        }
        // The true turns off collisions between the two linked bodies.
        w->world.addConstraint(c.get(), true);
        w->joints.push_back(std::move(c));
    }
    return w;
}

// ---- the benchmarks ----

// Each on its own, for the library's report.
void BM_EnginePhysicsStep(benchmark::State& state) {
    BuildEngineLevel(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUpSteps; ++i) engine::Physics::Simulate(kStep);
    for (auto _ : state) engine::Physics::Simulate(kStep);
    engine::Statics::ResetAll();
}

void BM_BareBulletStep(benchmark::State& state) {
    BuildEngineLevel(static_cast<int>(state.range(0)));  // the same starting poses
    auto bare = BuildBareWorld();  // the engine world stays, idle, so both share Bullet's friction rule
    // With zero substeps allowed, Bullet advances by exactly the time passed in, as one step, with
    // no interpolation or carried remainder.
    for (int i = 0; i < kWarmUpSteps; ++i) bare->world.stepSimulation(kStep, 0, kStep);
    for (auto _ : state) bare->world.stepSimulation(kStep, 0, kStep);
    bare.reset();
    engine::Statics::ResetAll();
}

// Sorts the caller's vector in place and must not get an empty one. For an even count it takes the
// upper of the middle two: index 250 of 500.
double Median(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Both worlds stepped in turn, so a busy machine slows both alike; the
// figure is the ratio of the median step times.
void BM_SideBySide(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    BuildEngineLevel(boxes);
    auto bare = BuildBareWorld();
    for (int i = 0; i < kWarmUpSteps; ++i) {
        engine::Physics::Simulate(kStep);
        bare->world.stepSimulation(kStep, 0, kStep);
    }
    std::vector<double> engineNs, bareNs;
    engineNs.reserve(kMeasuredSteps);
    bareNs.reserve(kMeasuredSteps);
    std::uint64_t engineAllocs = 0, bareAllocs = 0;
    for (auto _ : state) {
        // The counter is read before the clock starts and again after it stops, so the engine's
        // time holds the step alone. The sample vectors grow outside both counted stretches.
        auto a0 = bench::AllocationCount();
        auto t0 = std::chrono::steady_clock::now();
        engine::Physics::Simulate(kStep);
        auto t1 = std::chrono::steady_clock::now();
        engineAllocs += bench::AllocationCount() - a0;
        a0 = bench::AllocationCount();
        bare->world.stepSimulation(kStep, 0, kStep);
        auto t2 = std::chrono::steady_clock::now();
        bareAllocs += bench::AllocationCount() - a0;
        engineNs.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
        bareNs.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
    }
    const auto steps = static_cast<double>(engineNs.size());
    Figures f;
    f.boxes = boxes;
    f.engineNs = Median(engineNs);
    f.bareNs = Median(bareNs);
    f.engineAllocsPerStep = static_cast<double>(engineAllocs) / steps;
    f.bareAllocsPerStep = static_cast<double>(bareAllocs) / steps;
    state.counters["ratio"] = f.engineNs / f.bareNs;
    state.counters["engine_allocs/step"] = f.engineAllocsPerStep;
    g_figures.push_back(f);
    bare.reset();
    engine::Statics::ResetAll();
}

// A fixed iteration count makes the library run each function once per size, without trial runs to
// find a count, so BM_SideBySide adds one row per size and repetition.
BENCHMARK(BM_EnginePhysicsStep)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletStep)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SideBySide)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const Figures& f : g_figures) {
        std::printf("physics step, test level + %d boxes (median): engine %.1f us, bare Bullet %.1f us, ratio %.3f "
                    "(target <= 1.10)\n",
                    f.boxes, f.engineNs / 1000.0, f.bareNs / 1000.0, f.engineNs / f.bareNs);
        std::printf("allocations per steady step, %d boxes: engine %.2f, bare Bullet %.2f (target 0)\n", f.boxes,
                    f.engineAllocsPerStep, f.bareAllocsPerStep);
    }
    return 0;
}
