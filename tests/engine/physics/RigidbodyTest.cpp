// Rigid bodies: force and torque modes, freeze flags, drag, limits, kinematic
// moves, teleports and refused values.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestUtil.h"

using namespace engine;
using physics_test::FreeBody;
using physics_test::kStep;

namespace {

class RigidbodyTest : public physics_test::PhysicsFixture {};

struct ForceCase {
    ForceMode mode;
    float expectedDelta;  // for force 1 on a 2 kg body over one 0.02 s step
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRules) {
    // The four rules differ in whether they divide by mass and multiply by the step: Force does
    // both (0.01), Acceleration only the step (0.02), Impulse only the mass (0.5) and
    // VelocityChange neither (1).
    const ForceCase cases[] = {
        {ForceMode::Force, 1.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 0.02f},
        {ForceMode::Impulse, 1.0f / 2.0f},
        {ForceMode::VelocityChange, 1.0f},
    };
    for (const ForceCase& c : cases) {
        Rigidbody* rb = FreeBody("Body");
        rb->mass(2.0f);
        Step();  // in the world
        rb->AddForce(Vector3{1.0f, 0.0f, 0.0f}, c.mode);
        Step();
        EXPECT_NEAR(rb->velocity().x, c.expectedDelta, 1e-5f) << static_cast<int>(c.mode);
        EXPECT_FLOAT_EQ(rb->velocity().y, 0.0f);
        // The next case starts at the same spot, so this body has to be gone by then.
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(RigidbodyTest, TorqueModesUseInertiaOnlyWhereTheyShould) {
    // Solid spheres of radius 0.5 and 1 (mass 1): inertia 0.1 and 0.4.
    struct TorqueCase {
        ForceMode mode;
        float small, large;  // expected angular speed after one step of torque 0.5 about z
    };
    // Force and Impulse divide by inertia, so the large sphere turns four times slower: 0.1
    // against 0.025, and 5 against 1.25. The other two ignore inertia and give both spheres the
    // same speed. The highest value, 5, has to stay under the default angular speed limit, or the
    // clamp would hide the rule.
    const TorqueCase cases[] = {
        {ForceMode::Force, 0.5f / 0.1f * 0.02f, 0.5f / 0.4f * 0.02f},
        {ForceMode::Acceleration, 0.5f * 0.02f, 0.5f * 0.02f},
        {ForceMode::Impulse, 0.5f / 0.1f, 0.5f / 0.4f},
        {ForceMode::VelocityChange, 0.5f, 0.5f},
    };
    for (const TorqueCase& c : cases) {
        Rigidbody* small = FreeBody("Small");
        // Placed 5 away, so that the spheres of radius 0.5 and 1 don't touch and change each
        // other's spin.
        Rigidbody* large = FreeBody("Large", Vector3{5, 0, 0});
        large->GetComponent<SphereCollider>()->radius(1.0f);
        Step();
        small->AddTorque(Vector3{0, 0, 0.5f}, c.mode);
        large->AddTorque(Vector3{0, 0, 0.5f}, c.mode);
        Step();
        EXPECT_NEAR(small->angularVelocity().z, c.small, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(large->angularVelocity().z, c.large, 1e-4f) << static_cast<int>(c.mode);
        Object::DestroyImmediate(small->gameObject());
        Object::DestroyImmediate(large->gameObject());
    }
}

TEST_F(RigidbodyTest, AccelerationTorqueAddedDuringAFrameActsInTheNextStep) {
    Rigidbody* rb = FreeBody("Body");
    Step();
    rb->AddTorque(Vector3{0, 0, 1.0f}, ForceMode::Acceleration);
    EXPECT_FLOAT_EQ(rb->angularVelocity().z, 0.0f);  // not yet
    Step();
    EXPECT_NEAR(rb->angularVelocity().z, 0.02f, 1e-6f);
    Step();  // used once only
    EXPECT_NEAR(rb->angularVelocity().z, 0.02f, 1e-6f);
}

TEST_F(RigidbodyTest, FreezeFlagsStopMotionAndCanChangeAtRunTime) {
    Rigidbody* rb = FreeBody("Body");
    rb->useGravity(true);
    // Set before the velocity, so that the velocity setter itself has to drop the y part.
    rb->constraints(RigidbodyConstraints::FreezePositionY);
    rb->velocity(Vector3{1.0f, 5.0f, 0.0f});
    EXPECT_FLOAT_EQ(rb->velocity().y, 0.0f);  // the frozen axis keeps still
    Step(10);
    EXPECT_FLOAT_EQ(rb->transform()->position().y, 0.0f);
    // 10 steps at 1 unit per second cover about 0.2, so x moves freely while y is frozen.
    EXPECT_GT(rb->transform()->position().x, 0.15f);

    // Adding a flag keeps the others and stops the motion along the new axis at once.
    rb->constraints(rb->constraints() | RigidbodyConstraints::FreezePositionX);
    // The setter replaces the whole set of flags; those to keep must be passed in again, as the |
    // above does.
    EXPECT_TRUE(HasFlags(rb->constraints(), RigidbodyConstraints::FreezePositionY));
    EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f);
    const float x = rb->transform()->position().x;
    Step(5);
    EXPECT_FLOAT_EQ(rb->transform()->position().x, x);

    // Unfreezing y lets gravity act again.
    rb->constraints(RigidbodyConstraints::FreezePositionX);
    // Five steps from rest under gravity drop the body by about 0.06, well past the bound below.
    Step(5);
    EXPECT_LT(rb->transform()->position().y, -0.01f);

    // Frozen rotation ignores torque about that axis only.
    rb->constraints(RigidbodyConstraints::FreezeRotationZ);
    // A velocity change can be read back at once, with no step between, unlike an Acceleration
    // torque, which waits for the next step.
    rb->AddTorque(Vector3{1, 0, 1}, ForceMode::VelocityChange);
    EXPECT_FLOAT_EQ(rb->angularVelocity().z, 0.0f);
    EXPECT_FLOAT_EQ(rb->angularVelocity().x, 1.0f);
}

TEST_F(RigidbodyTest, DragDividesTheVelocityEveryStep) {
    Rigidbody* rb = FreeBody("Body");
    rb->drag(2.0f);
    rb->velocity(Vector3{10, 0, 0});
    Step();
    // The velocity is divided by 1 + drag * step: 10 / 1.04 = 9.615. Multiplying by 1 - drag *
    // step would give 9.6, which the tolerance of 0.001 tells apart.
    EXPECT_NEAR(rb->velocity().x, 10.0f / (1.0f + 2.0f * 0.02f), 1e-3f);
    Step();
    EXPECT_NEAR(rb->velocity().x, 10.0f / std::pow(1.0f + 2.0f * 0.02f, 2.0f), 1e-3f);
}

TEST_F(RigidbodyTest, GravityOnlyForBodiesThatUseIt) {
    Rigidbody* falling = FreeBody("Falling");
    falling->useGravity(true);
    Rigidbody* floating = FreeBody("Floating", Vector3{5, 0, 0});
    StepSeconds(1.0);
    // 50 steps of 0.02 s add up to one second of gravity.
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.05f);
    EXPECT_FLOAT_EQ(floating->velocity().y, 0.0f);
    // Gravity is shared by the whole world. Setting it to zero stops the gain in speed but takes
    // away none that the body already has.
    Physics::gravity(Vector3{0, 0, 0});
    Step();
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.05f);  // no more speed gained
}

TEST_F(RigidbodyTest, AngularSpeedIsClampedToTheMaximum) {
    Rigidbody* rb = FreeBody("Body");
    rb->angularVelocity(Vector3{0, 0, 100});
    // No step in between: the setter clamps the value as it is stored.
    EXPECT_NEAR(rb->angularVelocity().magnitude(), Rigidbody::kDefaultMaxAngularVelocity, 1e-4f);
    rb->maxAngularVelocity(50.0f);
    // Adds 100 on top of the present spin, far over the new limit, so the result shows that the
    // raised maximum is used in place of the default.
    rb->AddTorque(Vector3{0, 0, 100}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 50.0f, 1e-3f);
}

TEST_F(RigidbodyTest, TransformMovedByCodeTeleportsTheBody) {
    Rigidbody* rb = FreeBody("Body");
    rb->velocity(Vector3{1, 0, 0});
    Step();
    rb->transform()->position(Vector3{10, 20, 0});
    Step();
    // The new pose is taken up at the start of the step and then moved on by the velocity: 10 + 1
    // * 0.02 = 10.02. A move treated as motion would instead leave a speed of hundreds of units
    // per second.
    EXPECT_NEAR(rb->position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 20.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);  // a teleport keeps the velocity
}

TEST_F(RigidbodyTest, PositionAndRotationSettersMoveBodyAndTransformAtOnce) {
    Rigidbody* rb = FreeBody("Body");
    Step();
    rb->position(Vector3{3, 4, 0});
    rb->rotation(Quaternion::Euler(0, 0, 90));
    EXPECT_NEAR(rb->transform()->position().x, 3.0f, 1e-6f);
    EXPECT_NEAR(rb->position().y, 4.0f, 1e-6f);
    EXPECT_NEAR(rb->transform()->eulerAngles().z, 90.0f, 1e-3f);
    // A further step checks that the new pose holds once the simulation has run; with no gravity
    // and no velocity the body must stay put.
    Step();
    EXPECT_NEAR(rb->position().x, 3.0f, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicBodyMovesWhereToldAndPushesDynamicOnes) {
    GameObject* pusher = physics_test::Box("Pusher", Vector3{0, 0.5f, 0}, Vector3{1, 1, 1}, true);
    auto* kin = pusher->GetComponent<Rigidbody>();
    kin->isKinematic(true);
    // Starts with a gap of 0.2 between the faces: the pusher ends at x = 0.5 and the crate begins
    // at 0.7.
    GameObject* crate = physics_test::Box("Crate", Vector3{1.2f, 0.5f, 0}, Vector3{1, 1, 1}, true);
    crate->GetComponent<Rigidbody>()->useGravity(false);
    Step();
    EXPECT_FLOAT_EQ(kin->velocity().y, 0.0f);  // no gravity on a kinematic body
    for (int i = 0; i < 25; ++i) {
        // The target is for one step, so it is set again before each one. 25 moves of 0.05 make
        // 1.25.
        kin->MovePosition(kin->position() + Vector3{0.05f, 0, 0});
        Step();
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1.25f, 1e-4f);
    EXPECT_NEAR(kin->velocity().x, 0.05f / 0.02f, 1e-2f);  // the move's velocity
    // The pusher's face ends at 1.25 + 0.5 = 1.75, so a crate that isn't entered has its centre
    // near 2.25 or beyond.
    EXPECT_GT(crate->transform()->position().x, 2.0f);     // pushed out of the way
}

TEST_F(RigidbodyTest, NonFiniteValuesAreRefusedWithAnError) {
    Rigidbody* rb = FreeBody("Body");
    rb->velocity(Vector3{1, 2, 3});
    Step();
    // One bad component is enough for the whole vector to be refused.
    const Vector3 nan{std::nanf(""), 0, 0};
    // Empties the log so that the count below covers only the seven calls that follow, one error
    // for each.
    ClearLogs();
    rb->velocity(nan);
    rb->angularVelocity(Vector3{0, Mathf::Infinity, 0});
    rb->AddForce(nan, ForceMode::Impulse);
    rb->AddTorque(nan);
    rb->position(nan);
    rb->MovePosition(nan);
    rb->mass(std::nanf(""));
    EXPECT_EQ(CountLogs(LogType::Error), 7);
    EXPECT_TRUE(HasLogContaining(LogType::Error, "[Rigidbody] Refused a non-finite velocity"));
    // A refused value leaves the old one in place; it isn't replaced by zero.
    EXPECT_FLOAT_EQ(rb->velocity().x, 1.0f);
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);

    // A transform made non-finite by code is put back.
    const Vector3 before = rb->transform()->position();
    rb->transform()->position(nan);
    // Cleared after the bad write, so the error looked for below must come from the step, where
    // the pose is checked.
    ClearLogs();
    Step();
    EXPECT_TRUE(HasLogContaining(LogType::Error, "non-finite transform pose for 'Body'"));
    EXPECT_TRUE(std::isfinite(rb->transform()->position().x));
    // The body goes back to its last good pose and still takes its normal step, so x grows by 1 *
    // 0.02.
    EXPECT_NEAR(rb->transform()->position().x, before.x + 1.0f * 0.02f, 1e-4f);
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
    Rigidbody* rb = FreeBody("Body");
    Step();
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    // A body at rest falls asleep by itself; one kept awake never does.
    Rigidbody* kept = FreeBody("Kept", Vector3{5, 0, 0});
    for (int i = 0; i < 200; ++i) {
        // Called before every step, as a body left at rest would fall asleep during the 200 steps
        // (4 s).
        kept->WakeUp();
        Step();
    }
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_FALSE(kept->IsSleeping());
}

TEST_F(RigidbodyTest, DeltaTimeReadsTheFixedStepInPhysicsCallbacks) {
    GameObject* floor = physics_test::Box("Floor", Vector3{0, -0.5f, 0}, Vector3{10, 1, 10}, false);
    (void)floor;
    // The ball's lowest point is 0.05 above the floor, so it lands within the first few frames.
    GameObject* ball = physics_test::Ball("Ball", Vector3{0, 0.55f, 0}, 0.5f, true);
    auto* rec = ball->AddComponent<physics_test::ContactRecorder>();
    // Frame time and fixed step are made different on purpose: a callback that read the frame time
    // would report 0.0167 and not 0.01.
    SetFrameTime(1.0 / 60.0);
    Time::fixedDeltaTime(0.01f);
    Step(30);
    // Without a contact timeInCallback would still be -1, so the test stops here if the ball
    // hasn't landed.
    ASSERT_GT(rec->collisionEnter, 0);
    EXPECT_FLOAT_EQ(rec->timeInCallback, 0.01f);
}

}  // namespace
