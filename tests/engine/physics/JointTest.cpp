// Joints: fixed and configurable, to the world or to a body; motions, limits,
// drives, projection, anchors moved at run time, joints made and destroyed
// inside callbacks, breaking, and missing bodies.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestUtil.h"

using namespace engine;
using physics_test::Ball;
using physics_test::Box;
using physics_test::FreeBody;

namespace {

class JointTest : public physics_test::PhysicsFixture {};

// Locks the three linear axes only; angular motion stays as the component sets it, so a test that
// needs it locked does so itself. With no connectedBody the joint ties the object to the world.
ConfigurableJoint* LockLinear(GameObject* go) {
    auto* j = go->AddComponent<ConfigurableJoint>();
    j->xMotion(ConfigurableJointMotion::Locked);
    j->yMotion(ConfigurableJointMotion::Locked);
    j->zMotion(ConfigurableJointMotion::Locked);
    return j;
}

TEST_F(JointTest, FixedJointHoldsABodyAgainstGravity) {
    GameObject* ball = Ball("Ball", Vector3{0, 3, 0}, 0.5f, true);
    // A tilted start shows that the joint keeps the pose it was made in, rather than pulling the
    // body to zero rotation.
    ball->transform()->rotation(Quaternion::Euler(0, 0, 30));
    ball->AddComponent<FixedJoint>();
    StepSeconds(2.0);
    EXPECT_NEAR(ball->transform()->position().y, 3.0f, 0.01f);
    EXPECT_NEAR(ball->transform()->eulerAngles().z, 30.0f, 0.5f);
}

TEST_F(JointTest, LockedLinearFreeAngularMakesAPendulum) {
    GameObject* bob = Ball("Bob", Vector3{1, 0, 0}, 0.1f, true);
    auto* j = LockLinear(bob);
    // The anchor is in the bob's local space: (1, 0, 0) + (-1, 0, 0) is the origin, so the
    // distance from the origin measured below is the length of the pendulum.
    j->anchor(Vector3{-1, 0, 0});  // the pivot, at the world origin
    float lowest = 0.0f;
    // 100 steps are 2 s, enough for the bob to swing from level through the bottom, where y is
    // close to -1.
    for (int i = 0; i < 100; ++i) {
        Step();
        const float d = bob->transform()->position().magnitude();
        EXPECT_NEAR(d, 1.0f, 0.02f) << "step " << i;
        lowest = std::min(lowest, bob->transform()->position().y);
    }
    EXPECT_LT(lowest, -0.9f);  // it swung down
    EXPECT_TRUE(j->isSimulated());
    EXPECT_NEAR(j->connectedAnchor().x, 0.0f, 1e-5f);  // found from the anchor
}

TEST_F(JointTest, ConnectedAnchorMovedAtRunTimePullsTheBody) {
    // No gravity acts on this body, so any movement comes from the joint.
    Rigidbody* rb = FreeBody("Hand");
    auto* j = LockLinear(rb->gameObject());
    // With automatic set-up off, the test gives the connected anchor itself; with no connected
    // body it is a point in world space.
    j->autoConfigureConnectedAnchor(false);
    j->connectedAnchor(Vector3::zero());
    // This step starts the joint with its old anchor, so the next line is a change to a running
    // joint and not part of its set-up.
    Step();
    j->connectedAnchor(Vector3{2, 1, 0});
    StepSeconds(0.5);
    EXPECT_NEAR(rb->position().x, 2.0f, 0.01f);
    EXPECT_NEAR(rb->position().y, 1.0f, 0.01f);
    EXPECT_EQ(j->connectedAnchor(), (Vector3{2, 1, 0}));
}

TEST_F(JointTest, JointToABodyUsesItsLocalFrame) {
    Rigidbody* torso = FreeBody("Torso");
    // Kinematic, so the pull of the joint moves the hand and leaves the torso where the test puts
    // it.
    torso->isKinematic(true);
    Rigidbody* hand = FreeBody("Hand", Vector3{1, 0, 0});
    // The hand ends 1 unit from the torso. Two spheres of radius 0.5 would just touch there; 0.1 +
    // 0.5 leaves a gap, so contact can't disturb the result.
    hand->GetComponent<SphereCollider>()->radius(0.1f);
    auto* j = LockLinear(hand->gameObject());
    j->connectedBody(torso);
    j->autoConfigureConnectedAnchor(false);
    j->connectedAnchor(Vector3{0, 1, 0});
    Step();
    torso->rotation(Quaternion::Euler(0, 0, 90));  // the connected anchor turns with the torso
    StepSeconds(1.0);
    // Turning (0, 1, 0) by 90 degrees about z gives (-1, 0, 0), so the hand has to travel from x =
    // 1 to the other side of the torso.
    const Vector3 expected = torso->transform()->TransformPoint(Vector3{0, 1, 0});
    EXPECT_NEAR(expected.x, -1.0f, 1e-4f);
    EXPECT_LT((hand->position() - expected).magnitude(), 0.01f);
}

TEST_F(JointTest, LimitedAxisStopsAtTheLimit) {
    Rigidbody* rb = FreeBody("Body");
    auto* j = rb->gameObject()->AddComponent<ConfigurableJoint>();
    j->xMotion(ConfigurableJointMotion::Limited);
    j->yMotion(ConfigurableJointMotion::Locked);
    j->zMotion(ConfigurableJointMotion::Locked);
    // The limit is a distance from the joint's starting point, here x = 0, so the body may move
    // between -0.5 and 0.5.
    j->linearLimit(SoftJointLimit{0.5f});
    Step();
    for (int i = 0; i < 50; ++i) {
        // 20 N on 1 kg for 50 steps would carry a free body about 10 units; ending near 0.5 shows
        // that the limit holds against a steady push.
        rb->AddForce(Vector3{20, 0, 0});
        Step();
    }
    EXPECT_NEAR(rb->position().x, 0.5f, 0.03f);
    EXPECT_NEAR(rb->position().y, 0.0f, 0.01f);
}

TEST_F(JointTest, SlerpDriveTurnsTheBodyToTheInverseOfTheTarget) {
    struct Case {
        float targetZ;
        float expectedZ;  // eulerAngles().z in [0, 360)
    };
    // A target of 45 degrees settles at -45, which eulerAngles reports as 360 - 45 = 315. The case
    // of -170 checks a turn close to half a circle.
    for (const Case& c : {Case{-90.0f, 90.0f}, Case{45.0f, 315.0f}, Case{-170.0f, 170.0f}}) {
        Rigidbody* rb = FreeBody("Body");
        auto* j = LockLinear(rb->gameObject());
        // With x and y locked, the drive can turn the body about z only.
        j->angularXMotion(ConfigurableJointMotion::Locked);
        j->angularYMotion(ConfigurableJointMotion::Locked);
        j->rotationDriveMode(RotationDriveMode::Slerp);
        j->slerpDrive(JointDrive{30.0f, 3.0f, 2147483648.0f});
        j->targetRotation(Quaternion::Euler(0, 0, c.targetZ));
        StepSeconds(4.0);
        EXPECT_NEAR(rb->transform()->eulerAngles().z, c.expectedZ, 3.0f) << c.targetZ;
        EXPECT_NEAR(rb->transform()->eulerAngles().x, 0.0f, 0.5f);
        // Each case builds its body at the origin, so the old one must go first or the two spheres
        // would overlap.
        Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(JointTest, DriveForceCapSlowsTheTurn) {
    // Returns the z angle reached after one second. The target of -90 turns the body towards +90,
    // so the reading rises from 0 and doesn't wrap round to 360.
    auto turnAfterOneSecond = [this](float cap) {
        Rigidbody* rb = FreeBody("Body");
        auto* j = LockLinear(rb->gameObject());
        j->rotationDriveMode(RotationDriveMode::Slerp);
        j->slerpDrive(JointDrive{30.0f, 3.0f, cap});
        j->targetRotation(Quaternion::Euler(0, 0, -90));
        StepSeconds(1.0);
        const float z = rb->transform()->eulerAngles().z;
        Object::DestroyImmediate(rb->gameObject());
        return z;
    };
    // This cap is far above what the drive needs here, so it serves as the uncapped case.
    const float free = turnAfterOneSecond(2147483648.0f);
    const float capped = turnAfterOneSecond(0.05f);
    EXPECT_GT(free, 60.0f);
    EXPECT_LT(capped, free * 0.5f);
    // The lower bound shows that a capped drive still turns the body; without it, a drive that did
    // nothing would pass.
    EXPECT_GT(capped, 0.5f);
}

// A light hand pinned to the world, a heavy torso hung from the hand and
// pushed hard: the solver alone leaves the chain stretched; projection walks
// out from the world and puts both joints back exactly.
TEST_F(JointTest, ProjectionRemovesTheErrorLeftOnLockedAxes) {
    // Runs the chain once in the given mode and writes the largest error of each joint to the two
    // references. Both bodies are destroyed at the end, so the next run starts from the same empty
    // places.
    auto worstErrors = [this](JointProjectionMode mode, float& pinError, float& armError) {
        Rigidbody* hand = FreeBody("Hand");
        hand->GetComponent<SphereCollider>()->radius(0.1f);
        // 0.1 kg against the torso's 100 kg is a ratio of 1 to 1000, which is hard for an
        // iterative solver and leaves the error this test needs.
        hand->mass(0.1f);
        auto* pin = LockLinear(hand->gameObject());
        pin->angularXMotion(ConfigurableJointMotion::Locked);
        pin->angularYMotion(ConfigurableJointMotion::Locked);
        pin->projectionMode(mode);
        pin->projectionDistance(0.0f);
        Rigidbody* torso = FreeBody("Torso", Vector3{0, -1, 0});
        torso->mass(100.0f);
        // A second joint on the same hand: pin ties the hand to the world, arm ties it to the
        // torso.
        auto* arm = LockLinear(hand->gameObject());
        arm->connectedBody(torso);
        arm->projectionMode(mode);
        arm->projectionDistance(0.0f);
        Step();
        pinError = armError = 0.0f;
        for (int i = 0; i < 20; ++i) {
            torso->AddForce(Vector3{30000, -30000, 0});
            Step();
            // The hand is pinned at the origin, so its distance from there is the error of the
            // pin.
            pinError = std::max(pinError, hand->position().magnitude());
            // connectedAnchor is in the torso's local space. Taken to world space it is the
            // torso's end of the joint, and its gap to the hand is the error of the arm.
            const Vector3 shoulder = torso->transform()->TransformPoint(arm->connectedAnchor());
            armError = std::max(armError, (shoulder - hand->position()).magnitude());
        }
        Object::DestroyImmediate(hand->gameObject());
        Object::DestroyImmediate(torso->gameObject());
    };
    float pin = 0, arm = 0;
    worstErrors(JointProjectionMode::None, pin, arm);
    // Without projection there must be a visible error, or the small values asked for below would
    // prove nothing.
    EXPECT_GT(pin + arm, 0.01f);
    worstErrors(JointProjectionMode::PositionAndRotation, pin, arm);
    EXPECT_LT(pin, 1e-4f);
    EXPECT_LT(arm, 1e-4f);
}

// Takes hold of what it touches, at the contact, with a locked joint to the
// world; lets go when told.
class Grabber : public Script {
public:
    void OnCollisionEnter(const Collision& c) override {
        // Holds one joint at a time. Once released, joint is null again, and a new contact would
        // take hold again.
        if (joint) return;
        joint = gameObject()->AddComponent<ConfigurableJoint>();
        joint->autoConfigureConnectedAnchor(false);
        const ContactPoint& p = c.GetContact(0);
        // The normal points from the wall to the ball, so half a unit along it is the centre of a
        // ball of radius 0.5. In the test below, contact at y = 1 gives a hold point at y = 1.5.
        joint->connectedAnchor(p.point + p.normal * 0.5f);
        joint->xMotion(ConfigurableJointMotion::Locked);
        joint->yMotion(ConfigurableJointMotion::Locked);
        joint->zMotion(ConfigurableJointMotion::Locked);
        simulatedInCallback = joint->isSimulated();
        holdPoint = p.point + p.normal * 0.5f;
    }
    void OnFixedUpdate() override {
        if (release && joint) {
            // The pointer is cleared along with the joint, as it would otherwise point to a
            // destroyed component and the test below reads it.
            Object::DestroyImmediate(joint);
            joint = nullptr;
        }
    }
    ConfigurableJoint* joint = nullptr;
    // Starts as true so that the test's check for false can pass only if the callback has run.
    bool simulatedInCallback = true;
    bool release = false;
    Vector3 holdPoint;
};

TEST_F(JointTest, JointsMadeAndDestroyedInsideCallbacks) {
    Box("Wall", Vector3{0, 0, 0}, Vector3{2, 2, 2}, false);
    GameObject* ball = Ball("Ball", Vector3{0, 3, 0}, 0.5f, true);
    auto* g = ball->AddComponent<Grabber>();
    // The ball falls 1.5 units to the top of the wall in about 0.55 s, so 1.5 s covers both the
    // fall and the hold.
    StepSeconds(1.5);
    ASSERT_NE(g->joint, nullptr);
    EXPECT_FALSE(g->simulatedInCallback);  // it joins after the callbacks
    EXPECT_TRUE(g->joint->isSimulated());
    EXPECT_NEAR(ball->transform()->position().y, g->holdPoint.y, 0.02f);
    // Pulled sideways off the wall, then released in a step callback: it falls.
    g->release = true;
    // At x = 3 the ball is clear of the wall, whose side is at x = 1, so nothing stops its fall
    // after the release.
    ball->GetComponent<Rigidbody>()->position(Vector3{3, 1.5f, 0});
    StepSeconds(1.0);
    EXPECT_EQ(g->joint, nullptr);
    EXPECT_LT(ball->transform()->position().y, -1.0f);
}

TEST_F(JointTest, JointBreaksAboveItsBreakForce) {
    GameObject* ball = Ball("Ball", Vector3{0, 3, 0}, 0.5f, true);
    ball->GetComponent<Rigidbody>()->mass(10.0f);
    auto* j = ball->AddComponent<FixedJoint>();
    j->breakForce(20.0f);  // less than the 98 N of its weight
    StepSeconds(0.5);
    // A broken joint is removed from its object. From here j may no longer be used, so the test
    // asks the ball instead.
    EXPECT_EQ(ball->GetComponent<FixedJoint>(), nullptr);
    EXPECT_LT(ball->transform()->position().y, 2.5f);
}

TEST_F(JointTest, JointKeepsHoldingWhenItsConnectedBodyIsDestroyed) {
    Rigidbody* anchorBody = FreeBody("Anchor");
    anchorBody->isKinematic(true);
    // The ball does use gravity, so it stays at y = -1 only while the joint carries it.
    GameObject* ball = Ball("Ball", Vector3{0, -1, 0}, 0.2f, true);
    auto* j = ball->AddComponent<FixedJoint>();
    j->connectedBody(anchorBody);
    StepSeconds(0.5);
    EXPECT_NEAR(ball->transform()->position().y, -1.0f, 0.02f);
    Object::DestroyImmediate(anchorBody->gameObject());
    EXPECT_EQ(j->connectedBody(), nullptr);
    StepSeconds(0.5);
    EXPECT_NEAR(ball->transform()->position().y, -1.0f, 0.02f);  // now held to the world
}

TEST_F(JointTest, JointWithoutARigidbodyIsLoggedAndDoesNothing) {
    GameObject* go = GameObject::Create("Loose");
    auto* j = go->AddComponent<ConfigurableJoint>();
    // Several steps, so that the count of one below shows the error is logged once and not on
    // every step.
    Step(3);
    EXPECT_FALSE(j->isSimulated());
    EXPECT_TRUE(HasLog(LogType::Error, "[Joint] 'Loose' has no Rigidbody on its object; the joint does nothing"));
    EXPECT_EQ(CountLogs(LogType::Error), 1);
}

}  // namespace
