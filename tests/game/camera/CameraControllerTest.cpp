// The game camera: following, easing after a target change, snapping, the
// temporary look-at with its torso lock, and the roll against the camera.
#include <gtest/gtest.h>

#include "core/maths/Easing.h"
#include "engine/render/Camera.h"
#include "tests/game/GameTestUtil.h"

using namespace engine;
using game::CameraController;
namespace tl = content::testlevel;

namespace {

// Runs the camera against the settled physics level, where it rests on the torso until a test
// gives it the spot at (6, 3, 0) instead. Tests change the target, run frames of 0.02 s, and
// compare the camera's look-at point, position and torso lock with values worked out from the
// clock. A second fixture leaves the level out, so the camera there has no player to follow.
class CameraControllerTest : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadLevel();
        // The level brings the camera with it, so the instance is read after LoadLevel.
        cam = CameraController::_pInstance();
        ASSERT_NE(cam, nullptr);
        spot = GameObject::Create("Spot")->transform();
        spot->position(Vector3{6, 3, 0});
    }
    CameraController* cam = nullptr;
    Transform* spot = nullptr;
};

TEST_F(CameraControllerTest, StartsOnTheTorsoAtItsOwnDepthLookingAtIt) {
    EXPECT_EQ(cam->_pCamera(), cam->GetComponent<Camera>());
    EXPECT_NE(cam->_pCamera(), nullptr);
    EXPECT_EQ(cam->_pTarget(), torso->transform());
    const Vector3 p = cam->transform()->position();
    EXPECT_NEAR(p.x, torso->transform()->position().x, 0.01f);
    EXPECT_NEAR(p.y, torso->transform()->position().y, 0.01f);
    EXPECT_FLOAT_EQ(p.z, tl::kCameraDepth);
    // With x and y equal to the torso's, looking at it means looking straight along z.
    EXPECT_NEAR(Vector3::Angle(cam->transform()->forward(), Vector3::forward()), 0.0f, 0.5f);
}

TEST_F(CameraControllerTest, ATargetChangeEasesTheLookAtPointOverOneSecond) {
    const Vector3 from = cam->_targetPos;
    const float t0 = Time::time();
    cam->_pTarget(spot);
    EXPECT_FLOAT_EQ(cam->_lastTimeTargetSet, t0);
    EXPECT_EQ(cam->_targetPosToLerpFrom, from);
    Step(10);  // 0.2 s
    const float elapsed = Time::time() - t0;
    // The point is worked out again from the measured time, about 0.2 s into an ease of 1 s, so
    // the whole curve is checked and not just its ends.
    const Vector3 expected = TrelkEngine::Easing::Ease(TrelkEngine::Easing::EaseType::EaseInOut, elapsed, 1.0f, from,
                                                       spot->position());
    EXPECT_LT((cam->_targetPos - expected).magnitude(), 1e-4f);
    EXPECT_GT((cam->_targetPos - from).magnitude(), 0.01f);
    StepSeconds(1.0);
    // About 1.2 s have passed, more than the ease lasts, so the point must equal the target
    // exactly.
    EXPECT_EQ(cam->_targetPos, spot->position());
    // The position follows with its own half-life; the depth never changes.
    StepSeconds(2.0);
    EXPECT_NEAR(cam->transform()->position().x, 6.0f, 0.01f);
    EXPECT_FLOAT_EQ(cam->transform()->position().z, tl::kCameraDepth);
    const Vector3 toSpot = (spot->position() - cam->transform()->position()).normalized();
    EXPECT_NEAR(Vector3::Angle(cam->transform()->forward(), toSpot), 0.0f, 0.5f);
}

TEST_F(CameraControllerTest, SettingTheSameTargetDoesNotRestartTheEasing) {
    cam->_pTarget(spot);
    Step(10);
    const float since = cam->_lastTimeTargetSet;
    cam->_pTarget(spot);
    // A restart would have moved this time on by the ten frames, 0.2 s.
    EXPECT_EQ(cam->_lastTimeTargetSet, since);
}

