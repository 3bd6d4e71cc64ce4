// Button states: anything entering the volume presses it (at most once per
// second), the cap's whole local position is replaced by the on or off
// height, and the cap shows the matching material.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/level/Button.h"
#include "tests/game/level/LevelTestSupport.h"

using game::Button;

namespace {

class ButtonTest : public level_tests::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        SetFrameTime(0.25);
    }

    Button* MakeButton(bool initiallyOn = false) {
        return Make<Button>("Button", [&](Button* b) {
            b->_initialState = initiallyOn;
            engine::GameObject* cap = engine::GameObject::Create("Cap", b->transform());
            cap->transform()->localPosition(engine::Vector3{0.2f, 0.7f, -0.3f});
            b->_buttonTransform = cap->transform();
        });
    }
    // Something that is not the player.
    engine::Collider* MakeCrate() {
        return engine::GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
    }
    static void Enter(Button* b, engine::Collider* c) { static_cast<engine::Script*>(b)->OnTriggerEnter(c); }
    static engine::Vector3 Cap(Button* b) { return b->_buttonTransform->localPosition(); }
};

TEST_F(ButtonTest, CapShowsTheStateByItsWholeLocalPosition) {
    Button* off = MakeButton(false);
    EXPECT_EQ(Cap(off), (engine::Vector3{0.0f, Button::BUTTON_Y_OFF, 0.0f}));
    Button* on = MakeButton(true);
    EXPECT_EQ(Cap(on), (engine::Vector3{0.0f, Button::BUTTON_Y_ON, 0.0f}));
    on->SetState(false, false);
    EXPECT_EQ(Cap(on), (engine::Vector3{0.0f, Button::BUTTON_Y_OFF, 0.0f}));
}

TEST_F(ButtonTest, AnythingEnteringPressesIt) {
    Button* b = MakeButton();
    engine::Collider* crate = MakeCrate();
    Step(5);  // past the first second
    Enter(b, crate);
    EXPECT_TRUE(b->_pState());
    EXPECT_EQ(Cap(b).y, Button::BUTTON_Y_ON);
}

TEST_F(ButtonTest, PressedTwiceWithinOneSecondChangesStateOnce) {
    Button* b = MakeButton();
    engine::Collider* crate = MakeCrate();
    engine::Collider* other = MakeCrate();
    Step(5);
    Enter(b, crate);
    Step(2);  // half a second later
    Enter(b, other);
    EXPECT_TRUE(b->_pState());
    Step(3);  // 1.25 s after the first press
    Enter(b, crate);
    EXPECT_FALSE(b->_pState());
    EXPECT_EQ(Cap(b).y, Button::BUTTON_Y_OFF);
}

TEST_F(ButtonTest, PressInTheFirstSecondIsIgnored) {
    Button* b = MakeButton();
    Step(2);
    Enter(b, MakeCrate());
    EXPECT_FALSE(b->_pState());
}

TEST_F(ButtonTest, ButtonWithoutCapOrRendererStillSwitches) {
    Button* b = Make<Button>("Bare");
    Step(5);
    Enter(b, MakeCrate());
    EXPECT_TRUE(b->_pState());
}

}  // namespace
