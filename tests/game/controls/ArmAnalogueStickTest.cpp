// The per-arm stick: which hand it drives, where the knob goes and how far
// the hand reaches, on the physics test level with the stick on an overlay
// canvas of 800 x 600 pixels (one unit per pixel, the stick at the centre).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "game/controls/UIArmAnalogueStick.h"
#include "content/testlevel/ArmSticks.h"
#include "tests/game/controls/ControlsTestSupport.h"

using engine::LogType;
using engine::Vector2;
using engine::Vector3;
using game::UIArmAnalogueStick;

namespace {

// Checks how a finger's place becomes a hand's reach: the offset from the stick's centre, limited
// to the radius, is divided by the radius and turned into the torso's frame. With radius 100 and
// an upright torso, an offset of (60, 50) gives a reach of (0.6, 0.5). The first fixture builds
// its own stick and calls its pointer handlers directly, then steps a frame so that the stick
// drives the arm. The second uses the level's sticks and sends scripted touches through an event
// system.
const Vector2 kCentre{400.0f, 300.0f};
constexpr float kDiameter = 200.0f;  // radius 100

// The defaults give a fixed stick that drives both arms, which is what MakeStick({}) builds.
struct StickSetup {
    bool left = true;
    bool right = true;
    bool positionAtFinger = false;
    bool reachAcross = false;
    float diameter = kDiameter;
};

// The default tolerance suits reaches, which run from -1 to 1. Knob and stick positions are in
// pixels and are compared with 0.01.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

Vector2 Flat(const Vector3& v) { return Vector2{v.x, v.y}; }

class ArmAnalogueStickTest : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Screen::SetSize(800, 600);
        LoadLevel();
    }

    // Puts the stick under a canvas of its own, so destroying the stick's parent removes all of
    // it. Each call points group, knobImage and knob at the newest stick.
    UIArmAnalogueStick* MakeStick(const StickSetup& s) {
        engine::GameObject* canvasObject = engine::UI::CreateObject("TestStickCanvas");
        canvasObject->AddComponent<engine::Canvas>();
        engine::RectTransform* rect = engine::UI::CreateRect("Stick", canvasObject->transform());
        rect->SetAnchors(Vector2{0.5f, 0.5f}, Vector2{0.5f, 0.5f});
        rect->sizeDelta(Vector2{s.diameter, s.diameter});
        rect->anchoredPosition(Vector2::zero());
        engine::GameObject* go = rect->gameObject();
        // The object stays off until every field is set, because the stick checks its setup when
        // it is switched on. The zero-radius test finds the error straight after this method, with
        // no frame run.
        go->SetActive(false);
        group = go->AddComponent<engine::CanvasGroup>();
        engine::RectTransform* bg = engine::UI::CreateRect("Background", rect);
        engine::RectTransform* knobRect = engine::UI::CreateRect("Knob", rect);
        knobImage = knobRect->gameObject()->AddComponent<engine::Image>();
        auto* stick = go->AddComponent<UIArmAnalogueStick>();
        stick->_controlLeftArm = s.left;
        stick->_controlRightArm = s.right;
        stick->_positionAtFinger = s.positionAtFinger;
        stick->_allowReachAcrossBody = s.reachAcross;
        stick->_transBg = bg;
        stick->_transKnob = knobRect;
        stick->_imgKnob = knobImage;
        stick->_canvasGroup = group;
        go->SetActive(true);
        // Laid out by hand, so that the rects are in place for a press that comes before any
        // frame.
        engine::UI::Layout();
        knob = knobRect;
        return stick;
    }

    // Fingers in screen pixels, handed straight to the stick's handlers.
    static engine::PointerEventData At(Vector2 screen) {
        engine::PointerEventData e;
        e.position(screen);
        return e;
    }
    static void Press(UIArmAnalogueStick* stick, Vector2 screen) {
        auto e = At(screen);
        stick->OnPointerDown(e);
    }
    static void DragTo(UIArmAnalogueStick* stick, Vector2 screen) {
        auto e = At(screen);
        stick->OnPointerDrag(e);
    }
    // The finger lifts at the centre wherever it was last dragged. Tests that read the reach after
    // a release therefore also show that the lifting point does not become a new reach.
    static void Release(UIArmAnalogueStick* stick) {
        auto e = At(kCentre);
        stick->OnPointerUp(e);
    }
    // The torso held at a roll (degrees counter-clockwise), so angles stay put while frames run.
    void HoldTorsoAt(float rollDegrees) {
        // The roll is set on the body and then frozen, so physics cannot turn the torso back. The
        // step lets a frame run with the new roll. The freeze stays on, and a later call can still
        // set another roll.
        torsoBody->rotation(engine::Quaternion::AngleAxis(rollDegrees, Vector3::forward()));
        torsoBody->constraints(engine::RigidbodyConstraints::FreezeRotation);
        Step();
    }
    // Measured from the stick's centre, in the screen's directions even when the torso is rolled.
    Vector2 KnobPos() const { return Flat(knob->localPosition()); }

    engine::CanvasGroup* group = nullptr;
    engine::Image* knobImage = nullptr;
    engine::Transform* knob = nullptr;
};

