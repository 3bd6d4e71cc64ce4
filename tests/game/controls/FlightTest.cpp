// Free flight and the arm targets: what a drag does to the torso and where
// each hand is sent, on the physics test level.
#include <gtest/gtest.h>

#include <cmath>

#include "core/maths/MathHelperScalar.h"
#include "tests/game/controls/ControlsTestSupport.h"

using namespace controls_test;
using engine::Vector2;
using engine::Vector3;

namespace {

// The torso's heading as an angle in [-180, 180): 0 upright, -90 facing +x.
float TorsoAngle(const game::Torso* torso) {
    return TrelkEngine::MathHelper::Wrap(torso->transform()->eulerAngles().z, -180.0f, 180.0f);
}

// The part of the way to a target one physics step of kStep covers with half-life h.
float StepFraction(float h) { return 1.0f - std::pow(2.0f, -static_cast<float>(game_test::kStep) / h); }

class FlightTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        LoadLevel();
    }
};

TEST_F(FlightTest, ATouchWithoutMovementStopsAndStraightensTheBodyAndDrawsTheArmsIn) {
    // Set the body drifting and turned before the controls exist.
    SetBodyVelocity(Vector3{3.0f, 0.0f, 0.0f});
    torsoBody->angularVelocity(Vector3{0.0f, 0.0f, 3.0f});
    StepSeconds(0.3);
    ASSERT_GT(std::fabs(TorsoAngle(torso)), 10.0f);
    MakeControls();
    left->_pNormExtensionVector(Vector2{-0.8f, 0.0f});
    right->_pNormExtensionVector(Vector2{0.8f, 0.3f});

    Press(kCentre);
    EXPECT_TRUE(left->_pIsGrabbing());
    EXPECT_TRUE(right->_pIsGrabbing());
    EXPECT_EQ(control->_pNormDrag(), Vector2::zero());
    StepSeconds(2.5);
    EXPECT_LT(torsoBody->velocity().magnitude(), 0.05f);
    EXPECT_NEAR(TorsoAngle(torso), 0.0f, 3.0f);
    EXPECT_LT(left->_pNormExtensionVector().magnitude(), 0.01f);
    EXPECT_LT(right->_pNormExtensionVector().magnitude(), 0.01f);
}

TEST_F(FlightTest, TheVelocityApproachesTheDragSpeedAtTheSetAcceleration) {
    content::TouchControlsTuning tuning;
    tuning.playerSpeed = 4.0f;
    tuning.playerSpeedAccel = 5.0f;
    MakeControls(tuning);
    KeepTorsoUpright();
    Press(kCentre);
    DragTo(kCentre + DragDelta(90.0f, 0.5f));  // half a drag to the right: 2 m/s
    StepSeconds(0.2);
    // The torso gains at most 5 m/s^2 x 0.2 s; the hands and legs it pulls along take a share.
    EXPECT_LE(torsoBody->velocity().x, 1.0f + 1e-3f);
    EXPECT_GT(torsoBody->velocity().x, 0.4f);
    StepSeconds(2.0);
    EXPECT_NEAR(torsoBody->velocity().x, 2.0f, 0.1f);
    EXPECT_NEAR(torsoBody->velocity().y, 0.0f, 0.1f);
}

TEST_F(FlightTest, ADragTurnsTheTorsoTowardIt) {
    MakeControls();
    PressAndDrag(DragDelta(90.0f, 1.0f));
    StepSeconds(1.5);  // short of the wall
    EXPECT_NEAR(TorsoAngle(torso), -90.0f, 5.0f);  // its up axis along the drag
    EXPECT_GT(torsoBody->velocity().x, 4.0f);
}

TEST_F(FlightTest, WithNoFingerDownTheTorsoTurnsToFaceItsFlight) {
    MakeControls();
    SetBodyVelocity(Vector3{-3.0f, 0.0f, 0.0f});
    StepSeconds(2.0);
    EXPECT_NEAR(TorsoAngle(torso), 90.0f, 10.0f);
    // Too slow to have a heading: no turn.
    LoadLevel();
    MakeControls();
    SetBodyVelocity(Vector3{0.05f, -0.05f, 0.0f});
    StepSeconds(1.0);
    EXPECT_NEAR(TorsoAngle(torso), 0.0f, 0.5f);
}

