// An animated change of a piece the game camera cannot see sends the camera
// to look at it for two seconds with the torso locked; a change in view, or
// one made without animation (start-up), leaves the camera alone. Run on the
// physics test level, whose camera rig follows the player from 15 m away.
#include <gtest/gtest.h>

#include "content/testlevel/TestLevel.h"
#include "engine/scene/SceneManager.h"
#include "game/camera/CameraController.h"
#include "game/level/Door.h"
#include "game/level/Trigger.h"
#include "game/player/Player.h"
#include "game/player/Torso.h"
#include "tests/game/level/LevelTestSupport.h"

using engine::Vector3;

namespace {

// The tests load the physics test level, wake doors at a near or a far point and change their
// state, directly or through a Trigger. SetUp caches the rig and the torso once the scene has run
// a frame. Each check then compares the rig's target with a transform: the torso's means the
// camera was left alone, a door's means it is looking away. The torso's lock is read beside it,
// since the two should change together.
constexpr Vector3 kFarAway{100.0f, 0.0f, 0.0f};
constexpr Vector3 kInView{2.0f, 1.0f, 0.0f};

class CameraLookTest : public level_tests::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        SetFrameTime(0.02);
        content::RegisterPhysicsTestLevel();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(content::kPhysicsTestLevelName));
        Step();
        rig = game::CameraController::_pInstance();
        ASSERT_NE(rig, nullptr);
        torso = game::Player::_pInstance()->_pTorso();
        ASSERT_NE(torso, nullptr);
        // The baseline for the class: later checks read "target is the torso" as "the camera did
        // not move".
        ASSERT_EQ(rig->_pTarget(), torso->transform());
    }

    game::Door* DoorAt(const Vector3& p) {
        return Make<game::Door>("Door", [&](game::Door* d) { d->transform()->position(p); });
    }

    game::CameraController* rig = nullptr;
    game::Torso* torso = nullptr;
};

TEST_F(CameraLookTest, AnimatedChangeOutOfViewLooksAtThePieceForTwoSeconds) {
    game::Door* far = DoorAt(kFarAway);
    far->SetState(true, true);
    EXPECT_EQ(rig->_pTarget(), far->transform());
    EXPECT_TRUE(torso->_isLocked) << "the player waits while the camera is away";
    // 1.9 s and then 2.1 s lie 0.1 s, or five frames, either side of the two-second mark, so
    // rounding of frame times cannot tip either check.
    StepSeconds(1.9);
    EXPECT_EQ(rig->_pTarget(), far->transform());
    StepSeconds(0.2);
    EXPECT_EQ(rig->_pTarget(), torso->transform());
    EXPECT_FALSE(torso->_isLocked);
}

TEST_F(CameraLookTest, ChangesInViewOrWithoutAnimationLeaveTheCameraAlone) {
    game::Door* near = DoorAt(kInView);
    game::Door* far = DoorAt(kFarAway);
    // Each door meets just one of the two conditions: this one is animated but in view, the next
    // is out of view but not animated.
    near->SetState(true, true);
    far->SetState(true, false);
    EXPECT_EQ(rig->_pTarget(), torso->transform());
    EXPECT_FALSE(torso->_isLocked);
}

TEST_F(CameraLookTest, TriggerOnAtStartMovesNoCamera) {
    game::Door* far = DoorAt(kFarAway);
    Make<game::Trigger>("Switch", [&](game::Trigger* t) {
        t->_initialState = true;
        t->_targets = {far};
        // The switch sits at x = -100, so it is as far out of view as its door and neither may
        // draw the camera.
        t->transform()->position(-kFarAway);
    });
    Step(2);
    EXPECT_TRUE(far->_pState());
    EXPECT_EQ(rig->_pTarget(), torso->transform());
    EXPECT_FALSE(torso->_isLocked);
}

TEST_F(CameraLookTest, ActivationLooksAtATargetOutOfView) {
    game::Door* far = DoorAt(kFarAway);
    game::Door* near = DoorAt(kInView);
    auto* t = Make<game::Trigger>("Switch", [&](game::Trigger* t) {
        // The near door comes first, so the far one must be found beyond the first target.
        t->_targets = {near, far};
        t->transform()->position(kInView);
    });
    StepUntilTime(1.1);
    ASSERT_TRUE(t->TryToTrigger());
    EXPECT_EQ(rig->_pTarget(), far->transform()) << "the switch and the near door are in view";
}

TEST_F(CameraLookTest, LevelWithoutAGameCameraJustChanges) {
    // The rig is gone at once, before the door changes, and the cached pointer must not be used
    // after this.
    engine::Object::DestroyImmediate(rig->gameObject());
    game::Door* far = DoorAt(kFarAway);
    far->SetState(true, true);
    EXPECT_TRUE(far->_pState());
    EXPECT_FALSE(torso->_isLocked);
}

}  // namespace
