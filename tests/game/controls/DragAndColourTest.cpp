// The control's measures: the drag angle, the normalised drag (also with a
// collapsed stick), the strength colours, the UI-space conversions, and the
// two indicators' own operations.
#include <gtest/gtest.h>

#include <cmath>

#include "game/controls/ControlsUISpace.h"
#include "tests/game/controls/ControlsTestSupport.h"

using namespace controls_test;
using engine::Color;
using engine::Vector2;
using engine::Vector3;
using game::UIKestrixControl;

namespace {

// Each channel is compared on its own and without stopping the test, so one run reports every
// channel that is off; `what` names the table row or part in the message.
void ExpectColor(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

// The ramp has two halves that meet at yellow, each blended by its own fraction. A pull of 0.25 is
// 0.25 / 0.5 = 0.5 of the way from green to yellow, and 0.75 is (0.75 - 0.5) / 0.5 = 0.5 of the
// way from yellow to red. The row at 0.4999 checks that the colour does not jump at the switch.
TEST(SlingshotColorTest, GreenThroughYellowToRedWithTheBlendClamped) {
    const Color green = UIKestrixControl::COLOR_GREEN;
    const Color yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    const Color red = UIKestrixControl::COLOR_RED;
    struct Case {
        float pull;
        Color expected;
        const char* what;
    } cases[] = {
        {0.0f, green, "no pull"},
        {0.25f, Color::LerpUnclamped(green, yellow, 0.5f), "a quarter: half way to yellow"},
        {0.4999f, Color::LerpUnclamped(green, yellow, 0.9998f), "just below the switch"},
        {0.5f, yellow, "half: yellow"},
        {0.75f, Color::LerpUnclamped(yellow, red, 0.5f), "three quarters: half way to red"},
        {1.0f, red, "full pull"},
        {-0.5f, green, "below zero stays green"},
        {3.0f, red, "beyond a full pull stays red"},
        {std::nanf(""), green, "not a number reads as no pull"},
    };
    for (const Case& c : cases) ExpectColor(UIKestrixControl::GetSlingshotColor(c.pull), c.expected, c.what);
}

// The fixture loads no level by itself; a test that needs the torso and arms calls LoadLevel
// before it builds the controls.
class DragMeasureTest : public ControlsFixture {};

// The angle grows clockwise and is signed: right is 90, left is -90, and (-30, -30) gives -135.
// Straight down comes out as +180, not -180, and a drag of no length reads as 0.
TEST_F(DragMeasureTest, DragAngleIsClockwiseFromUp) {
    MakeControls();
    struct Case {
        Vector2 delta;
        float angle;
    } cases[] = {
        {{0.0f, 50.0f}, 0.0f},     {{50.0f, 0.0f}, 90.0f},   {{-50.0f, 0.0f}, -90.0f},
        {{0.0f, -50.0f}, 180.0f},  {{30.0f, 30.0f}, 45.0f},  {{-30.0f, -30.0f}, -135.0f},
        {{0.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        control->_normDragOnLastRelease = Vector2::zero();  // no resumed drag
        PressAndDrag(c.delta);
        EXPECT_NEAR(control->_pDragDelta().x, c.delta.x, 1e-3f);
        EXPECT_NEAR(control->_pDragDelta().y, c.delta.y, 1e-3f);
        EXPECT_NEAR(control->_pDragAngle(), c.angle, 1e-3f) << c.delta.ToString();
        Release();
    }
}

// The limit applies to the length, not to each axis: (3r, 4r) is 5r long and becomes (0.6, 0.8),
// keeping its direction, where a limit per axis would give (1, 1).
TEST_F(DragMeasureTest, NormalisedDragIsTheDragOverTheRadiusAtMostOne) {
    MakeControls();
    ASSERT_FLOAT_EQ(control->_radius, content::hud::kStickDiameter * 0.5f);
    const float r = control->_radius;
    struct Case {
        Vector2 delta;
        Vector2 norm;
    } cases[] = {
        {{r * 0.5f, 0.0f}, {0.5f, 0.0f}},
        {{0.0f, -r}, {0.0f, -1.0f}},
        {{r * 3.0f, r * 4.0f}, {0.6f, 0.8f}},  // five radii long: clamped to the unit length
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // The release that ended the previous pass stored its drag here, and a new press may
        // resume from it; clearing it makes each row start from nothing.
        control->_normDragOnLastRelease = Vector2::zero();
        PressAndDrag(c.delta);
        EXPECT_NEAR(control->_pNormDrag().x, c.norm.x, 1e-5f) << c.delta.ToString();
        EXPECT_NEAR(control->_pNormDrag().y, c.norm.y, 1e-5f) << c.delta.ToString();
        Release();
    }
}

// A stick with no width (or a radius gone bad) must not divide by zero: the
// drag reads as none, and nothing downstream ever sees a NaN.
TEST_F(DragMeasureTest, ARadiusOfZeroOrLessGivesAZeroDragNeverNaN) {
    LoadLevel();
    content::TouchControlsTuning tuning;
    tuning.stickDiameter = 0.0f;
    MakeControls(tuning);
    ASSERT_FLOAT_EQ(control->_radius, 0.0f);

    // The bad radii differ in how they slip through: dividing by -5 would flip the drag, and NaN
    // fails every ordered comparison, so a plain "radius <= 0" test would not catch it.
    for (float radius : {0.0f, -5.0f, std::nanf(""), INFINITY}) {
        control->_radius = radius;
        PressAndDrag(Vector2{80.0f, 60.0f});
        EXPECT_EQ(control->_pNormDrag().x, 0.0f) << radius;
        EXPECT_EQ(control->_pNormDrag().y, 0.0f) << radius;
        // The pixel drag itself is still (80, 60), so the angle is only required to be finite, not
        // zero.
        EXPECT_TRUE(std::isfinite(control->_pDragAngle()));
        // The steps run the control with the finger down, the direct launch call covers the
        // slingshot path, and the steps after the release cover the state with no finger.
        Step(5);
        control->FireSlingshot();
        EXPECT_TRUE(std::isfinite(control->_pLocalTouchPos().x) && std::isfinite(control->_pLocalTouchPos().y))
            << radius;
        Release();
        // The stored drag outlives the touch, so a NaN kept here could reach the next press.
        EXPECT_EQ(control->_normDragOnLastRelease.x, 0.0f);
        EXPECT_EQ(control->_normDragOnLastRelease.y, 0.0f);
        Step(5);
    }
    // Checked once after all four radii: a NaN that got into a velocity or an extension tends to
    // stay there, so an earlier pass would still show.
    const Vector3 v = torsoBody->velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    for (game::Arm* arm : {left, right}) {
        const Vector2 e = arm->_pNormExtensionVector();
        EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y)) << arm->gameObject()->name();
    }
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
}

// The canvas centre is (400, 300), so the screen point (500, 350) lies (100, 50) from it. At a
// scale factor of 2 the same point is (50, 25) canvas units away.
TEST_F(DragMeasureTest, ScreenPointsLandInTheControlsOwnSpace) {
    MakeControls();
    // Full screen with a centred pivot: the screen's centre is the local origin.
    Vector2 local;
    ASSERT_TRUE(game::ControlsUISpace::ScreenToLocalUISpace(control->transform(), Vector3{500.0f, 350.0f, 0.0f}, local));
    EXPECT_NEAR(local.x, 100.0f, 1e-3f);
    EXPECT_NEAR(local.y, 50.0f, 1e-3f);

    // A canvas drawn at twice the size halves the local distances.
    canvas->scaleFactor(2.0f);
    // The layout runs again so that the new scale factor is in place before the point is
    // converted.
    engine::UI::Layout();
    ASSERT_TRUE(game::ControlsUISpace::ScreenToLocalUISpace(control->transform(), Vector3{500.0f, 350.0f, 0.0f}, local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 25.0f, 1e-3f);

    // Without a camera a world point cannot be placed.
    EXPECT_FALSE(game::ControlsUISpace::WorldToLocalUISpace(control->transform(), Vector3::zero(), nullptr, local));
    EXPECT_FALSE(game::ControlsUISpace::ScreenToLocalUISpace(nullptr, Vector3::zero(), local));
}

TEST_F(DragMeasureTest, StickAndArrowApplyWhatTheControlAsks) {
    MakeControls();
    controlObject->SetActive(false);  // the control would repaint them every frame
    const float r = stick->_pRadius();
    ASSERT_FLOAT_EQ(r, content::hud::kStickDiameter * 0.5f);
    // This vector is longer than 1, and the stick places the knob at (0.5r, -r) as told: it does
    // not limit the length itself, so callers must pass a drag that is already limited.
    stick->_pNormKnobPosition(Vector2{0.5f, -1.0f});
    EXPECT_NEAR(stick->_transKnob->localPosition().x, 0.5f * r, 1e-4f);
    EXPECT_NEAR(stick->_transKnob->localPosition().y, -r, 1e-4f);
    EXPECT_FLOAT_EQ(stick->_transKnob->localPosition().z, 0.0f);
    stick->_pKnobColor(Color::red());
    stick->_pBackgroundColor(Color::blue());
    ExpectColor(stick->_imgKnob->color(), Color::red(), "knob");
    ExpectColor(stick->_pBackgroundColor(), Color::blue(), "background");

    // Only the y scale follows the length, so the arrow gets shorter without getting thinner.
    arrow->_pNormLength(0.3f);
    EXPECT_FLOAT_EQ(arrow->_imgArrow->transform()->localScale().y, 0.3f);
    EXPECT_FLOAT_EQ(arrow->_imgArrow->transform()->localScale().x, 1.0f);
    // Colour: red, green and blue of both; each keeps its own alpha.
    arrow->_imgArrow->color(Color{1.0f, 1.0f, 1.0f, 0.4f});
    // The two alphas differ from each other and from the 1.0 passed in, so an alpha copied from
    // the argument or from the other graphic would show.
    arrow->_txtJump->color(Color{1.0f, 1.0f, 1.0f, 0.7f});
    arrow->_pColor(Color{0.2f, 0.3f, 0.4f, 1.0f});
    ExpectColor(arrow->_pColor(), Color{0.2f, 0.3f, 0.4f, 0.4f}, "arrow image");
    ExpectColor(arrow->_txtJump->color(), Color{0.2f, 0.3f, 0.4f, 0.7f}, "arrow label");

    // Missing links are ignored.
    game::UIAnalogueStick bare;
    // This stick has no game object and no links. Its setters do nothing, and the knob colour
    // reads back as white because there is no image to hold the red.
    bare._pNormKnobPosition(Vector2{1.0f, 1.0f});
    bare._pKnobColor(Color::red());
    ExpectColor(bare._pKnobColor(), Color::white(), "no knob");
}

}  // namespace
