// On a wall: which drags aim the slingshot, what the displays show while
// aiming, the launch on release, and which hand lets go of what.
#include <gtest/gtest.h>

#include <cmath>

#include "core/maths/MathHelperScalar.h"
#include "engine/render/Camera.h"
#include "tests/game/controls/ControlsTestSupport.h"

using namespace controls_test;
using engine::Color;
using engine::Vector2;
using engine::Vector3;
using game::UIKestrixControl;

namespace {

// a - b as the shortest turn, in [-180, 180).
float AngleBetween(float a, float b) { return TrelkEngine::MathHelper::Wrap(a - b, -180.0f, 180.0f); }

class SlingshotTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        LoadLevel();
        MakeControls();
    }
    // Holds the wall with the arm and keeps a drag for half a second, so the
    // hands have swung into the aim and the camera has come to rest.
    void AimFrom(game::Arm* wallArm, float dragAngle, float pull) {
        HoldWall(wallArm, wallArm == right ? "WallRight" : "WallLeft");
        Step();
        PressAndDrag(DragDelta(dragAngle, pull));
        StepSeconds(0.5);
    }
    game::Holdable* Crate() { return Find("Crate")->GetComponent<game::Holdable>(); }
};

TEST_F(SlingshotTest, OnlyADragIntoTheWallArmsHalfPlaneAims) {
    struct Case {
        bool rightOnWall;
        float dragAngle;
        float s;
        bool aiming;
    } cases[] = {
        {true, 90.0f, 0.0f, true},     {true, 45.0f, -45.0f, true},   {true, 179.0f, 89.0f, true},
        {true, 0.0f, -90.0f, false},   // along the torso's up axis: the bound is strict
        {true, -90.0f, -180.0f, false}, {true, -45.0f, -135.0f, false},
        {false, -90.0f, 0.0f, true},   {false, -135.0f, 45.0f, true}, {false, 0.0f, -90.0f, false},
        {false, 90.0f, -180.0f, false},
    };
    for (bool rightOnWall : {true, false}) {
        LoadLevel();
        MakeControls();
        // Pinned exactly upright, so a drag straight up lies exactly on the torso's up axis.
        torsoBody->constraints(engine::RigidbodyConstraints::FreezeAll);
        torsoBody->rotation(engine::Quaternion::identity());
        game::Arm* wallArm = rightOnWall ? right : left;
        HoldWall(wallArm, rightOnWall ? "WallRight" : "WallLeft");
        Step(2);
        ASSERT_EQ(control->_pDragAngleRelativeToPlayer(), 0.0f);
        Press(kCentre);
        for (const Case& c : cases) {
            if (c.rightOnWall != rightOnWall) continue;
            SCOPED_TRACE(testing::Message() << (rightOnWall ? "right" : "left") << " hand, drag " << c.dragAngle);
            Press(kCentre);  // a fresh drag within the same touch
            DragTo(kCentre + DragDelta(c.dragAngle, 0.5f));
            Step();
            EXPECT_NEAR(AngleBetween(control->_slingshotAngleRelativeToPlayer, c.s), 0.0f, 1e-3f);
            EXPECT_EQ(control->_pIsAimingSlingshot(), c.aiming);
            EXPECT_EQ(arrow->gameObject()->activeSelf(), c.aiming);
            // The indicator shows the wall side whether aiming or not.
            EXPECT_TRUE(indicator->gameObject()->activeSelf());
            EXPECT_NEAR(AngleBetween(indicator->transform()->localEulerAngles().z, rightOnWall ? 0.0f : 180.0f), 0.0f,
                        1e-3f);
            const Color strength = c.aiming ? UIKestrixControl::GetSlingshotColor(0.5f) : UIKestrixControl::COLOR_GREEN;
            EXPECT_EQ(indicator->color(), strength);
            EXPECT_EQ(stick->_imgKnob->color(), c.aiming ? strength : UIKestrixControl::COLOR_WHITE);
        }
    }
}

TEST_F(SlingshotTest, WithoutAWallNothingAimsAndTheIndicatorHides) {
    PressAndDrag(DragDelta(90.0f, 0.8f));
    Step();
    EXPECT_FALSE(control->_pIsAimingSlingshot());
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    EXPECT_FALSE(indicator->gameObject()->activeSelf());
}

