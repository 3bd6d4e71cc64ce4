// The immediate-mode GUI run headless: button presses through injected
// clicks, toggles, text fields, scroll views, layout and text measurement.
#include <gtest/gtest.h>

#include <functional>

#include "engine/gui/GUI.h"
#include "engine/gui/GuiInput.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/detail/RichText.h"
#include "engine/object/GameObject.h"
#include "engine/object/Script.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Runs whatever function the test has put in draw, so a test can change its GUI between frames.
// The functions capture the test's locals by reference and are valid only while its body runs.
class GuiScript : public Script {
public:
    std::function<void()> draw;
    void OnGUI() override {
        // SetUp already runs a frame before a test has set draw, and calling an empty
        // std::function throws.
        if (draw) draw();
    }
};

class GuiTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(800, 600);
        Screen::SetDpi(96.0f);
        RenderSystem::Install(std::make_unique<NullRenderDevice>());
        GuiSystem::Install();
        script = GameObject::Create("gui")->AddComponent<GuiScript>();
        Step();  // OnStart runs before the first OnGUI
    }
    GuiScript* script = nullptr;
};

TEST_F(GuiTest, InjectedClickPressesTheButtonUnderIt) {
    int pressedA = 0, pressedB = 0;
    script->draw = [&] {
        if (GUI::Button({100, 100, 200, 50}, "A")) ++pressedA;
        if (GUI::Button({100, 200, 200, 50}, "B")) ++pressedB;
    };
    GuiInput::QueueClick({150, 120});
    Step();
    EXPECT_EQ(pressedA, 0);  // down in this frame, the press counts on release
    Step();
    EXPECT_EQ(pressedA, 1);
    EXPECT_EQ(pressedB, 0);
    Step(3);
    EXPECT_EQ(pressedA, 1);
    GuiInput::QueueClick({10, 10});  // on nothing
    GuiInput::QueueClick({150, 210});
    // A queued click takes two frames, one for down and one for up, and clicks are played one
    // after the other. Two of them need four frames.
    Step(4);
    EXPECT_EQ(pressedA, 1);
    EXPECT_EQ(pressedB, 1);
    EXPECT_GT(GuiSystem::lastVertexCount(), 0);
    EXPECT_GT(RenderSystem::lastFrame().screenDraws, 0);
}

// Both changes arrive before a frame runs. If only the latest pointer state were kept, the button
// would never see the press, so each change has to be handed to the GUI in turn.
TEST_F(GuiTest, PressAndReleaseBetweenFramesStillClick) {
    int pressed = 0;
    script->draw = [&] {
        if (GUI::Button({0, 0, 100, 100}, "go")) ++pressed;
    };
    GuiInput::PointerButton(true, {50, 50});
    GuiInput::PointerButton(false, {50, 50});
    Step(2);
    EXPECT_EQ(pressed, 1);
}

TEST_F(GuiTest, ReleasingOutsideTheButtonDoesNotPress) {
    int pressed = 0;
    script->draw = [&] {
        if (GUI::Button({0, 0, 100, 100}, "go")) ++pressed;
    };
    GuiInput::PointerButton(true, {50, 50});
    Step();
    // The press began on the button, but it counts only if the release is on it too.
    GuiInput::PointerButton(false, {300, 300});
    Step(2);
    EXPECT_EQ(pressed, 0);
}

TEST_F(GuiTest, DisabledControlsTakeNoInput) {
    int pressed = 0;
    bool toggle = false;
    script->draw = [&] {
        // The enabled flag applies to the controls drawn after it, so it is set back once both are
        // done. A disabled toggle returns the value it was given.
        GUI::enabled(false);
        if (GUI::Button({0, 0, 100, 100}, "off")) ++pressed;
        toggle = GUI::Toggle({0, 200, 100, 30}, toggle, "t");
        GUI::enabled(true);
    };
    GuiInput::QueueClick({50, 50});
    GuiInput::QueueClick({50, 215});
    Step(5);
    EXPECT_EQ(pressed, 0);
    EXPECT_FALSE(toggle);
}

