// The lever: the shoulder's box, the real-time check, the pull's timing with
// the torso locked and the hand on the handle, single and multiple use, and
// a lever switched off or destroyed mid-pull.
#include <gtest/gtest.h>

#include "content/level1/LevelPieces.h"
#include "engine/loop/Time.h"
#include "game/level/Lever.h"
#include "game/player/IKControl.h"
#include "tests/game/GameTestUtil.h"
#include "tests/game/level/LevelTestSupport.h"

using game::Lever;
using engine::Vector2;
using engine::Vector3;

namespace {

class LeverTest : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadLevel();
        door = engine::GameObject::Create("Door")->AddComponent<level_tests::RecordingToggleable>();
    }
    // A lever placed so that the left shoulder lies at `offset` from it (world axes).
    Lever* LeverAtShoulderOffset(Vector2 offset, float angleZ = 0.0f, bool reusable = false) {
        const Vector2 s = left->_pWorldShoulderPos();
        return content::level1::MakeLever(nullptr, Vector3{s.x - offset.x, s.y - offset.y, 0.0f}, angleZ, {door},
                                          reusable);
    }
    // Steps until the lever starts a pull (at most `seconds`); true when it did.
    bool StepUntilPulling(Lever* lever, double seconds = 0.5) {
        for (double t = 0; t < seconds; t += game_test::kStep) {
            if (lever->_pIsPulling()) return true;
            Step();
        }
        return lever->_pIsPulling();
    }
    float HandleY(Lever* lever) const { return lever->_handle->localPosition().y; }

    level_tests::RecordingToggleable* door = nullptr;
};

TEST_F(LeverTest, TheShouldersBoxDecidesAlongTheLeversOwnAxes) {
    struct Case {
        const char* what;
        Vector2 offset;
        float angle;
        bool pulls;
    };
    const Case cases[] = {
        {"0.5 along x", {0.5f, 0.0f}, 0.0f, true},
        {"0.51 along x", {0.51f, 0.0f}, 0.0f, false},
        {"0.25 along y", {0.0f, 0.25f}, 0.0f, true},
        {"0.26 along y", {0.0f, 0.26f}, 0.0f, false},
        {"turned: world y is its x", {0.0f, -0.45f}, 90.0f, true},
        {"turned: world x is its y", {0.4f, 0.0f}, 90.0f, false},
    };
    // The shoulder held still, so the edges are exact.
    torsoBody->isKinematic(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lever* lever = LeverAtShoulderOffset(c.offset, c.angle);
        EXPECT_EQ(StepUntilPulling(lever), c.pulls);
        engine::Object::DestroyImmediate(lever->gameObject());
        Step();
    }
}

TEST_F(LeverTest, TheHandNearTheLeverDoesNotCountOnlyTheShoulder) {
    left->_pNormExtensionVector(Vector2{-1.0f, 0.0f});  // the hand a full arm's length out to the left
    StepSeconds(0.5);
    const Vector3 hand = left->transform()->position();
    const Vector2 shoulder = left->_pWorldShoulderPos();
    ASSERT_GT(shoulder.x - hand.x, 0.5f);
    Lever* lever = content::level1::MakeLever(nullptr, Vector3{hand.x, shoulder.y, 0.0f}, 0.0f, {door});
    EXPECT_FALSE(StepUntilPulling(lever, 1.0));
}