TEST_F(ArmAnalogueStickTest, ARadiusOfZeroOrLessDrivesNothing) {
    // The reach is an offset divided by the radius: a radius of 0 would give infinite or NaN
    // values, and one of -20 would mirror the hand.
    for (const float diameter : {0.0f, -40.0f}) {
        for (const bool atFinger : {false, true}) {
            ClearLogs();
            // Both arms start with different reaches other than zero, so an arm left alone can be
            // told from one that was reset.
            left->_pNormExtensionVector(Vector2{-0.4f, 0.2f});
            right->_pNormExtensionVector(Vector2{0.3f, 0.1f});
            StickSetup s;
            s.diameter = diameter;
            s.positionAtFinger = atFinger;
            UIArmAnalogueStick* stick = MakeStick(s);
            EXPECT_TRUE(HasLogContaining(LogType::Error, "the stick drives nothing")) << diameter;
            Press(stick, kCentre + Vector2{30.0f, 40.0f});
            Step(2);
            DragTo(stick, kCentre + Vector2{-50.0f, 10.0f});
            Step(2);
            ExpectNear(left->_pNormExtensionVector(), Vector2{-0.4f, 0.2f});
            ExpectNear(right->_pNormExtensionVector(), Vector2{0.3f, 0.1f});
            EXPECT_FALSE(left->_pIsGrabbing());
            EXPECT_FALSE(right->_pIsGrabbing());
            EXPECT_EQ(stick->_pCurrentlyControllingArm(), nullptr);
            // A position-at-finger stick also moves itself by reach times radius, so its own
            // position is checked as well as the knob's.
            const Vector3 p = stick->transform()->localPosition();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << diameter;
            EXPECT_TRUE(std::isfinite(KnobPos().x) && std::isfinite(KnobPos().y));
            Release(stick);
            // Destroys the whole canvas, so the next round's stick is alone. The group and knob
            // pointers must not be used again until MakeStick sets them.
            engine::Object::DestroyImmediate(stick->transform()->parent()->gameObject());
        }
    }
}

TEST_F(ArmAnalogueStickTest, ALeftOnlyStickFoldsADragToTheTorsosRightOntoItsVerticalAxis) {
    StickSetup s;
    s.right = false;
    UIArmAnalogueStick* stick = MakeStick(s);

    struct Case {
        float roll;           // the torso's roll, degrees counter-clockwise
        Vector2 drag;         // pixels from the stick's centre
        Vector2 knob;         // where the knob ends
        Vector2 reach;        // the left hand's extension, torso frame
    };
    // The order of steps shows in the fourth row: (300, 400) is 500 long, is cut to (60, 80) and
    // then folded to (0, 80). Folding first would give (0, 400), cut to (0, 100), and a reach of 1
    // instead of 0.8. In the last row the drag (-30, 60) is (60, 30) in the torso's frame. Its
    // rightward 60 is dropped, which leaves a reach of (0, 0.3), and turned back to the screen the
    // knob is at (-30, 0).
    const Case cases[] = {
        {0.0f, {60.0f, 50.0f}, {0.0f, 50.0f}, {0.0f, 0.5f}},      // up-right: straight up
        {0.0f, {60.0f, -50.0f}, {0.0f, -50.0f}, {0.0f, -0.5f}},   // down-right: straight down
        {0.0f, {-60.0f, 80.0f}, {-60.0f, 80.0f}, {-0.6f, 0.8f}},  // the left side is the left arm's own
        {0.0f, {300.0f, 400.0f}, {0.0f, 80.0f}, {0.0f, 0.8f}},    // clamped to the rim first, then folded
        // Rolled a quarter turn: the torso's right is the screen's up and its up the screen's left.
        {90.0f, {-30.0f, 60.0f}, {-30.0f, 0.0f}, {0.0f, 0.3f}},
    };
    for (const Case& c : cases) {
        HoldTorsoAt(c.roll);
        Press(stick, kCentre + c.drag);
        Step();
        EXPECT_EQ(stick->_pCurrentlyControllingArm(), left);
        ExpectNear(KnobPos(), c.knob, 0.01f);
        ExpectNear(left->_pNormExtensionVector(), c.reach);
        EXPECT_TRUE(left->_pIsGrabbing());
        EXPECT_FALSE(right->_pIsGrabbing());
        EXPECT_EQ(knobImage->color(), UIArmAnalogueStick::COLOR_LEFT_ARM);
        // Each case ends with a release and a frame, so the next press starts a new drag.
        Release(stick);
        Step();
    }
}

