// The HUD's control factory: what it builds, that the control wakes linked
// wherever it is built, and that hiding its container ends a touch.
#include <gtest/gtest.h>

#include "tests/game/controls/ControlsTestSupport.h"

using namespace controls_test;
using engine::Vector2;

namespace {

class HudControlsTest : public ControlsFixture {};

// The points are the centre, where the stick's graphics could get in the way, and two spots 5
// pixels inside opposite corners. Exactly one hit means that no child graphic takes the ray and
// that the control reaches the screen's edges.
TEST_F(HudControlsTest, OnlyTheFullScreenControlTakesTheFinger) {
    MakeControls();
    Press(kCentre);
    Step();
    for (Vector2 p : {kCentre, Vector2{5.0f, 5.0f}, Vector2{795.0f, 595.0f}}) {
        std::vector<engine::RaycastResult> hits;
        engine::UI::Layout();
        engine::UI::Raycast(p, hits);
        ASSERT_EQ(hits.size(), 1u) << p.ToString();
        EXPECT_EQ(hits.front().gameObject.get(), controlObject);
    }
    EXPECT_EQ(stick->transform()->parent(), controlObject->transform());
    EXPECT_EQ(arrow->transform()->parent(), controlObject->transform());
    EXPECT_TRUE(indicator->transform()->IsChildOf(stick->transform()));
    EXPECT_EQ(arrow->_txtJump->text(), content::hud::kArrowLabelText);
    // The shapes are painted once and shared by every control built.
    engine::GameObject* second = content::MakeTouchControls(canvas->transform());
    auto* again = second->GetComponent<game::UIKestrixControl>();
    // Checked before the comparisons, since two missing knob sprites would also compare equal.
    EXPECT_NE(stick->_imgKnob->sprite(), nullptr);
    EXPECT_EQ(again->_analogueStick->_imgKnob->sprite(), stick->_imgKnob->sprite());
    EXPECT_EQ(again->_slingshotArrow->_imgArrow->sprite(), arrow->_imgArrow->sprite());
    EXPECT_EQ(again->_analogueStickWallIndicator->sprite(), indicator->sprite());
}

// The control's own active flag is set while its parent is hidden, so it wakes only when the
// container is shown. By then the factory has linked the stick, which is where the radius comes
// from.
TEST_F(HudControlsTest, BuiltUnderAHiddenContainerItWakesLinkedWhenShown) {
    engine::GameObject* canvasObject = engine::UI::CreateObject("HUD");
    canvasObject->AddComponent<engine::Canvas>();
    engine::RectTransform* container = engine::UI::CreateRect("Controls", canvasObject->transform());
    // Anchors at opposite corners with no extra size stretch the container over the whole canvas.
    container->SetAnchors(Vector2::zero(), Vector2::one());
    container->sizeDelta(Vector2::zero());
    container->gameObject()->SetActive(false);
    controlObject = content::MakeTouchControls(container);
    control = controlObject->GetComponent<game::UIKestrixControl>();
    EXPECT_TRUE(controlObject->activeSelf());
    container->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(control->_radius, content::hud::kStickDiameter * 0.5f);
    EXPECT_FALSE(control->_analogueStick->gameObject()->activeSelf());
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 0);
    EXPECT_FLOAT_EQ(control->_playerSpeed, content::hud::kPlayerSpeed);
    EXPECT_FLOAT_EQ(control->_slingshotVel, content::hud::kSlingshotVel);
}

// The touch goes through the event system here, not straight to the handlers, so a pointer is
// still pressed when the container disappears.
TEST_F(HudControlsTest, HidingTheContainerEndsATouchAndTheHandsLetGo) {
    LoadLevel();
    MakeControls();
    touches.Set(kCentre, engine::TouchPhase::Began);
    Step();
    ASSERT_TRUE(control->_pIsTouching());
    ASSERT_TRUE(left->_pIsGrabbing());
    // No step follows before the checks, so the touch must end and both hands must let go within
    // this call. The event system sits on its own object and keeps running while the canvas is
    // hidden, which lets it process the lifted finger below.
    controlObject->transform()->parent()->gameObject()->SetActive(false);
    EXPECT_FALSE(control->_pIsTouching());
    EXPECT_FALSE(left->_pIsGrabbing());
    EXPECT_FALSE(right->_pIsGrabbing());
    // The finger lifting later reaches nothing, and a new touch on the shown control starts afresh.
    touches.Set(kCentre, engine::TouchPhase::Ended);
    Step();
    touches.Clear();
    controlObject->transform()->parent()->gameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(control->_pHasInteracted());
    touches.Set(kCentre + Vector2{30.0f, 0.0f}, engine::TouchPhase::Began);
    Step();
    EXPECT_TRUE(control->_pIsTouching());
    EXPECT_TRUE(control->_pHasInteracted());
}

TEST_F(HudControlsTest, WithoutACameraRigTheDragIsTakenAsSeenOnScreen) {
    LoadLevel();
    // The camera is removed at once and before the controls are built, so they never have one to
    // find.
    engine::Object::DestroyImmediate(Find("Main Camera"));
    MakeControls();
    // Drops whatever the setup logged, so the error count covers only the drag and the flight.
    ClearLogs();
    PressAndDrag(DragDelta(90.0f, 1.0f));
    StepSeconds(0.5);
    EXPECT_GT(torsoBody->velocity().x, 1.0f);
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
}

}  // namespace