TEST_F(GuiTest, GroupsOffsetTheirControls) {
    int pressed = 0;
    script->draw = [&] {
        GUI::BeginGroup({300, 300, 200, 200});
        if (GUI::Button({10, 10, 50, 50}, "in group")) ++pressed;
        GUI::EndGroup();
    };
    GuiInput::QueueClick({30, 30});  // where the button would be without the group
    Step(3);
    EXPECT_EQ(pressed, 0);
    // The group moves the button to 310 to 360 on both axes, so 330 hits it. The earlier click at
    // 30 would hit only if the offset were ignored.
    GuiInput::QueueClick({330, 330});
    Step(3);
    EXPECT_EQ(pressed, 1);
}

TEST_F(GuiTest, ToggleFlipsOnClick) {
    bool value = false;
    // The GUI does not keep the value: the caller passes it in and stores what comes back.
    // Dropping the result would undo each click in the next frame.
    script->draw = [&] { value = GUI::Toggle({0, 0, 200, 30}, value, "Profiler"); };
    GuiInput::QueueClick({100, 15});
    Step(3);
    EXPECT_TRUE(value);
    GuiInput::QueueClick({100, 15});
    Step(3);
    EXPECT_FALSE(value);
}

TEST_F(GuiTest, TextFieldTakesTypedTextUpToItsLimit) {
    std::string text = "ab";
    script->draw = [&] { text = GUI::TextField({10, 10, 300, 30}, text, 5); };
    // Typed text goes to the field that has focus, so the field is clicked first. The click lands
    // to the right of "ab", and typing therefore adds at the end.
    GuiInput::QueueClick({100, 25});
    Step(3);
    GuiInput::Text("cdefg");
    Step(2);
    // With a limit of 5 and two characters present, three of the five typed ones fit and the rest
    // are dropped.
    EXPECT_EQ(text, "abcde");
}

TEST_F(GuiTest, ScrollViewsScrollByWheelAndClampToTheirContent) {
    Vector2 scroll;
    int pressed = 0;
    script->draw = [&] {
        scroll = GUI::BeginScrollView({0, 0, 200, 100}, scroll, {0, 0, 180, 500});
        if (GUI::Button({0, 300, 180, 40}, "deep")) ++pressed;
        GUI::EndScrollView();
    };
    // The wheel acts on the view under the pointer, so the pointer has to be moved there first.
    GuiInput::PointerMoved({50, 50});
    GuiInput::Wheel(0, -2);  // two notches down
    Step(2);
    // Two notches of 40 pixels each. A negative wheel value scrolls down, towards larger offsets.
    EXPECT_FLOAT_EQ(scroll.y, 80.0f);
    GuiInput::Wheel(0, -100);
    Step();
    // The largest offset is 500 - 100 = 400, however far the wheel turns.
    EXPECT_FLOAT_EQ(scroll.y, 400.0f);  // content 500 through a view 100 high
    // The button at 300 in the content is now on screen at 300 - 400 + ... = off; scroll to it.
    scroll.y = 280.0f;
    // The offset belongs to the caller, so assigning it scrolls the view. With 280, the point at
    // 40 in the view is 280 + 40 = 320 in the content, and the button spans 300 to 340.
    GuiInput::QueueClick({90, 40});  // content y 320: the button
    Step(3);
    EXPECT_EQ(pressed, 1);
    // Clicks outside the view's rect do not reach content scrolled out of it.
    GuiInput::QueueClick({90, 150});
    Step(3);
    EXPECT_EQ(pressed, 1);
}

TEST_F(GuiTest, DraggingTheContentScrollsAndCancelsTheButtonPress) {
    Vector2 scroll;
    int pressed = 0;
    script->draw = [&] {
        scroll = GUI::BeginScrollView({0, 0, 200, 100}, scroll, {0, 0, 180, 500});
        if (GUI::Button({0, 0, 180, 100}, "top")) ++pressed;
        GUI::EndScrollView();
    };
    GuiInput::PointerButton(true, {50, 80});
    Step();
    GuiInput::PointerMoved({50, 40});
    Step();
    GuiInput::PointerMoved({50, 20});
    Step();
    // The content has followed the pointer up by 80 - 20 = 60, so this point is 20 + 60 = 80 in
    // the content and still on the button. What cancels the press is the drag, not a release
    // outside.
    GuiInput::PointerButton(false, {50, 20});
    Step(2);
    EXPECT_EQ(pressed, 0);
    EXPECT_NEAR(scroll.y, 60.0f, 0.5f);
}