TEST_F(SlingshotTest, TheArrowStartsAtTheFreeShoulderAndPointsAwayFromTheDrag) {
    // The level's camera, which the control converts through (add one where a level has none).
    engine::GameObject* camObject = Find("Main Camera");
    auto* cam = camObject->GetComponent<engine::Camera>();
    if (!cam) cam = camObject->AddComponent<engine::Camera>();
    KeepTorsoUpright();
    AimFrom(right, 120.0f, 0.7f);
    ASSERT_TRUE(control->_pIsAimingSlingshot());
    const Vector2 shoulder = left->_pWorldShoulderPos();
    const Vector3 screen = cam->WorldToScreenPoint(Vector3{shoulder.x, shoulder.y, 0.0f});
    const Vector3 at = arrow->transform()->localPosition();
    EXPECT_NEAR(at.x, screen.x - kCentre.x, 0.5f);  // the camera settles after the frame's updates
    EXPECT_NEAR(at.y, screen.y - kCentre.y, 0.5f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    EXPECT_NEAR(AngleBetween(arrow->transform()->localEulerAngles().z, -(120.0f + 180.0f)), 0.0f, 1e-2f);
    EXPECT_NEAR(arrow->_imgArrow->transform()->localScale().y, 0.7f, 1e-4f);
    const Color strength = UIKestrixControl::GetSlingshotColor(0.7f);
    EXPECT_NEAR(arrow->_pColor().g, strength.g, 1e-5f);
    EXPECT_FLOAT_EQ(arrow->_pColor().a, content::hud::kArrowColor.a);  // the arrow keeps its own alpha
}

// The launch is opposite to the drag, in proportion to the pull, on top of the
// velocity the torso keeps when the wall hand lets go; and it is not lost to
// that letting go: the body really flies off.
TEST_F(SlingshotTest, ReleasingAnAimFiresTheTorsoOppositeToTheDrag) {
    struct Case {
        float dragAngle, pull;
    } cases[] = {{90.0f, 0.25f}, {90.0f, 0.5f}, {90.0f, 1.0f}, {90.0f, 2.0f}, {135.0f, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.dragAngle << " pull " << c.pull);
        LoadLevel();
        MakeControls();
        KeepTorsoUpright();
        AimFrom(right, c.dragAngle, c.pull);
        ASSERT_TRUE(control->_pIsAimingSlingshot());
        const Vector2 kept = torso->_velocityCalculator->_pVelocitySmoothed();
        const Vector2 launch = -control->_pNormDrag() * content::hud::kSlingshotVel;
        ASSERT_NEAR(launch.magnitude(), std::fmin(c.pull, 1.0f) * content::hud::kSlingshotVel, 1e-3f);
        const Vector3 start = torso->transform()->position();

        Release();
        EXPECT_NEAR(torsoBody->velocity().x, kept.x + launch.x, 1e-3f);
        EXPECT_NEAR(torsoBody->velocity().y, kept.y + launch.y, 1e-3f);
        EXPECT_FALSE(right->_pIsHoldingWall());
        StepSeconds(0.3);
        const Vector3 moved = torso->transform()->position() - start;
        EXPECT_GT(Vector2::Dot(Vector2{moved.x, moved.y}, launch.normalized()), 0.5f * std::fmin(c.pull, 1.0f))
            << "flew " << moved.ToString();
    }
}

TEST_F(SlingshotTest, AfterALaunchTheNextTouchResumesAFullDragAlongIt) {
    AimFrom(right, 90.0f, 0.3f);
    Release();
    // The drag now has full length along the launch (to the left).
    EXPECT_NEAR(control->_pNormDrag().x, -1.0f, 1e-5f);
    EXPECT_NEAR(control->_normDragOnLastRelease.x, -1.0f, 1e-5f);
    EXPECT_NEAR(control->_normDragOnLastRelease.y, 0.0f, 1e-5f);
    Step(3);
    Press(kCentre + Vector2{-50.0f, 80.0f});
    EXPECT_NEAR(control->_pNormDrag().x, -1.0f, 1e-5f);
    EXPECT_NEAR(control->_pNormDrag().y, 0.0f, 1e-5f);
}

TEST_F(SlingshotTest, ALaunchWithAnObjectInTheFreeHandCarriesItAlong) {
    left->_pIsGrabbing(true);
    left->HoldObject(Crate());
    AimFrom(right, 90.0f, 1.0f);
    ASSERT_TRUE(control->_pIsAimingSlingshot());
    const Vector3 crateStart = Crate()->transform()->position();
    Release();
    EXPECT_FALSE(right->_pIsGrabbing());
    EXPECT_TRUE(left->_pIsGrabbing());
    StepSeconds(0.5);
    EXPECT_FALSE(right->_pIsHoldingWall());
    EXPECT_EQ(left->_pHeldObject(), Crate());
    EXPECT_LT(Crate()->transform()->position().x, crateStart.x - 0.5f);
}

TEST_F(SlingshotTest, APlainReleaseOnAWallDropsTheObjectAndKeepsTheWall) {
    left->_pIsGrabbing(true);
    left->HoldObject(Crate());
    AimFrom(right, 0.0f, 0.5f);  // along the torso: not aiming
    ASSERT_FALSE(control->_pIsAimingSlingshot());
    const Vector3 v = torsoBody->velocity();
    Release();
    EXPECT_EQ(torsoBody->velocity(), v);  // no launch
    EXPECT_TRUE(right->_pIsGrabbing());
    EXPECT_FALSE(left->_pIsGrabbing());
    Step();
    EXPECT_EQ(left->_pHeldObject(), nullptr);
    EXPECT_TRUE(right->_pIsHoldingWall());
}

TEST_F(SlingshotTest, APlainReleaseWithTheOtherHandEmptyLetsGoOfEverything) {
    AimFrom(right, 0.0f, 0.5f);
    Release();
    EXPECT_FALSE(left->_pIsGrabbing());
    EXPECT_FALSE(right->_pIsGrabbing());
    Step();
    EXPECT_FALSE(right->_pIsHoldingWall());
}

// What the HUD does when it hides the controls container mid-aim.
TEST_F(SlingshotTest, HidingTheControlDuringAnAimFiresAndLetsGo) {
    KeepTorsoUpright();
    AimFrom(right, 90.0f, 0.5f);
    ASSERT_TRUE(control->_pIsAimingSlingshot());
    const Vector2 kept = torso->_velocityCalculator->_pVelocitySmoothed();
    controlObject->SetActive(false);
    EXPECT_FALSE(control->_pIsTouching());
    EXPECT_FALSE(control->_pHasInteracted());
    EXPECT_NEAR(torsoBody->velocity().x, kept.x - 0.5f * content::hud::kSlingshotVel, 1e-3f);
    EXPECT_FALSE(right->_pIsHoldingWall());
    EXPECT_FALSE(left->_pIsGrabbing());
    // Shown again, it starts idle: arrow and stick hidden until the next touch.
    controlObject->SetActive(true);
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    EXPECT_FALSE(stick->gameObject()->activeSelf());
    EXPECT_FALSE(control->_pIsAimingSlingshot());
}

}  // namespace