TEST_F(CameraControllerTest, SnapToTargetJumpsInXAndYAndKeepsTheDepth) {
    cam->_pTarget(spot);
    cam->SnapToTarget();
    // A set time this far back leaves the one-second ease long finished, so later frames have
    // nothing left to ease.
    EXPECT_FLOAT_EQ(cam->_lastTimeTargetSet, -999.0f);
    EXPECT_NEAR(cam->transform()->position().x, 6.0f, 1e-5f);
    EXPECT_NEAR(cam->transform()->position().y, 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(cam->transform()->position().z, tl::kCameraDepth);
}

TEST_F(CameraControllerTest, TemporaryLookLocksTheTorsoThenComesBack) {
    cam->TemporarilyLookAt(spot);
    EXPECT_EQ(cam->_pTarget(), spot);
    EXPECT_TRUE(torso->_isLocked);
    // 1.9 s and then 2.1 s bracket the default look of two seconds, with 0.1 s to spare on either
    // side.
    StepSeconds(1.9);
    EXPECT_TRUE(torso->_isLocked);
    StepSeconds(0.2);
    EXPECT_EQ(cam->_pTarget(), torso->transform());
    EXPECT_FALSE(torso->_isLocked);
}

// The first look runs from 0 to 1.0 s and the second from 0.5 to 2.5 s. At 1.1 s the first one's
// end has already put the torso back as target.
TEST_F(CameraControllerTest, ASecondLookIsCutShortByTheFirstOnesEnd) {
    cam->TemporarilyLookAt(spot, 1.0f);
    StepSeconds(0.5);
    Transform* other = GameObject::Create("Other")->transform();
    cam->TemporarilyLookAt(other, 2.0f);
    EXPECT_EQ(cam->_pTarget(), other);
    StepSeconds(0.6);  // the first delay is over
    EXPECT_EQ(cam->_pTarget(), torso->transform());
    EXPECT_FALSE(torso->_isLocked);  // one request per source: one withdrawal unlocks
    // Now at 3.1 s, the second look's own end has passed too and must change nothing.
    StepSeconds(2.0);
    EXPECT_EQ(cam->_pTarget(), torso->transform());
    EXPECT_FALSE(torso->_isLocked);
}

TEST_F(CameraControllerTest, ALookIsEndedWhenTheCameraIsSwitchedOff) {
    cam->TemporarilyLookAt(spot);
    cam->gameObject()->SetActive(false);
    // No frame runs after the switch-off, so the unlock has to happen during it.
    EXPECT_FALSE(torso->_isLocked);
    EXPECT_EQ(cam->_pTarget(), torso->transform());
}

TEST_F(CameraControllerTest, TheTorsosRollIsMeasuredAgainstTheCamera) {
    Find("Player")->transform()->rotation(Quaternion::Euler(0, 0, 30));
    Step();
    EXPECT_NEAR(player->GetAngleRelativeToCam(), 30.0f, 0.5f);
    const Quaternion q = player->GetRotationRelativeToCam();
    EXPECT_NEAR(q.eulerAngles().z, 30.0f, 0.5f);
    Object::DestroyImmediate(cam->gameObject());
    // Cleared after the camera is destroyed, so the error below can only come from the next call.
    ClearLogs();
    EXPECT_FLOAT_EQ(player->GetAngleRelativeToCam(), 0.0f);
    EXPECT_TRUE(HasLog(LogType::Error, "[Player] No game camera or torso to measure the roll against"));
}

class CameraWithoutLevelTest : public game_test::GameFixture {};

TEST_F(CameraWithoutLevelTest, CameraWithoutAPlayerLogsAndStaysPut) {
    GameObject* go = GameObject::Create("Camera");
    go->transform()->position(Vector3{1, 2, -10});
    auto* cam = go->AddComponent<CameraController>();
    Step(3);
    EXPECT_TRUE(HasLog(LogType::Error, "[CameraController] No player torso to follow"));
    EXPECT_EQ(cam->_pTarget(), nullptr);
    EXPECT_EQ(go->transform()->position(), (Vector3{1, 2, -10}));
    // The look lasts 0.1 s and the frames run for 0.3 s, so its end is also reached with no torso
    // to unlock.
    cam->TemporarilyLookAt(go->transform(), 0.1f);
    StepSeconds(0.3);
    EXPECT_TRUE(HasLog(LogType::Error, "[CameraController] No player torso to lock while looking away"));
}

}  // namespace