TEST_F(ArmAnalogueStickTest, ReachAcrossTheBodyKeepsTheDragAsItIs) {
    StickSetup s;
    s.right = false;
    s.reachAcross = true;
    UIArmAnalogueStick* stick = MakeStick(s);
    HoldTorsoAt(0.0f);
    // The same drag as the first folded case, where the knob ended at (0, 50). Here the sideways
    // 60 is kept.
    Press(stick, kCentre + Vector2{60.0f, 50.0f});
    Step();
    ExpectNear(KnobPos(), Vector2{60.0f, 50.0f}, 0.01f);
    ExpectNear(left->_pNormExtensionVector(), Vector2{0.6f, 0.5f});
}

TEST_F(ArmAnalogueStickTest, AStickForBothArmsSwitchesHandsWhenTheDragCrossesTheTorsosUpAxis) {
    UIArmAnalogueStick* stick = MakeStick({});
    HoldTorsoAt(0.0f);
    Press(stick, kCentre + Vector2{-50.0f, 60.0f});
    Step();
    EXPECT_EQ(stick->_pCurrentlyControllingArm(), left);
    EXPECT_TRUE(left->_pIsGrabbing());
    EXPECT_FALSE(right->_pIsGrabbing());
    EXPECT_EQ(knobImage->color(), UIArmAnalogueStick::COLOR_LEFT_ARM);
    const Vector2 leftReach = left->_pNormExtensionVector();
    ExpectNear(leftReach, Vector2{-0.5f, 0.6f});

    // There is no release in between, so a single drag hands over from one arm to the other, and
    // the first arm must let go.
    DragTo(stick, kCentre + Vector2{50.0f, 60.0f});
    Step();
    EXPECT_EQ(stick->_pCurrentlyControllingArm(), right);
    EXPECT_FALSE(left->_pIsGrabbing());
    EXPECT_TRUE(right->_pIsGrabbing());
    EXPECT_EQ(knobImage->color(), UIArmAnalogueStick::COLOR_RIGHT_ARM);
    ExpectNear(right->_pNormExtensionVector(), Vector2{0.5f, 0.6f});
    ExpectNear(left->_pNormExtensionVector(), leftReach);  // the left arm keeps its last reach

    // Straight up is not right of the axis: the left hand again.
    DragTo(stick, kCentre + Vector2{0.0f, 60.0f});
    Step();
    EXPECT_EQ(stick->_pCurrentlyControllingArm(), left);

    Release(stick);
    // No frame runs after the release, so the stick must drop both the arm and its grip at once.
    // The reach stays as last set.
    EXPECT_EQ(stick->_pCurrentlyControllingArm(), nullptr);
    EXPECT_FALSE(left->_pIsGrabbing());
    EXPECT_FALSE(right->_pIsGrabbing());
    ExpectNear(left->_pNormExtensionVector(), Vector2{0.0f, 0.6f});
}

