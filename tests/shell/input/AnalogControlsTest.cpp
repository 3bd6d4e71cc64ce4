// Analogue d-pad thresholds and events; analogue button curves, toggles and
// opposite buttons.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "shell/input/AnalogButton.h"
#include "shell/input/AnalogDpad.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::AnalogButton;
using TrelkEngine::AnalogButtonCore;
using TrelkEngine::AnalogButtonParams;
using TrelkEngine::AnalogDpad;

namespace {

// Drives the controls through key axes with exact steps, so thresholds can be tested on the value
// itself and not near it.
class AnalogControlsTest : public testing_support::EngineFixture {
protected:
    // Key axes that move exactly 0.5 a frame: frames of 1/64 s, 32 units a second.
    void SetUp() override {
        EngineFixture::SetUp();
        // 1/64 and 32 are powers of two, so their product of 0.5 carries no rounding error.
        SetFrameTime(1.0 / 64.0);
        for (auto [name, neg, pos] : {std::tuple{"TestH", engine::KeyCode::A, engine::KeyCode::D},
                                      std::tuple{"TestV", engine::KeyCode::S, engine::KeyCode::W}}) {
            engine::InputAxis axis{name, {neg}, {pos}};
            // Gravity is the speed of return after release. Equal to the sensitivity, it takes the
            // axis back in as many frames as it took to rise.
            axis.gravity = axis.sensitivity = 32.0f;
            engine::Input::SetAxis(axis);
        }
    }
    // The frame is stepped here, so the axis has already moved once when this returns.
    void Hold(engine::KeyCode key, bool down) {
        engine::Input::QueueKey(key, down);
        Step();
    }
};

TEST_F(AnalogControlsTest, DpadThresholdIsInclusive) {
    Hold(engine::KeyCode::W, true);  // TestV at exactly 0.5
    ASSERT_FLOAT_EQ(engine::Input::GetAxis("TestV"), 0.5f);
    // The second threshold is a little above 0.5 even as a float, so the two pads differ only in
    // whether the current value reaches it.
    AnalogDpad at("TestH", "TestV", 0.5f), above("TestH", "TestV", 0.5000001f);
    at.OnUpdate();
    above.OnUpdate();
    EXPECT_TRUE(at._pIsPressedUp());
    EXPECT_FALSE(above._pIsPressedUp());
    Hold(engine::KeyCode::W, false);
    Hold(engine::KeyCode::S, true);  // back to 0, then -0.5 a frame later
    Step();
    // A new pad carries no pressed state over from the checks above.
    AnalogDpad down("TestH", "TestV", 0.5f);
    down.OnUpdate();
    EXPECT_TRUE(down._pIsPressedDown());
    EXPECT_FALSE(down._pIsPressedUp());
}

TEST_F(AnalogControlsTest, DpadEventsComeOnceAndInOrderUpDownLeftRight) {
    AnalogDpad dpad("TestH", "TestV", 0.5f);
    std::vector<std::string> events;
    dpad._pOnJustPressedUp().Add([&] { events.push_back("Up"); });
    dpad._pOnJustReleasedUp().Add([&] { events.push_back("UpReleased"); });
    dpad._pOnJustPressedLeft().Add([&] { events.push_back("Left"); });
    dpad._pOnJustReleasedLeft().Add([&] { events.push_back("LeftReleased"); });
    // Queued without a step, so both axes cross the threshold in the same frame and a single
    // update has to order the events.
    engine::Input::QueueKey(engine::KeyCode::A, true);
    Hold(engine::KeyCode::W, true);
    dpad.OnUpdate();
    EXPECT_TRUE(dpad._pIsJustPressedUp());
    Step();
    dpad.OnUpdate();  // still held: no second event
    EXPECT_FALSE(dpad._pIsJustPressedUp());
    EXPECT_TRUE(dpad._pIsPressedUp());
    engine::Input::QueueKey(engine::KeyCode::A, false);
    Hold(engine::KeyCode::W, false);
    // The axes had reached 1 after two frames. The first frame after release brings them to 0.5,
    // which still counts as pressed, so a second one is needed to get to 0.
    Step();
    dpad.OnUpdate();
    EXPECT_TRUE(dpad._pIsJustReleasedUp());
    // Up comes before Left although A was queued first: the order is the pad's and not that of the
    // keys.
    EXPECT_EQ(events, (std::vector<std::string>{"Up", "Left", "UpReleased", "LeftReleased"}));
}

// Linear curves: down 0..1 -> 0..1, up 0..1 -> 0..0.5, so the two are told apart.
AnalogButtonParams LinearParams(float downTime, float upTime) {
    AnalogButtonParams p;
    p._downTime = downTime;
    p._upTime = upTime;
    // The tangents equal the slope between the two keys, which makes the curve a straight line.
    p._downCurve.keys({engine::Keyframe(0, 0, 1, 1), engine::Keyframe(1, 1, 1, 1)});
    p._upCurve.keys({engine::Keyframe(0, 0, 0.5f, 0.5f), engine::Keyframe(1, 0.5f, 0.5f, 0.5f)});
    return p;
}

TEST_F(AnalogControlsTest, CoreRisesAlongTheDownCurveAndFallsAlongTheUpCurve) {
    AnalogButtonCore core;
    core.SetParams(LinearParams(0.5f, 1.0f));
    // 0.25 s of a 0.5 s down time is half the way.
    core.Update(true, 0.25f);
    EXPECT_FLOAT_EQ(core._pProgress(), 0.5f);
    EXPECT_NEAR(core._pValue(), 0.5f, 1e-4);   // down curve at 0.5
    // No time passes, so the progress stays at 0.5 and only the curve changes: the up curve gives
    // half of that, 0.25.
    core.Update(false, 0.0f);
    EXPECT_NEAR(core._pValue(), 0.25f, 1e-4);  // up curve at the progress reached
    // 0.5 s of a 1 s up time takes off the remaining 0.5.
    core.Update(false, 0.5f);
    EXPECT_FLOAT_EQ(core._pProgress(), 0.0f);
    EXPECT_NEAR(core._pValue(), 0.0f, 1e-4);

    AnalogButtonCore instant;
    instant.SetParams(LinearParams(0.0f, -1.0f));  // times of 0 or less jump
    // The jump happens even in an update of zero length.
    instant.Update(true, 0.0f);
    EXPECT_FLOAT_EQ(instant._pProgress(), 1.0f);
    instant.Update(false, 0.0f);
    EXPECT_FLOAT_EQ(instant._pProgress(), 0.0f);
}

TEST_F(AnalogControlsTest, ParamsCopyKeysIntoTheirOwnCurves) {
    AnalogButtonParams src = LinearParams(0.5f, 1.0f);
    AnalogButtonParams dst;
    // The address is kept to show that CopyFrom fills the existing curve instead of putting
    // another in its place.
    const engine::AnimationCurve* own = &dst._pDownCurve();
    dst.CopyFrom(src);
    EXPECT_EQ(&dst._pDownCurve(), own);
    EXPECT_EQ(dst._pDownCurve().keys(), src._pDownCurve().keys());
    EXPECT_FLOAT_EQ(dst._pUpTime(), 1.0f);
}

TEST_F(AnalogControlsTest, ToggleHoldsUntilTheSecondPressAndOppositeKeepsItUp) {
    auto* toggle = engine::GameObject::Create("Toggle")->AddComponent<AnalogButton>();
    toggle->_params = LinearParams(0.5f, 0.5f);
    toggle->_isToggle = true;
    Step();
    toggle->OnPressed();
    toggle->OnReleased();  // ignored
    // Twice the down time, so the value has reached its end if the ignored release really had no
    // effect.
    StepSeconds(1.0);
    EXPECT_NEAR(toggle->_pValue(), 1.0f, 1e-4);
    toggle->OnPressed();
    EXPECT_FALSE(toggle->_pIsButtonDown());

    auto* left = engine::GameObject::Create("Left")->AddComponent<AnalogButton>();
    auto* right = engine::GameObject::Create("Right")->AddComponent<AnalogButton>();
    left->_params = right->_params = LinearParams(0.5f, 0.5f);
    // The link goes one way: left looks at right, and right knows nothing of left.
    left->_oppositeButton = right;
    Step();
    right->OnPressed();
    StepSeconds(0.25);
    EXPECT_NEAR(left->_pValue(), 0.0f, 1e-4);
    left->OnPressed();  // held itself: rises despite the opposite
    StepSeconds(0.25);
    // A quarter second is half the down time, so about 0.5 is expected; the lower bound leaves
    // room for frame steps.
    EXPECT_GT(left->_pValue(), 0.3f);
}

}  // namespace