TEST_F(LeverTest, APullLocksTheTorsoHoldsTheHandleAndFiresAfterItsSwing) {
    Lever* lever = LeverAtShoulderOffset({0.3f, 0.0f});
    Step();  // the lever's start has pushed its state to the door
    const std::size_t before = door->calls.size();
    ASSERT_TRUE(StepUntilPulling(lever));
    EXPECT_EQ(lever->_pAnchoredArm(), left);
    EXPECT_TRUE(torso->_isLocked);
    EXPECT_EQ(left->_ikControl->_pAnchorOverride(), lever->_handleHandAnchor.get());

    StepSeconds(0.2);  // the pause: the handle has not moved
    EXPECT_NEAR(HandleY(lever), Lever::HANDLE_Y_OFF, 1e-3f);
    EXPECT_FALSE(lever->_pState());
    StepSeconds(0.5);  // a quintic ease-in: still near the top at two thirds of the swing
    EXPECT_GT(HandleY(lever), 0.0f);
    EXPECT_TRUE(torso->_isLocked);
    StepSeconds(0.28);
    EXPECT_FLOAT_EQ(HandleY(lever), Lever::HANDLE_Y_ON);
    EXPECT_TRUE(lever->_pState());
    ASSERT_EQ(door->calls.size(), before + 1);
    EXPECT_EQ(door->calls.back(), std::make_pair(true, true));
    EXPECT_FALSE(lever->_pIsPulling());
    EXPECT_EQ(lever->_pAnchoredArm(), nullptr);
    EXPECT_FALSE(torso->_isLocked);
    EXPECT_EQ(left->_ikControl->_pAnchorOverride(), nullptr);
}

TEST_F(LeverTest, ASingleUseLeverNeverPullsAgain) {
    Lever* lever = LeverAtShoulderOffset({0.3f, 0.0f});
    ASSERT_TRUE(StepUntilPulling(lever));
    StepSeconds(1.2);
    ASSERT_TRUE(lever->_pState());
    EXPECT_FALSE(StepUntilPulling(lever, 3.0));
    EXPECT_TRUE(lever->_pState());
}

TEST_F(LeverTest, AReusableLeverWaitsASecondAfterFiring) {
    Lever* lever = LeverAtShoulderOffset({0.3f, 0.0f}, 0.0f, true);
    ASSERT_TRUE(StepUntilPulling(lever));
    while (lever->_pIsPulling()) Step();
    const float fired = lever->_pTimeOfLastTrigger();
    ASSERT_TRUE(StepUntilPulling(lever, 2.0));
    EXPECT_GT(engine::Time::time(), fired + game::Trigger::MIN_TIME_BETWEEN_TRIGGERS);
    while (lever->_pIsPulling()) Step();
    EXPECT_FALSE(lever->_pState());  // pulled back
    EXPECT_FLOAT_EQ(HandleY(lever), Lever::HANDLE_Y_OFF);
}

TEST_F(LeverTest, SwitchedOffMidPullItLetsGoWithoutFiring) {
    Lever* lever = LeverAtShoulderOffset({0.3f, 0.0f});
    Step();
    const std::size_t before = door->calls.size();
    ASSERT_TRUE(StepUntilPulling(lever));
    StepSeconds(0.6);
    lever->gameObject()->SetActive(false);
    EXPECT_FALSE(lever->_pIsPulling());
    EXPECT_FLOAT_EQ(HandleY(lever), Lever::HANDLE_Y_OFF);
    EXPECT_FALSE(torso->_isLocked);
    EXPECT_EQ(left->_ikControl->_pAnchorOverride(), nullptr);
    StepSeconds(1.0);
    EXPECT_FALSE(lever->_pState());
    EXPECT_EQ(door->calls.size(), before);
}

TEST_F(LeverTest, DestroyedMidPullItTakesTheHandOffAndTheLockAway) {
    Lever* lever = LeverAtShoulderOffset({0.3f, 0.0f});
    Step();
    const std::size_t before = door->calls.size();
    ASSERT_TRUE(StepUntilPulling(lever));
    StepSeconds(0.4);
    engine::Object::Destroy(lever->gameObject());
    Step();
    EXPECT_FALSE(torso->_isLocked);
    EXPECT_EQ(left->_ikControl->_pAnchorOverride(), nullptr);
    StepSeconds(1.0);
    EXPECT_EQ(door->calls.size(), before);
}

}  // namespace