TEST_F(GuiTest, LayoutStacksElementsInsideAnArea) {
    int pressedSecond = 0;
    script->draw = [&] {
        GUILayout::BeginArea({100, 100, 300, 400});
        // Fixed heights keep the click positions below independent of the font. The label covers
        // 100 to 140, then come 2 of spacing, and the button covers 142 to 172, so the click at
        // 157 hits its middle.
        GUILayout::Label("first", {GUILayout::Height(40)});
        if (GUILayout::Button("second", {GUILayout::Height(30)})) ++pressedSecond;
        GUILayout::EndArea();
    };
    GuiInput::QueueClick({200, 120});  // the label
    Step(3);
    EXPECT_EQ(pressedSecond, 0);
    GuiInput::QueueClick({200, 100 + 40 + 2 + 15});  // below the label and the spacing
    Step(3);
    EXPECT_EQ(pressedSecond, 1);
}

TEST_F(GuiTest, UnbalancedGroupsAreReportedAndClosed) {
    script->draw = [] { GUI::BeginGroup({0, 0, 10, 10}); };
    Step();
    EXPECT_TRUE(HasLogContaining(LogType::Error, "left open"));
    // The opposite mistake: an end with no begin. It has its own message, so the error from the
    // previous frame cannot satisfy this check.
    script->draw = [] { GUI::EndScrollView(); };
    Step();
    EXPECT_TRUE(HasLogContaining(LogType::Error, "EndScrollView without"));
}

TEST_F(GuiTest, ControlsOutsideTheGuiPassAreInert) {
    // These calls come straight from the test body, with no OnGUI running. Controls that hold a
    // value give it back unchanged, so a caller that stores the result loses nothing.
    EXPECT_FALSE(GUI::Button({0, 0, 10, 10}, "x"));
    EXPECT_EQ(GUI::TextField({0, 0, 10, 10}, "keep"), "keep");
    EXPECT_EQ(GUI::BeginScrollView({0, 0, 1, 1}, {3, 4}, {0, 0, 1, 1}), (Vector2{3, 4}));
    EXPECT_TRUE(GUI::Toggle({0, 0, 10, 10}, true, "t"));
}

// ---- text ----

class GuiTextTest : public testing_support::EngineFixture {};

TEST_F(GuiTextTest, CalcSizeGrowsWithTextAndFontAndIgnoresMarkup) {
    GUIStyle style;
    style.fontSize = 20;
    const Vector2 one = style.CalcSize("Hello");
    const Vector2 two = style.CalcSize("Hello Hello");
    EXPECT_GT(one.x, 20.0f);
    EXPECT_GT(two.x, one.x * 1.8f);
    // A line is 1.15 times the font size high, so 23 for size 20.
    EXPECT_NEAR(one.y, std::ceil(20.0f * 1.15f), 1.0f);
    EXPECT_EQ(style.CalcSize("<color=#ff0000>Hello</color>"), one);
    // With rich text off, the tags are ordinary characters and add to the width.
    style.richText = false;
    EXPECT_GT(style.CalcSize("<color=#ff0000>Hello</color>").x, one.x);
    style.richText = true;
    style.fontSize = 40;
    EXPECT_GT(style.CalcSize("Hello").x, one.x * 1.8f);
    style.padding = {5, 7, 1, 2};
    const Vector2 padded = style.CalcSize("Hello");
    style.padding = {};
    // Padding adds left plus right to the width, 5 + 7 = 12, and top plus bottom to the height, 1
    // + 2 = 3.
    EXPECT_EQ(padded - style.CalcSize("Hello"), (Vector2{12, 3}));
    EXPECT_EQ(style.CalcSize("a\nb").y, std::ceil(2.0f * 40.0f * 1.15f));
}

TEST_F(GuiTextTest, CalcHeightWrapsAtTheWidth) {
    GUIStyle style;
    style.fontSize = 16;
    style.wordWrap = true;
    const std::string text = "one two three four five six seven eight nine ten";
    const float line = style.CalcHeight("one", 1000.0f);
    EXPECT_FLOAT_EQ(style.CalcHeight(text, 10000.0f), line);
    // Wrapping needs both the flag and a width too small for the text. The last check turns the
    // flag off, and the same 80 no longer matters.
    EXPECT_GT(style.CalcHeight(text, 80.0f), line * 3.0f);
    style.wordWrap = false;
    EXPECT_FLOAT_EQ(style.CalcHeight(text, 80.0f), line);
}

