// The power core: a ball entering its receiver leaves every hand at the end
// of that frame, is drawn onto the anchor over 0.5 s and seated kinematic;
// the receiver fires 0.25 s later and shows its light; single use, two balls,
// a receiver gone on the way; the ball's pulsing light.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/level1/LevelPieces.h"
#include "core/components/ScalePopper.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "game/level/PowerCoreBall.h"
#include "game/level/PowerCoreReceiver.h"
#include "tests/game/GameTestUtil.h"
#include "tests/game/level/LevelTestSupport.h"

using game::PowerCoreBall;
using game::PowerCoreReceiver;
using engine::Vector3;

namespace {

// Drives balls through entry, flight, seating and firing by calling the receiver's trigger
// callback by hand and then stepping frames. SetUp loads a level, which supplies the hands, and
// gives the receiver one recording target, so the target's call list shows when and how often it
// fired. Tests make balls with Ball, hand them over with Enter and read ball, receiver and target
// between steps. A step is 0.02 s, so the half-second flight takes 25 of them.
class PowerCoreTest : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadLevel();
        door = engine::GameObject::Create("Door")->AddComponent<level_tests::RecordingToggleable>();
        receiver = content::level1::MakePowerCoreReceiver(nullptr, Vector3{3.0f, 2.0f, 0.0f}, 0.0f, {door});
        // One frame passes before any ball exists, so start-up is over when a test calls Enter.
        Step();
    }
    PowerCoreBall* Ball(const Vector3& at = Vector3{0.0f, 1.5f, 0.0f}) {
        PowerCoreBall* ball = content::level1::MakePowerCoreBall(nullptr, at);
        // Without gravity a ball stays where it was made, and its motion comes from the attraction
        // alone.
        ball->_rigidbody->useGravity(false);
        return ball;
    }
    static void Enter(PowerCoreReceiver* r, PowerCoreBall* ball) {
        // Calling the callback directly lets the test choose the moment of entry; the ball need
        // not overlap the receiver.
        static_cast<engine::Script*>(r)->OnTriggerEnter(ball->GetComponent<engine::Collider>());
    }
    Vector3 Anchor() const { return receiver->_pBallAnchor()->position(); }
    // The receiver's state changes after it was built.
    std::size_t Firings() const {
        // Counts only switch-on calls that are animated. A later flip back to off would not show
        // here, so tests also check the receiver's state.
        return static_cast<std::size_t>(std::count(door->calls.begin(), door->calls.end(), std::make_pair(true, true)));
    }

    level_tests::RecordingToggleable* door = nullptr;
    PowerCoreReceiver* receiver = nullptr;
};

TEST_F(PowerCoreTest, TheBallLeavesBothHandsAtTheEndOfTheFrameItEnters) {
    PowerCoreBall* ball = Ball();
    // Fetched before the entry, because the component is gone from the ball after the next step.
    auto* holdable = ball->_holdable.get();
    left->HoldObject(holdable);
    right->HoldObject(holdable);
    Enter(receiver, ball);
    EXPECT_EQ(left->_pHeldObject(), holdable);  // not at once
    EXPECT_TRUE(ball->_pIsAttracted());
    Step();
    EXPECT_EQ(left->_pHeldObject(), nullptr);
    EXPECT_EQ(right->_pHeldObject(), nullptr);
    EXPECT_EQ(ball->GetComponent<game::Holdable>(), nullptr);  // no hand can take it again
}

