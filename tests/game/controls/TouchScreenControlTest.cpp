// The touch-screen base: where a drag starts and goes, when a touch begins
// and ends, and what enabling and disabling do; then the same through the
// event system and the HUD's binding, and the stick that shows the drag.
#include <gtest/gtest.h>

#include "game/controls/UITouchScreenControl.h"
#include "tests/game/controls/ControlsTestSupport.h"

using namespace controls_test;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

// Records each change of the touching state.
class CountingControl : public game::UITouchScreenControl {
public:
    std::vector<bool> changes;

protected:
    void OnIsTouchingChanged() override { changes.push_back(_pIsTouching()); }
};

class TouchScreenControlTest : public ControlsFixture {
protected:
    void MakeCounting() {
        engine::GameObject* canvasObject = engine::UI::CreateObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        engine::RectTransform* rt = engine::UI::CreateRect("Counting", canvasObject->transform());
        rt->SetAnchors(Vector2::zero(), Vector2::one());
        rt->sizeDelta(Vector2::zero());
        counting = rt->gameObject()->AddComponent<CountingControl>();
        engine::UI::Layout();
    }
    void Down(Vector2 p) {
        auto e = At(p);
        counting->OnPointerDown(e);
    }
    void Drag(Vector2 p) {
        auto e = At(p);
        counting->OnPointerDrag(e);
    }
    void Up() {
        auto e = At(kCentre);
        counting->OnPointerUp(e);
    }
    CountingControl* counting = nullptr;
};

TEST_F(TouchScreenControlTest, PressDragAndReleaseFollowTheFingerInLocalSpace) {
    MakeCounting();
    EXPECT_FALSE(counting->_pHasInteracted());
    Down(Vector2{420.0f, 310.0f});
    EXPECT_EQ(counting->_pLocalTouchStartPos(), (Vector2{20.0f, 10.0f}));
    EXPECT_EQ(counting->_pLocalTouchPos(), (Vector2{20.0f, 10.0f}));
    EXPECT_TRUE(counting->_pHasInteracted());
    EXPECT_TRUE(counting->_pIsTouching());
    Drag(Vector2{470.0f, 260.0f});
    EXPECT_EQ(counting->_pLocalTouchStartPos(), (Vector2{20.0f, 10.0f}));
    EXPECT_EQ(counting->_pDragDelta(), (Vector2{50.0f, -50.0f}));
    EXPECT_NEAR(counting->_pDragAngle(), 135.0f, 1e-4f);
    Up();
    EXPECT_FALSE(counting->_pIsTouching());
    EXPECT_TRUE(counting->_pHasInteracted());  // until the control is enabled again
    // A second release changes nothing.
    Up();
    EXPECT_EQ(counting->changes, (std::vector<bool>{true, false}));
}

TEST_F(TouchScreenControlTest, ASecondPressRestartsTheDragWithoutANewTouchBegin) {
    MakeCounting();
    Down(Vector2{400.0f, 300.0f});
    Drag(Vector2{450.0f, 300.0f});
    Down(Vector2{300.0f, 200.0f});  // another finger
    EXPECT_EQ(counting->_pLocalTouchStartPos(), (Vector2{-100.0f, -100.0f}));
    EXPECT_EQ(counting->_pDragDelta(), Vector2::zero());
    EXPECT_EQ(counting->changes, (std::vector<bool>{true}));
    Up();  // any release ends the touch
    EXPECT_EQ(counting->changes, (std::vector<bool>{true, false}));
}

TEST_F(TouchScreenControlTest, DisablingEndsATouchAndEnablingForgetsTheInteraction) {
    MakeCounting();
    Down(kCentre);
    counting->enabled(false);
    EXPECT_FALSE(counting->_pIsTouching());
    EXPECT_FALSE(counting->_pHasInteracted());
    EXPECT_EQ(counting->changes, (std::vector<bool>{true, false}));
    // While off, the pointer is not heard: no touch could be left unended.
    Down(kCentre);
    EXPECT_FALSE(counting->_pIsTouching());
    counting->enabled(true);
    Down(kCentre);
    counting->gameObject()->SetActive(false);  // hiding an ancestor ends it too
    EXPECT_FALSE(counting->_pIsTouching());
    EXPECT_EQ(counting->changes, (std::vector<bool>{true, false, true, false}));
    counting->gameObject()->SetActive(true);
    EXPECT_FALSE(counting->_pHasInteracted());
}