TEST(RichTextTest, ColourSpansAndStylesBecomeRuns) {
    using gui_detail::ParseRichText;
    // A new run starts wherever the style changes. The bold run lies inside the colour span and
    // keeps its red, while "z" comes after both closing tags and is back to the base style.
    const auto runs = ParseRichText("a<color=#ff0000>red<b>bold</b></color>z", true);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].hasColor);
    EXPECT_EQ(runs[1].text, "red");
    EXPECT_TRUE(runs[1].hasColor);
    EXPECT_EQ(runs[1].color, Color::red());
    EXPECT_EQ(runs[2].text, "bold");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[2].color, Color::red());
    EXPECT_EQ(runs[3].text, "z");
    EXPECT_FALSE(runs[3].bold);
}

TEST(RichTextTest, MalformedMarkupIsShownAsText) {
    using gui_detail::StripRichText;
    struct Case {
        const char* in;
        const char* shown;
    };
    // A tag is taken out only if its value is valid and it is properly paired; otherwise it stays
    // visible as typed. In the crossed case the italic pair is removed and the bold tags remain as
    // text.
    const Case cases[] = {
        {"<b>open", "<b>open"},                          // never closed
        {"close</b>", "close</b>"},                      // never opened
        {"<color=nope>x</color>", "<color=nope>x</color>"},  // bad colour
        {"<b><i>x</b></i>", "<b>x</b>"},                 // crossed: the inner pair holds
        {"a < b > c", "a < b > c"},
        {"<size=12>s</size>", "s"},
        {"<size=-3>s</size>", "<size=-3>s</size>"},
        {"<color=#00ff0080>half</color>", "half"},
        {"<unknown>x</unknown>", "<unknown>x</unknown>"},
    };
    for (const Case& c : cases) EXPECT_EQ(StripRichText(c.in), c.shown) << c.in;
}

TEST(RichTextTest, LayoutBreaksLinesWrapsWordsAndSkipsCarriageReturns) {
    using namespace gui_detail;
    // Every character is 10 wide.
    const MeasureFn measure = [](std::string_view t, float, bool) { return 10.0f * static_cast<float>(t.size()); };
    const auto runs = ParseRichText("ab cd\n\refg", true);
    // The arguments after the runs are the font size, the wrap width, where 0 means no wrapping,
    // and the line height factor. "ab cd" is five characters, so 50 wide. The carriage return adds
    // no width, which leaves 30 for "efg", and two lines of 10 are 20 high.
    TextLayout l = LayoutText(runs, 10.0f, 0.0f, 1.0f, measure);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_FLOAT_EQ(l.lines[0].width, 50.0f);
    EXPECT_FLOAT_EQ(l.lines[1].width, 30.0f);
    EXPECT_FLOAT_EQ(l.height, 20.0f);
    // Wrapped at 30: "ab" / "cd" / "efg"; the space at the break does not count.
    l = LayoutText(runs, 10.0f, 30.0f, 1.0f, measure);
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_FLOAT_EQ(l.lines[0].width, 20.0f);
    EXPECT_FLOAT_EQ(l.lines[1].segments.front().x, 0.0f);
    // Tabs go to the next stop of four spaces.
    l = LayoutText(ParseRichText("a\tb", true), 10.0f, 0.0f, 1.0f, measure);
    // "a" ends at 10 and the next stop is four spaces of 10, so "b" starts at 40, not at 10 + 40.
    EXPECT_FLOAT_EQ(l.lines[0].segments.back().x, 40.0f);
    // Bigger runs make their line taller.
    l = LayoutText(ParseRichText("x<size=30>Y</size>", true), 10.0f, 0.0f, 1.0f, measure);
    EXPECT_FLOAT_EQ(l.height, 30.0f);
    // Empty text still has one line, so a caller may rely on there being a first one.
    EXPECT_EQ(LayoutText(ParseRichText("", true), 10.0f, 0.0f, 1.0f, measure).lines.size(), 1u);
}

}  // namespace