TEST_F(ArmAnalogueStickTest, APositionAtFingerStickIsHiddenUntilTouchedThenShowsUnderTheFingerAtTheArmsReach) {
    StickSetup s;
    s.right = false;
    s.positionAtFinger = true;
    UIArmAnalogueStick* stick = MakeStick(s);
    EXPECT_FLOAT_EQ(stick->_pAlphaNotDragging(), 0.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    HoldTorsoAt(0.0f);
    // This reach times the radius is (-60, 30). A finger at (-100, 50) then puts the stick's
    // centre at (-40, 20), so the press itself does not move the hand.
    left->_pNormExtensionVector(Vector2{-0.6f, 0.3f});

    Press(stick, kCentre + Vector2{-100.0f, 50.0f});
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // The finger sits at the reach x radius from the stick's new centre.
    ExpectNear(Flat(stick->transform()->localPosition()), Vector2{-40.0f, 20.0f}, 0.01f);
    ExpectNear(KnobPos(), Vector2{-60.0f, 30.0f}, 0.01f);
    // Frames before the finger moves keep the hand where it was.
    Step(3);
    ExpectNear(left->_pNormExtensionVector(), Vector2{-0.6f, 0.3f});
    ExpectNear(KnobPos(), Vector2{-60.0f, 30.0f}, 0.01f);

    DragTo(stick, kCentre + Vector2{-40.0f, 120.0f});  // straight above the new centre, 100 up
    Step();
    ExpectNear(left->_pNormExtensionVector(), Vector2{0.0f, 1.0f});

    Release(stick);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(left->_pIsGrabbing());
    Step();
    // A further frame after the release must not pull the hand back from its last reach.
    ExpectNear(left->_pNormExtensionVector(), Vector2{0.0f, 1.0f});
}

TEST_F(ArmAnalogueStickTest, AFixedStickIdlesHalfSeenAndTurnsItsBackgroundWithTheTorso) {
    UIArmAnalogueStick* stick = MakeStick({});
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    HoldTorsoAt(30.0f);
    // HoldTorsoAt has already run one frame. This one begins with the torso turned, so the
    // background can follow.
    Step();
    const float bgRoll = stick->_transBg->localEulerAngles().z;
    EXPECT_NEAR(bgRoll, 30.0f, 0.1f);
    Press(stick, kCentre);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Release(stick);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
}

TEST_F(ArmAnalogueStickTest, WithoutAPlayerTheStickDrivesNothing) {
    UIArmAnalogueStick* stick = MakeStick({});
    // The player goes after the stick was built, so the stick has to cope with losing it while in
    // use. From here on left, right and torso point at destroyed objects and must not be read.
    engine::Object::DestroyImmediate(player->gameObject());
    ASSERT_EQ(game::Player::_pInstance(), nullptr);
    ClearLogs();
    Press(stick, kCentre + Vector2{40.0f, 30.0f});
    Step(2);
    EXPECT_EQ(stick->_pCurrentlyControllingArm(), nullptr);
    // With a player the knob would be at (40, 30).
    EXPECT_EQ(KnobPos(), Vector2::zero());
    Release(stick);
    Step();
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

// The physics test level's own sticks, reached through the event system as a
// finger in the window reaches them.
class TestLevelArmSticksTest : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Screen::SetSize(1280, 720);  // the sticks' reference size: one unit per pixel
        LoadLevel();
        engine::GameObject* es = engine::GameObject::Create("EventSystem");
        es->AddComponent<engine::EventSystem>();
        // The module reads its touches from this fixture's member, which lasts for all of the
        // test's frames.
        es->AddComponent<engine::StandaloneInputModule>()->inputOverride(&touches);
    }
    // Gives null both for an unknown name and for an object without a stick, so callers check the
    // result before using it.
    UIArmAnalogueStick* StickNamed(const char* name) {
        engine::GameObject* go = Find(name);
        return go ? go->GetComponent<UIArmAnalogueStick>() : nullptr;
    }
    controls_test::ScriptedTouches touches;
};

TEST_F(TestLevelArmSticksTest, EachHalfOfTheScreenPointsItsOwnArm) {
    namespace tl = content::testlevel;
    UIArmAnalogueStick* sticks[] = {StickNamed("ArmStickLeft"), StickNamed("ArmStickRight")};
    game::Arm* arms[] = {left, right};
    // Both fingers are 340 pixels from the middle of the screen at 640, one on each side.
    const Vector2 fingers[] = {{300.0f, 360.0f}, {980.0f, 360.0f}};
    // Multiplying x by this sign makes outward positive for either arm, so one comparison serves
    // both.
    const float towardOutside[] = {-1.0f, 1.0f};
    for (int i = 0; i < 2; ++i) {
        UIArmAnalogueStick* stick = sticks[i];
        ASSERT_NE(stick, nullptr);
        EXPECT_TRUE(stick->_positionAtFinger);
        EXPECT_EQ(stick->_controlLeftArm, i == 0);
        EXPECT_EQ(stick->_controlRightArm, i == 1);
        EXPECT_FLOAT_EQ(stick->_radius, tl::kArmStickDiameter * 0.5f);
        EXPECT_FLOAT_EQ(stick->_canvasGroup->alpha(), 0.0f);

        // Each touch phase gets a frame of its own, so the stick sees the press before the move.
        touches.Set(fingers[i], engine::TouchPhase::Began);
        Step();
        // A full radius outward and level: the hand reaches out to its side.
        touches.Set(fingers[i] + Vector2{towardOutside[i] * stick->_radius, 0.0f}, engine::TouchPhase::Moved);
        Step(2);
        EXPECT_EQ(stick->_pCurrentlyControllingArm(), arms[i]);
        EXPECT_FLOAT_EQ(stick->_canvasGroup->alpha(), 1.0f);
        EXPECT_TRUE(arms[i]->_pIsGrabbing());
        EXPECT_FALSE(arms[1 - i]->_pIsGrabbing());
        // The stick is centred by the arm's reach at the time of the press, so the hand need not
        // end exactly level. The 0.9 leaves room for that.
        EXPECT_GT(arms[i]->_pNormExtensionVector().x * towardOutside[i], 0.9f);
        // The touch is shown as ended for one frame before it is cleared, so the release reaches
        // the stick. The frame after clearing leaves no finger down for the next arm.
        touches.Set(fingers[i], engine::TouchPhase::Ended);
        Step();
        touches.Clear();
        Step();
        EXPECT_EQ(stick->_pCurrentlyControllingArm(), nullptr);
        EXPECT_FALSE(arms[i]->_pIsGrabbing());
    }
}

}  // namespace
