// The physics test level builds a working player.
#include <gtest/gtest.h>

#include "tests/game/GameTestUtil.h"

using namespace engine;
namespace tl = content::testlevel;

namespace {

class TestLevelTest : public game_test::GameFixture {};

TEST_F(TestLevelTest, LevelBuildsAndSettlesWithoutErrors) {
    LoadLevel();
    StepSeconds(3.0);
    EXPECT_EQ(CountLogs(LogType::Error), 0);
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
    // The torso floats where it was put; the hands sit on their shoulders.
    EXPECT_LT((torso->transform()->position() - tl::kTorsoPosition).magnitude(), 0.05f);
    for (game::Arm* arm : {left, right}) {
        const Vector2 shoulder = arm->_pWorldShoulderPos();
        const Vector3 hand = arm->transform()->position();
        EXPECT_LT((Vector2{hand.x, hand.y} - shoulder).magnitude(), 0.02f) << arm->gameObject()->name();
        EXPECT_FLOAT_EQ(hand.z, 0.0f);
    }
    EXPECT_NEAR(left->_pWorldShoulderPos().x - torso->transform()->position().x, -tl::kShoulderX, 0.01f);
    // The crate lies on the floor.
    const float floorTop = tl::kFloorCenter.y + tl::kFloorSize.y * 0.5f;
    EXPECT_NEAR(Find("Crate")->transform()->position().y, floorTop + tl::kCrateSize * 0.5f, 0.03f);
    EXPECT_EQ(game::CameraController::_pInstance()->_pTarget(), torso->transform());
}

}  // namespace
