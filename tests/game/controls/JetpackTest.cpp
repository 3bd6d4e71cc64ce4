// The keyboard flyer: what each key does to a body in one physics step,
// through the engine's input as a window or a scripted run feeds it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "game/controls/Jetpack.h"
#include "tests/game/GameTestUtil.h"

using engine::KeyCode;
using engine::LogType;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kForce = 3.0f;
constexpr float kTorque = 2.0f;
constexpr float kStepF = static_cast<float>(game_test::kStep);

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class JetpackTest : public game_test::GameFixture {
protected:
    // A lone body with no gravity and no drag, carrying a jetpack.
    engine::Rigidbody* MakeBody(float mass, const Quaternion& rotation = Quaternion::identity()) {
        engine::GameObject* go = engine::GameObject::Create("Flyer");
        go->transform()->rotation(rotation);
        go->AddComponent<engine::SphereCollider>()->radius(0.5f);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->mass(mass);
        rb->useGravity(false);
        rb->drag(0.0f);
        rb->angularDrag(0.0f);
        jetpack = go->AddComponent<game::Jetpack>();
        jetpack->_force = kForce;
        jetpack->_torque = kTorque;
        return rb;
    }
    // A game camera rolled about its view axis; its rig follows nothing, so it keeps that pose.
    void MakeCamera(float rollDegrees) {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->transform()->position(Vector3{0.0f, 0.0f, -10.0f});
        go->transform()->rotation(Quaternion::AngleAxis(rollDegrees, Vector3::forward()));
        go->AddComponent<engine::Camera>();
        go->AddComponent<game::CameraController>()->enabled(false);  // no player to follow
        ASSERT_NE(game::CameraController::_pInstance(), nullptr);
    }
    static void Hold(KeyCode key, bool down = true) { engine::Input::QueueKey(key, down); }

    game::Jetpack* jetpack = nullptr;
};

TEST_F(JetpackTest, EachThrustKeyChangesTheVelocityByForceTimesStepAlongTheCameraAxesWhateverTheMass) {
    // The camera is rolled a quarter turn counter-clockwise: its up is the world's -x.
    struct Case {
        KeyCode key;
        Vector3 worldDirection;
    };
    const Case cases[] = {
        {KeyCode::W, Vector3{-1.0f, 0.0f, 0.0f}},
        {KeyCode::S, Vector3{1.0f, 0.0f, 0.0f}},
        {KeyCode::A, Vector3{0.0f, -1.0f, 0.0f}},
        {KeyCode::D, Vector3{0.0f, 1.0f, 0.0f}},
    };
    MakeCamera(90.0f);
    for (const float mass : {0.5f, 8.0f}) {
        for (const Case& c : cases) {
            engine::Rigidbody* rb = MakeBody(mass);
            Step();
            const Vector3 before = rb->velocity();
            Hold(c.key);
            Step();
            const std::string what = "key " + std::to_string(static_cast<int>(c.key)) + ", mass " + std::to_string(mass);
            ExpectNear(rb->velocity() - before, c.worldDirection * (kForce * kStepF), 1e-4f, what);
            Step();  // still held: the same again
            ExpectNear(rb->velocity() - before, c.worldDirection * (2.0f * kForce * kStepF), 1e-4f, what);
            Hold(c.key, false);
            Step();
            ExpectNear(rb->velocity() - before, c.worldDirection * (2.0f * kForce * kStepF), 1e-4f, what + " released");
            engine::Object::DestroyImmediate(rb->gameObject());
        }
    }
    EXPECT_EQ(CountLogs(LogType::Warning), 0);
}

TEST_F(JetpackTest, QAndETurnAboutTheBodysOwnZ) {
    MakeCamera(0.0f);
    // Tipped so that its own z is not the world's: the turn must follow the body.
    const Quaternion tipped = Quaternion::Euler(90.0f, 30.0f, 0.0f);
    for (const auto& [key, sign] : {std::pair{KeyCode::Q, 1.0f}, std::pair{KeyCode::E, -1.0f}}) {
        engine::Rigidbody* rb = MakeBody(2.0f, tipped);
        Step();
        const Vector3 ownZ = rb->transform()->forward();
        Hold(key);
        Step();
        Hold(key, false);
        ExpectNear(rb->angularVelocity(), ownZ * (sign * kTorque * kStepF), 1e-4f,
                   key == KeyCode::Q ? "Q" : "E");
        EXPECT_LT(rb->velocity().magnitude(), 1e-6f);
        engine::Object::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(JetpackTest, QTurnsCounterClockwiseAsTheCameraSeesThePlane) {
    MakeCamera(0.0f);
    engine::Rigidbody* rb = MakeBody(1.0f);
    Hold(KeyCode::Q);
    StepSeconds(0.5);
    // Counter-clockwise seen from the camera (looking along +z): the body's up swings toward -x.
    EXPECT_LT(rb->transform()->up().x, -0.1f);
}

TEST_F(JetpackTest, SpaceHeldWithAThrustKeyLeavesTheBodyAtRest) {
    MakeCamera(0.0f);
    engine::Rigidbody* rb = MakeBody(1.0f);
    rb->velocity(Vector3{1.0f, 2.0f, 0.0f});
    rb->angularVelocity(Vector3{0.0f, 0.0f, 1.5f});
    Hold(KeyCode::W);
    Hold(KeyCode::Q);
    Hold(KeyCode::Space);
    Step();
    const Vector3 stopped = rb->position();
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero());
    Step(5);
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    EXPECT_EQ(rb->position(), stopped);
    // Letting go of Space lets the held thrust act again.
    Hold(KeyCode::Space, false);
    Step();
    EXPECT_NEAR(rb->velocity().y, kForce * kStepF, 1e-4f);
}

TEST_F(JetpackTest, WithoutAGameCameraItThrustsAlongTheWorldAxesAndWarnsOnce) {
    engine::Rigidbody* rb = MakeBody(1.0f);
    Hold(KeyCode::D);
    Step(3);
    ExpectNear(rb->velocity(), Vector3{3.0f * kForce * kStepF, 0.0f, 0.0f}, 1e-4f, "D");
    EXPECT_EQ(CountLogs(LogType::Warning), 1);
    EXPECT_TRUE(HasLog(LogType::Warning, "[Jetpack] No game camera: thrust goes along the world axes"));
}

TEST_F(JetpackTest, WithoutABodyItLogsTheErrorAndSwitchesItselfOff) {
    engine::GameObject* go = engine::GameObject::Create("NoBody");
    auto* jet = go->AddComponent<game::Jetpack>();
    EXPECT_TRUE(HasLog(LogType::Error, "There is no Rigidbody attached to this GameObject"));
    EXPECT_FALSE(jet->enabled());
    Hold(KeyCode::W);
    Step(3);
    EXPECT_EQ(CountLogs(LogType::Error), 1);
}

TEST_F(JetpackTest, TheTestLevelsTorsoCarriesAJetpackThatFliesTheBody) {
    LoadLevel();
    auto* jet = torso->GetComponent<game::Jetpack>();
    ASSERT_NE(jet, nullptr);
    EXPECT_EQ(jet->_force, content::testlevel::kJetpackForce);
    const float y0 = torso->transform()->position().y;
    Hold(KeyCode::W);
    StepSeconds(1.0);
    EXPECT_GT(torso->transform()->position().y - y0, 1.0f);
    Hold(KeyCode::W, false);
    // The torso stops at once; the limbs it was pulling settle on it within a few steps.
    Hold(KeyCode::Space);
    StepSeconds(0.5);
    EXPECT_LT(torsoBody->velocity().magnitude(), 0.05f);
}

}  // namespace