TEST_F(FlightTest, BeforeAnyTouchTheArmsAreLeftAlone) {
    MakeControls();
    left->_pNormExtensionVector(Vector2{-0.5f, 0.5f});
    StepSeconds(0.5);
    EXPECT_EQ(left->_pNormExtensionVector(), (Vector2{-0.5f, 0.5f}));
    EXPECT_EQ(right->_pNormExtensionVector(), Vector2::zero());
}

// One physics step from zero extension, with the torso upright (so angles
// relative to the torso are screen angles): each arm moves the step's
// fraction of the way to its target, at its own half-life.
struct ArmCase {
    const char* name;
    int wallArm;  // 0 none, 1 left (holds "WallLeft"), 2 right (holds "WallRight")
    bool leftHoldsCrate;
    float dragAngle, pull;
    bool aiming;
    Vector2 leftTarget, rightTarget;
    float leftHalfLife, rightHalfLife;
};

constexpr float kH = 0.70710678f;
const ArmCase kArmCases[] = {
    // Free flight reaches both hands along the drag, an empty hand never across the body.
    {"FreeUpRight", 0, false, 45.0f, 0.6f, false, {0.0f, 0.6f * kH}, {0.6f * kH, 0.6f * kH}, 0.05f, 0.05f},
    {"FreeDownLeft", 0, false, -135.0f, 1.0f, false, {-kH, -kH}, {0.0f, -kH}, 0.05f, 0.05f},
    {"FreeRightCarryingTheCrate", 0, true, 90.0f, 0.5f, false, {0.5f, 0.0f}, {0.5f, 0.0f}, 0.05f, 0.05f},
    // On a wall without aiming the wall arm stretches opposite to the drag.
    {"WallRightDragUp", 2, false, 0.0f, 0.5f, false, {0.0f, 0.5f}, {0.0f, -0.5f}, 0.05f, 0.25f},
    // Aiming: the wall arm along the drag, shortening with the pull; the free arm fully along the launch.
    {"WallRightAimRight", 2, false, 90.0f, 0.4f, true, {-1.0f, 0.0f}, {0.6f, 0.0f}, 0.05f, 0.25f},
    {"WallRightAimDownRight", 2, false, 120.0f, 0.5f, true, {-0.8660254f, 0.5f}, {0.8660254f * 0.5f, -0.25f}, 0.05f,
     0.25f},
    {"WallLeftAimLeft", 1, false, -90.0f, 0.4f, true, {-0.6f, 0.0f}, {1.0f, 0.0f}, 0.25f, 0.05f},
};

class ArmTargetTest : public ControlsFixture, public ::testing::WithParamInterface<ArmCase> {};

TEST_P(ArmTargetTest, EachArmApproachesItsTarget) {
    const ArmCase& c = GetParam();
    LoadLevel();
    MakeControls();
    KeepTorsoUpright();
    if (c.leftHoldsCrate) {
        left->_pIsGrabbing(true);
        left->HoldObject(Find("Crate")->GetComponent<game::Holdable>());
    }
    if (c.wallArm == 1) HoldWall(left, "WallLeft");
    if (c.wallArm == 2) HoldWall(right, "WallRight");
    Step();
    ASSERT_NEAR(TrelkEngine::MathHelper::Wrap(player->GetAngleRelativeToCam(), -180.0f, 180.0f), 0.0f, 1e-3f);

    PressAndDrag(DragDelta(c.dragAngle, c.pull));
    Step();  // the frame's update settles the aim
    ASSERT_EQ(control->_pIsAimingSlingshot(), c.aiming);
    left->_pNormExtensionVector(Vector2::zero());
    right->_pNormExtensionVector(Vector2::zero());
    Step();
    const Vector2 l = left->_pNormExtensionVector();
    const Vector2 r = right->_pNormExtensionVector();
    const Vector2 lExpected = c.leftTarget * StepFraction(c.leftHalfLife);
    const Vector2 rExpected = c.rightTarget * StepFraction(c.rightHalfLife);
    EXPECT_NEAR(l.x, lExpected.x, 2e-3f);
    EXPECT_NEAR(l.y, lExpected.y, 2e-3f);
    EXPECT_NEAR(r.x, rExpected.x, 2e-3f);
    EXPECT_NEAR(r.y, rExpected.y, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, ArmTargetTest, ::testing::ValuesIn(kArmCases),
                         [](const ::testing::TestParamInfo<ArmCase>& info) { return std::string(info.param.name); });

}  // namespace
