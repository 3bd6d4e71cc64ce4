// Structural changes while the world runs: kinematic switches, colliders and
// bodies added, removed, switched off and on, triggers riding on bodies.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestUtil.h"

using namespace engine;
using physics_test::Ball;
using physics_test::Box;
using physics_test::ContactRecorder;

namespace {

class StructureTest : public physics_test::PhysicsFixture {
protected:
    GameObject* Floor() { return Box("Floor", Vector3{0, -0.5f, 0}, Vector3{20, 1, 20}, false); }
};

TEST_F(StructureTest, KinematicSwitchStopsAndRestartsTheSimulation) {
    GameObject* ball = Ball("Ball", Vector3{0, 5, 0}, 0.5f, true);
    auto* rb = ball->GetComponent<Rigidbody>();
    Step(10);
    rb->isKinematic(true);
    const float y = ball->transform()->position().y;
    Step(10);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, y);  // held where it was
    rb->AddForce(Vector3{100, 0, 0}, ForceMode::Impulse);   // ignored while kinematic
    rb->isKinematic(false);
    Step(10);
    EXPECT_LT(ball->transform()->position().y, y - 0.1f);
    EXPECT_NEAR(ball->transform()->position().x, 0.0f, 1e-4f);
}

TEST_F(StructureTest, AColliderAddedToAMovingBodyJoinsItsShape) {
    Floor();
    GameObject* body = Ball("Body", Vector3{0, 3, 0}, 0.25f, true);
    Step(5);
    // A wide plate added below: the body now lands on the plate, not on its ball.
    GameObject* plate = GameObject::Create("Plate", body->transform());
    plate->transform()->localPosition(Vector3{0, -0.5f, 0});
    plate->AddComponent<BoxCollider>()->size(Vector3{2, 0.1f, 2});
    StepSeconds(2.0);
    EXPECT_NEAR(body->transform()->position().y, 0.55f, 0.05f);
    EXPECT_EQ(plate->GetComponent<Collider>()->attachedRigidbody(), body->GetComponent<Rigidbody>());
    // Removing it again: the ball drops onto its own collider.
    Object::DestroyImmediate(plate);
    StepSeconds(1.5);
    EXPECT_NEAR(body->transform()->position().y, 0.25f, 0.03f);
}

TEST_F(StructureTest, CollidersOfARemovedBodyBecomeStatic) {
    Floor();
    GameObject* crate = Box("Crate", Vector3{0, 3, 0}, Vector3{1, 1, 1}, true);
    Step(5);
    Object::DestroyImmediate(crate->GetComponent<Rigidbody>());
    EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    const float y = crate->transform()->position().y;
    GameObject* ball = Ball("Ball", Vector3{0, 5, 0}, 0.25f, true);
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(crate->transform()->position().y, y);  // static now, and still solid
    EXPECT_NEAR(ball->transform()->position().y, y + 0.5f + 0.25f, 0.03f);
}

TEST_F(StructureTest, AnInactiveBodyLeavesAndComesBackWhereItsTransformIs) {
    Floor();
    GameObject* ball = Ball("Ball", Vector3{0, 3, 0}, 0.5f, true);
    auto* rec = ball->AddComponent<ContactRecorder>();
    StepSeconds(1.5);
    ASSERT_EQ(rec->collisionEnter, 1);
    ball->SetActive(false);
    Step(3);
    ball->transform()->position(Vector3{4, 2, 0});
    ball->SetActive(true);
    Step();
    EXPECT_NEAR(ball->transform()->position().x, 4.0f, 1e-4f);
    StepSeconds(1.5);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
    EXPECT_EQ(rec->collisionEnter, 2);
}

TEST_F(StructureTest, ATriggerOnABodyRidesWithItAndTellsBothObjects) {
    Box("Post", Vector3{3, 0, 0}, Vector3{1, 1, 1}, false);
    GameObject* body = GameObject::Create("Body");
    auto* rb = body->AddComponent<Rigidbody>();
    rb->useGravity(false);
    body->AddComponent<SphereCollider>()->radius(0.2f);
    auto* bodyRec = body->AddComponent<ContactRecorder>();
    GameObject* sensor = GameObject::Create("Sensor", body->transform());
    sensor->transform()->localPosition(Vector3{1, 0, 0});
    auto* trigger = sensor->AddComponent<SphereCollider>();
    trigger->radius(0.3f);
    trigger->isTrigger(true);
    auto* sensorRec = sensor->AddComponent<ContactRecorder>();
    Step();
    EXPECT_EQ(trigger->attachedRigidbody(), rb);
    rb->velocity(Vector3{1, 0, 0});
    StepSeconds(1.5);  // the sensor, a metre ahead, reaches the post; the body itself stops short of it
    EXPECT_EQ(sensorRec->triggerEnter, 1);
    EXPECT_EQ(bodyRec->triggerEnter, 1);  // the body's object hears its sensor too
    EXPECT_EQ(sensorRec->events[0], "tenter:Post");
    // The trigger never pushed: the body keeps its speed until its own collider hits.
    EXPECT_GT(rb->position().x, 1.0f);
}

TEST_F(StructureTest, ASizeChangeRebuildsTheShape) {
    Floor();
    GameObject* ball = Ball("Ball", Vector3{0, 0.5f, 0}, 0.5f, true);
    StepSeconds(1.0);
    ball->GetComponent<SphereCollider>()->radius(1.0f);
    StepSeconds(1.5);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.03f);
    EXPECT_NEAR(ball->GetComponent<Collider>()->bounds().size().x, 2.0f, 1e-3f);
}

TEST_F(StructureTest, JointSettingsRefuseNonFiniteValues) {
    GameObject* ball = Ball("Ball", Vector3{0, 0, 0}, 0.5f, true);
    auto* j = ball->AddComponent<ConfigurableJoint>();
    j->connectedAnchor(Vector3{std::nanf(""), 0, 0});
    j->anchor(Vector3{0, Mathf::Infinity, 0});
    j->targetRotation(Quaternion{std::nanf(""), 0, 0, 1});
    j->slerpDrive(JointDrive{std::nanf(""), 1.0f, 10.0f});
    EXPECT_EQ(CountLogs(LogType::Error), 4);
    EXPECT_FLOAT_EQ(j->slerpDrive().positionSpring, 0.0f);
    EXPECT_TRUE(std::isfinite(j->connectedAnchor().x));
    EXPECT_TRUE(std::isfinite(j->anchor().y));
}

}  // namespace