TEST_F(PowerCoreTest, SeatedOnTheAnchorAfterHalfASecondThenTheReceiverFires) {
    PowerCoreBall* ball = Ball();
    Enter(receiver, ball);
    // The z freeze is lifted on entry, before any step, so the ball is free to move in depth as
    // well.
    EXPECT_FALSE(HasFlags(ball->_rigidbody->constraints(), engine::RigidbodyConstraints::FreezePositionZ));
    // 24 steps are 0.48 s, just short of the 0.5 s flight.
    Step(24);
    EXPECT_FALSE(ball->_pIsSeated());
    EXPECT_FALSE(ball->_rigidbody->isKinematic());
    Step();  // the 25th step
    EXPECT_TRUE(ball->_pIsSeated());
    EXPECT_TRUE(ball->_rigidbody->isKinematic());
    EXPECT_LT((ball->transform()->position() - Anchor()).magnitude(), 1e-4f);
    EXPECT_FALSE(receiver->_pState());
    // Still 0.01 s short of the 0.25 s delay; the two steps that follow carry it past.
    StepSeconds(0.24);
    EXPECT_FALSE(receiver->_pState());
    Step(2);
    EXPECT_TRUE(receiver->_pState());
    EXPECT_EQ(Firings(), 1u);
    const auto& materials = receiver->_renderer->sharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[1], receiver->_lightMaterialOn);
    EXPECT_NE(materials[0], receiver->_lightMaterialOn);
    // Firing pops the receiver once: bigger at once, back to its scale and the popper gone after the pop.
    const auto* popper = receiver->GetComponent<TrelkEngine::ScalePopper>();
    ASSERT_NE(popper, nullptr);
    EXPECT_TRUE(popper->_pIsPopping());
    Step(2);
    EXPECT_GT(receiver->transform()->localScale().x, 1.0f);
    // The 0.1 s is slack beyond both halves of the pop. The popper is looked up afresh afterwards,
    // since the earlier pointer no longer has an object behind it.
    StepSeconds(PowerCoreReceiver::FIRE_POP_TIME + PowerCoreReceiver::FIRE_UNPOP_TIME + 0.1);
    EXPECT_EQ(receiver->GetComponent<TrelkEngine::ScalePopper>(), nullptr);
    EXPECT_EQ(receiver->transform()->localScale(), Vector3::one());
    StepSeconds(2.0);
    EXPECT_LT((ball->transform()->position() - Anchor()).magnitude(), 1e-4f);  // a seated ball stays
}

TEST_F(PowerCoreTest, AUsedSingleUseReceiverIgnoresALaterBall) {
    Enter(receiver, Ball());
    // Covers the 0.5 s flight and the 0.25 s delay, 0.75 s together.
    StepSeconds(1.0);
    ASSERT_TRUE(receiver->_pState());
    // By now well over a second has passed since the firing, so a pause between activations cannot
    // be what turns the late ball away.
    StepSeconds(1.5);
    PowerCoreBall* late = Ball(Vector3{0.0f, -1.0f, 0.0f});
    Enter(receiver, late);
    EXPECT_FALSE(late->_pIsAttracted());
    EXPECT_NE(late->GetComponent<game::Holdable>(), nullptr);
}

TEST_F(PowerCoreTest, TwoBallsAreBothSeatedAndFireItOnce) {
    // With repeated use allowed, the single firing checked below cannot come from the single-use
    // rule.
    receiver->_canBeTriggeredMultipleTimes = true;
    PowerCoreBall* a = Ball();
    PowerCoreBall* b = Ball(Vector3{1.0f, 3.5f, 0.0f});
    Enter(receiver, a);
    Step(3);
    Enter(receiver, b);
    StepSeconds(2.0);
    EXPECT_TRUE(a->_pIsSeated());
    EXPECT_TRUE(b->_pIsSeated());
    // A second activation would flip the receiver off again, which Firings would miss; the state
    // being on rules that out.
    EXPECT_TRUE(receiver->_pState());
    EXPECT_EQ(Firings(), 1u);
}

TEST_F(PowerCoreTest, ABallWhoseReceiverIsDestroyedStopsWhereItIs) {
    PowerCoreBall* ball = Ball();
    Enter(receiver, ball);
    Step(10);
    engine::Object::Destroy(receiver->gameObject());
    // Destroy takes effect at the end of a frame, so this step completes it before the resting
    // place is noted.
    Step();
    const Vector3 stopped = ball->transform()->position();
    StepSeconds(1.0);
    EXPECT_FALSE(ball->_pIsSeated());
    EXPECT_FALSE(ball->_rigidbody->isKinematic());
    EXPECT_LT((ball->transform()->position() - stopped).magnitude(), 0.2f);
}

TEST_F(PowerCoreTest, OnlyABallIsAttracted) {
    auto* crate = engine::GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
    static_cast<engine::Script*>(receiver)->OnTriggerEnter(crate);
    StepSeconds(1.0);
    EXPECT_FALSE(receiver->_pState());
}

TEST_F(PowerCoreTest, TheLightPulsesBetweenHalfAndOneAndAHalfEveryFourSeconds) {
    PowerCoreBall* ball = Ball();
    engine::Light* light = ball->_light.get();
    float lo = 10.0f, hi = 0.0f;
    Step();
    const float first = light->intensity();
    // The loop spans one whole period, so it meets both extremes and ends at the phase where first
    // was read.
    for (int i = 0; i < 200; ++i) {  // 4 s
        Step();
        lo = std::min(lo, light->intensity());
        hi = std::max(hi, light->intensity());
    }
    const float base = content::level1::kPowerCoreLightIntensity;
    EXPECT_NEAR(lo, 0.5f * base, 0.01f);
    EXPECT_NEAR(hi, 1.5f * base, 0.01f);
    EXPECT_NEAR(light->intensity(), first, 1e-3f);
}

}  // namespace
