// Debris and InitialImpulse: the random start of loose bodies, drawn from
// the engine's seeded random source in a fixed order, so the expected values
// can be drawn again here.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/Debris.h"
#include "game/level/InitialImpulse.h"
#include "tests/game/level/LevelTestSupport.h"

using engine::Random;
using engine::Vector3;

namespace {

// Each random test seeds the engine's generator, draws the expected values itself, seeds it again
// and lets the piece draw the same ones. This works only while the test draws in the same order as
// the piece. Debris uses its draws while waking, inside Make, whereas InitialImpulse waits for its
// first frame, so the second seeding stands at a different place in each test.
constexpr int32_t kSeed = 1234;

class LooseBodiesTest : public level_tests::LevelFixture {};

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(LooseBodiesTest, DebrisStartsInARandomPoseAndSpin) {
    Random::InitState(kSeed);
    // The pose is drawn before the spin axis; swapping these two lines would give both the wrong
    // values. Each angle lies between -360 and 360 degrees.
    const Vector3 euler = Random::onUnitSphere() * 360.0f;
    const Vector3 spinAxis = Random::onUnitSphere();

    Random::InitState(kSeed);
    auto* d = Make<game::Debris>("Rock", [](game::Debris* d) {
        d->_rigidbody = d->gameObject()->AddComponent<engine::Rigidbody>();
        // A spin of its own before waking shows that the random one is added to it and does not
        // replace it.
        d->_rigidbody->angularVelocity(Vector3{1.0f, 0.0f, 0.0f});
        d->_setRandomRotation = true;
        d->_randomTorque = 3.0f;
    });
    const engine::Quaternion expected = engine::Quaternion::Euler(euler);
    // A quaternion and its negative are the same rotation, so a dot product of -1 is as good a
    // match as 1.
    EXPECT_NEAR(std::fabs(engine::Quaternion::Dot(d->transform()->rotation(), expected)), 1.0f, 1e-5f);
    ExpectNear(d->_rigidbody->angularVelocity(), Vector3{1.0f, 0.0f, 0.0f} + spinAxis * 3.0f);
}

TEST_F(LooseBodiesTest, DebrisOptionsOffLeaveThePieceAsPlaced) {
    auto* d = Make<game::Debris>("Rock", [](game::Debris* d) {
        d->_rigidbody = d->gameObject()->AddComponent<engine::Rigidbody>();
        d->transform()->eulerAngles(Vector3{0.0f, 0.0f, 30.0f});
    });
    // Neither random option was set, so the 30 degrees must survive waking.
    EXPECT_NEAR(d->transform()->eulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(d->_rigidbody->angularVelocity(), Vector3::zero());
}

TEST_F(LooseBodiesTest, DebrisWithATorqueButNoBodyIsReported) {
    Make<game::Debris>("Pebble", [](game::Debris* d) { d->_randomTorque = 2.0f; });
    EXPECT_TRUE(HasLog(engine::LogType::Warning, "[Debris] \"Pebble\" has a random torque but no rigid body to spin"));
}

TEST_F(LooseBodiesTest, InitialImpulseAddsItsForceASpinAndAPlanarPushAtStart) {
    Random::InitState(kSeed);
    const Vector3 spinAxis = Random::onUnitSphere();
    // The angle of the planar push. A draw of 0.25 gives a quarter turn, whose sine is 1 and
    // cosine 0, so the push of 1.5 would point along x.
    const float a = Random::value() * 2.0f * engine::Mathf::PI;

    auto* impulse = Make<game::InitialImpulse>("Crate", [](game::InitialImpulse* i) {
        auto* body = i->gameObject()->AddComponent<engine::Rigidbody>();
        body->useGravity(false);  // only the impulse changes its velocity
        body->velocity(Vector3{0.0f, 0.0f, 0.5f});
        i->_force = Vector3{2.0f, -1.0f, 0.0f};
        i->_randomTorque = 4.0f;
        i->_randomForce = 1.5f;
    });
    auto* body = impulse->GetComponent<engine::Rigidbody>();
    EXPECT_EQ(body->velocity(), (Vector3{0.0f, 0.0f, 0.5f})) << "nothing before its first active frame";
    // Seeded after Make and right before the frame in which the impulse draws, so nothing in
    // between can use up values.
    Random::InitState(kSeed);
    Step();
    // The z part stays at 0.5: the random push acts in x and y only, and the velocity the body
    // already had is kept.
    ExpectNear(body->velocity(), Vector3{2.0f + std::sin(a) * 1.5f, -1.0f + std::cos(a) * 1.5f, 0.5f});
    ExpectNear(body->angularVelocity(), spinAxis * 4.0f);
}

TEST_F(LooseBodiesTest, InitialImpulseWithoutABodyDoesNothing) {
    Make<game::InitialImpulse>("Marker", [](game::InitialImpulse* i) { i->_force = Vector3{1.0f, 0.0f, 0.0f}; });
    Step();
    // Unlike Debris with a torque, a missing body is not reported here, neither as a warning nor
    // as an error.
    EXPECT_EQ(CountLogs(engine::LogType::Warning) + CountLogs(engine::LogType::Error), 0);
}

}  // namespace