TEST_F(TouchScreenControlTest, TheHudBindingCarriesAScriptedFingerToTheControl) {
    LoadLevel();
    MakeControls();
    touches.Set(kCentre, TouchPhase::Began);
    Step();
    EXPECT_TRUE(control->_pIsTouching());
    EXPECT_TRUE(stick->gameObject()->activeSelf());
    // Past the drag threshold and past the stick's rim: the stick follows.
    touches.Set(kCentre + Vector2{300.0f, 0.0f}, TouchPhase::Moved);
    Step();
    EXPECT_NEAR(control->_pLocalTouchPos().x, 300.0f, 1e-3f);
    EXPECT_NEAR(control->_pDragDelta().magnitude(), control->_radius, 1e-3f);
    EXPECT_NEAR(control->_pNormDrag().x, 1.0f, 1e-5f);
    touches.Set(kCentre + Vector2{300.0f, 0.0f}, TouchPhase::Stationary);
    StepSeconds(1.0);
    // The torso is pushed toward the drag.
    EXPECT_GT(torsoBody->velocity().x, 2.0f);
    touches.Set(kCentre + Vector2{300.0f, 0.0f}, TouchPhase::Ended);
    Step();
    EXPECT_FALSE(control->_pIsTouching());
    EXPECT_FALSE(stick->gameObject()->activeSelf());
    EXPECT_FALSE(left->_pIsGrabbing());
    EXPECT_FALSE(right->_pIsGrabbing());
}

TEST_F(TouchScreenControlTest, TheStickSitsAtTheDragStartWithItsKnobOnTheDrag) {
    content::TouchControlsTuning fixedStick;
    fixedStick.dragStickAroundScreen = false;
    MakeControls(fixedStick);
    EXPECT_FALSE(stick->gameObject()->activeSelf());
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    const float r = control->_radius;

    Press(kCentre + Vector2{-100.0f, 50.0f});
    DragTo(kCentre + Vector2{-100.0f + r * 0.5f, 50.0f});
    Step();
    EXPECT_TRUE(stick->gameObject()->activeSelf());
    EXPECT_EQ(stick->transform()->localPosition(), (Vector3{-100.0f, 50.0f, 0.0f}));
    EXPECT_NEAR(stick->_transKnob->localPosition().x, r * 0.5f, 1e-3f);
    EXPECT_EQ(stick->_imgKnob->color(), engine::Color::white());

    // A fixed stick stays put when the finger runs past its rim; the drag is clamped.
    DragTo(kCentre + Vector2{-100.0f + r * 3.0f, 50.0f});
    Step();
    EXPECT_EQ(control->_pLocalTouchStartPos(), (Vector2{-100.0f, 50.0f}));
    EXPECT_NEAR(control->_pNormDrag().x, 1.0f, 1e-5f);
    EXPECT_NEAR(stick->_transKnob->localPosition().x, r, 1e-3f);
    Release();
    Step();
    EXPECT_FALSE(stick->gameObject()->activeSelf());
}

TEST_F(TouchScreenControlTest, TheNextTouchResumesTheLastDrag) {
    MakeControls();
    const float r = control->_radius;
    // The first touch ever starts from nothing.
    Press(kCentre);
    EXPECT_EQ(control->_pDragDelta(), Vector2::zero());
    DragTo(kCentre + Vector2{0.0f, r * 0.4f});
    Release();
    EXPECT_NEAR(control->_normDragOnLastRelease.y, 0.4f, 1e-5f);
    // Pressed elsewhere, the drag goes on where it ended.
    Press(kCentre + Vector2{200.0f, -100.0f});
    EXPECT_NEAR(control->_pNormDrag().x, 0.0f, 1e-5f);
    EXPECT_NEAR(control->_pNormDrag().y, 0.4f, 1e-5f);
    EXPECT_NEAR(control->_pLocalTouchPos().x, 200.0f, 1e-3f);
    // Only a real touch-begin resumes it: a second finger restarts from zero.
    Press(kCentre);
    EXPECT_EQ(control->_pDragDelta(), Vector2::zero());
}

}  // namespace
