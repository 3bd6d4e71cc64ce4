// The arms are drawn as limbs from shoulder to hand, on the physics test level.
#include <gtest/gtest.h>

#include "game/player/ArmLimb.h"
#include "tests/game/GameTestUtil.h"

using engine::Vector2;
using engine::Vector3;
namespace tl = content::testlevel;

namespace {

class ArmLimbTest : public game_test::GameFixture {};

TEST_F(ArmLimbTest, EachLimbSpansItsShoulderToItsHandWhereverTheHandReaches) {
    LoadLevel();
    torsoBody->constraints(engine::RigidbodyConstraints::FreezeRotation);
    struct Case {
        game::Arm* arm;
        Vector2 reach;  // normalised, torso frame
    };
    // Out to the side, straight down (opposite to the limb mesh's own axis) and up across.
    const Case cases[] = {{left, {-1.0f, 0.0f}}, {right, {0.0f, -1.0f}}, {right, {-0.6f, 0.8f}}};
    for (const Case& c : cases) {
        c.arm->_pNormExtensionVector(c.reach);
        StepSeconds(1.0);
        auto* look = c.arm->GetComponent<game::ArmLimb>();
        ASSERT_NE(look, nullptr);
        engine::Transform* limb = look->_limb.get();
        ASSERT_NE(limb, nullptr);
        ASSERT_TRUE(limb->gameObject()->activeSelf());

        const Vector2 s = c.arm->_pWorldShoulderPos();
        const Vector3 shoulder{s.x, s.y, 0.0f};
        const Vector3 hand = c.arm->transform()->position();
        ASSERT_GT((hand - shoulder).magnitude(), 0.5f * tl::kArmLength);  // the hand did reach out
        // The limb mesh runs from -1 to 1 along its own y.
        const Vector3 top = limb->TransformPoint(Vector3{0.0f, 1.0f, 0.0f});
        const Vector3 bottom = limb->TransformPoint(Vector3{0.0f, -1.0f, 0.0f});
        EXPECT_LT((top - hand).magnitude(), 1e-3f);
        EXPECT_LT((bottom - shoulder).magnitude(), 1e-3f);
        EXPECT_FLOAT_EQ(limb->localScale().x, tl::kArmLimbThickness);
        EXPECT_FLOAT_EQ(limb->localScale().z, tl::kArmLimbThickness);
    }
}

}  // namespace
