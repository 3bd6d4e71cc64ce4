// UI input services through a real event system and canvas: the input
// blocker, simulated taps and hyperlinks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/input/HyperlinkHandler.h"
#include "shell/input/OverridableInput.h"
#include "shell/input/SimulateButtonPress.h"
#include "shell/input/UGUIInputBlocker.h"
#include "tests/engine/ui/UITestSupport.h"

using engine::LogType;
using TrelkEngine::HyperlinkHandler;
using TrelkEngine::OverridableInput;
using TrelkEngine::OverridableInputModule;
using TrelkEngine::SimulateButtonPress;
using TrelkEngine::UGUIInputBlocker;

namespace {

// Sends touches, real or simulated, through an event system to buttons and links on a canvas, and
// checks what was clicked, opened or logged. Device touches are queued and stepped, while
// simulated taps are handed to the event system by its OverridableInput. The input blocker works
// one level higher, by disabling the event system itself. Clicks collect by button name in
// `clicks`, so their order can be checked as well as their number. Positions given to the helpers
// are offsets from the canvas centre, which is (400, 300) on screen.
class UIInputServicesTest : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    // An event system reading the device's touches through an OverridableInput.
    engine::EventSystem* MakeOverridableEventSystem(const std::string& name = "EventSystem") {
        // The event system and its input module share one object, so destroying that object takes
        // both away.
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* es = go->AddComponent<engine::EventSystem>();
        go->AddComponent<OverridableInputModule>();
        return es;
    }
    engine::Button* MakeButton(const std::string& name, engine::Vector2 pos, engine::Vector2 size) {
        engine::Image* img = MakeImage(canvas->transform(), name, pos, size);
        auto* b = img->gameObject()->AddComponent<engine::Button>();
        // Captures a copy of the name, because the parameter is a reference that may be gone by
        // the time of the click, and `this` to reach the shared list.
        b->onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }
    // Press and release each get a frame of their own, under the same finger id so that they form
    // one touch. The last Step() gives one more frame before the caller looks at the result.
    void Tap(engine::Vector2 p) {
        engine::Input::QueueTouch(1, engine::TouchPhase::Began, p);
        Step();
        engine::Input::QueueTouch(1, engine::TouchPhase::Ended, p);
        Step();
        Step();
    }

    engine::Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

// ---- input blocker ----

TEST_F(UIInputServicesTest, ABlockedEventSystemClicksNothingAndOnlyItComesBack) {
    engine::EventSystem* es = MakeOverridableEventSystem();
    MakeButton("Ok", {0, 0}, {100, 50});
    engine::GameObject* requester = engine::GameObject::Create("Menu");
    Step();
    UGUIInputBlocker::RequestInputBlocked(true, requester, 0);
    UGUIInputBlocker::RequestInputBlocked(true, requester, 5);  // same source: one request, priority updated
    EXPECT_TRUE(UGUIInputBlocker::_pIsInputBlocked());
    EXPECT_FALSE(es->enabled());
    EXPECT_TRUE(HasLog(LogType::Log, "[UGUIInputBlocker] RequestInputBlocked: True from: Menu (GameObject), priority: 5"));
    EXPECT_TRUE(HasLog(LogType::Log, "[UGUIInputBlocker] SetInputBlocked: Blocking EventSystem: /EventSystem"));
    // This is the canvas centre, right on the "Ok" button, so nothing but the block keeps the tap
    // from clicking.
    Tap({400, 300});
    EXPECT_TRUE(clicks.empty());

    // A second system made current meanwhile is left alone.
    engine::EventSystem* other = MakeOverridableEventSystem("Other");
    // Disabled by hand so that a release which switched on the current system, rather than the one
    // it had blocked, would show up below.
    other->enabled(false);
    UGUIInputBlocker::RequestInputBlocked(false, requester, 5);
    EXPECT_TRUE(es->enabled());
    EXPECT_FALSE(other->enabled());
    EXPECT_FALSE(UGUIInputBlocker::_pIsInputBlocked());
    Tap({400, 300});
    // Exactly one entry: the tap made while blocked was dropped, not delivered late.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
}

TEST_F(UIInputServicesTest, ADestroyedBlockedSystemIsNeverTouchedAgain) {
    engine::EventSystem* es = MakeOverridableEventSystem();
    engine::GameObject* requester = engine::GameObject::Create("Menu");
    UGUIInputBlocker::RequestInputBlocked(true, requester, 0);
    engine::Object::DestroyImmediate(es->gameObject());
    // Menu's request still stands, but the answer follows the blocked event system, and that is
    // gone.
    EXPECT_FALSE(UGUIInputBlocker::_pIsInputBlocked());
    // Clears earlier errors so that the count below covers only the withdrawal.
    ClearLogs();
    UGUIInputBlocker::RequestInputBlocked(false, requester, 0);
    EXPECT_EQ(CountLogs(LogType::Error), 0);  // the setter is not even called
}

TEST_F(UIInputServicesTest, WithoutAnEventSystemTheBlockWaitsForTheRequestsToChange) {
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    UGUIInputBlocker::RequestInputBlocked(true, a, 0);
    EXPECT_TRUE(HasLog(LogType::Error, "[UGUIInputBlocker] SetInputBlocked: No current EventSystem"));
    engine::EventSystem* es = MakeOverridableEventSystem();
    // A has already asked for the same thing at the same priority, so the set is unchanged and the
    // new event system stays enabled.
    UGUIInputBlocker::RequestInputBlocked(true, a, 0);  // the same request again: no retry
    EXPECT_TRUE(es->enabled());
    // The wanted state is still "blocked", but B is a new source, and that change is enough to try
    // again, this time with an event system to disable.
    UGUIInputBlocker::RequestInputBlocked(true, b, 0);  // the requests changed
    EXPECT_FALSE(es->enabled());
}

// ---- simulated taps ----

TEST_F(UIInputServicesTest, ASimulatedTapBeginsThenEndsThenTheDeviceIsBack) {
    MakeOverridableEventSystem();
    engine::Button* ok = MakeButton("Ok", {100, 50}, {100, 50});
    Step();
    OverridableInput* input = OverridableInput::_pInstance();
    ASSERT_NE(input, nullptr);
    SimulateButtonPress::SimulateButtonPressAttempt(ok);
    ASSERT_EQ(input->touchCount(), 1);
    // Reading the touch is what moves the tap on: no frame passes here, yet the first read gives
    // Began, the second Ended, and then the count drops to 0. The first result is kept in a copy
    // because asking again would give the next phase.
    const engine::Touch began = input->GetTouch(0);
    EXPECT_EQ(began.phase, engine::TouchPhase::Began);
    EXPECT_EQ(began.fingerId, 1);
    EXPECT_EQ(began.tapCount, 0);
    EXPECT_FLOAT_EQ(began.position.x, 500.0f);  // canvas centre (400, 300) + (100, 50)
    EXPECT_FLOAT_EQ(began.position.y, 350.0f);
    EXPECT_EQ(input->GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(input->touchCount(), 0);  // the device's touches again
}

TEST_F(UIInputServicesTest, ASimulatedTapGoesThroughTheRaycast) {
    MakeOverridableEventSystem();
    engine::Button* under = MakeButton("Under", {0, 0}, {100, 50});
    MakeButton("Cover", {0, 0}, {200, 100});  // made later: drawn over it
    Step();
    // The tap is aimed at the middle of "Under", but goes in as a touch at that point, so the
    // topmost button there receives it.
    SimulateButtonPress::SimulateButtonPressAttempt(under);
    Step(3);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Cover"}));
    clicks.clear();
    under->interactable(false);
    // No touch and no raycast this time: the click arrives without a Step(), although the button
    // is covered and not interactable.
    SimulateButtonPress::SimulateButtonPressSuccess(under);  // direct: state not consulted
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under"}));
}

TEST_F(UIInputServicesTest, ASecondTapFirstEndsTheOneStillDown) {
    MakeOverridableEventSystem();
    engine::Button* a = MakeButton("A", {-200, 0}, {100, 50});
    engine::Button* b = MakeButton("B", {200, 0}, {100, 50});
    Step();
    SimulateButtonPress::SimulateButtonPressAttempt(a);
    // One frame delivers the Began alone, which leaves A held down when the next tap is asked for.
    Step();  // A pressed
    EXPECT_TRUE(a->isPointerDown());
    SimulateButtonPress::SimulateButtonPressAttempt(b);
    // Four frames leave room for A's release and then B's press and release. If the second tap
    // simply replaced the first, A would stay down and be missing from the clicks.
    Step(4);
    EXPECT_FALSE(a->isPointerDown());
    EXPECT_FALSE(b->isPointerDown());
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
}

TEST_F(UIInputServicesTest, ATapWithoutOverridableInputIsAnError) {
    // The button exists but no event system was made, so there is no OverridableInput to carry the
    // touch.
    engine::Button* a = MakeButton("A", {0, 0}, {100, 50});
    SimulateButtonPress::SimulateButtonPressAttempt(a);
    EXPECT_TRUE(HasLog(LogType::Error, "[SimulateButtonPress] Cannot simulate button press without OverridableInput"));
}

// ---- hyperlinks ----

class HyperlinkTest : public UIInputServicesTest {
protected:
    // The base step comes first because it makes the canvas that the label is placed on.
    void SetUp() override {
        UIInputServicesTest::SetUp();
        MakeOverridableEventSystem();
        engine::RectTransform* rt = MakeRect(canvas->transform(), "Label", {0, 0}, {600, 60});
        text = rt->gameObject()->AddComponent<engine::Text>();
        text->fontSize(24);
        handler = rt->gameObject()->AddComponent<HyperlinkHandler>();
    }
    // Clicks the middle of the first link box, or a point beside it.
    void ClickLink(bool beside = false) {
        // Link boxes are a result of layout, so it has to run after the text is set and before the
        // boxes are read.
        engine::UI::Layout();
        // A failed ASSERT leaves this helper only; the calling test carries on with its own
        // checks.
        ASSERT_FALSE(text->linkInfo().empty());
        const engine::Rect box = text->linkInfo().front().boxes.front();
        engine::Vector2 local = box.center();
        if (beside) local.x = box.xMax() + 40.0f;
        // Box coordinates are measured from the label's pivot, which sits on the canvas centre. A
        // box centre of (30, 0), for example, is tapped at (430, 300).
        engine::Vector2 screen = engine::Vector2{400, 300} + local;  // canvas centre, pivot centre
        Tap(screen);
    }
    engine::Text* text = nullptr;
    HyperlinkHandler* handler = nullptr;
};

TEST_F(HyperlinkTest, SubscribersGetTheLinkAndTheOpenerDoesNot) {
    text->text("Read <link=\"https://example.org/a\">the guide</link> now");
    std::vector<std::string> got;
    handler->_OnHandleLink().Add([&](const std::string& link) { got.push_back(link); });
    ClickLink();
    EXPECT_EQ(got, (std::vector<std::string>{"https://example.org/a"}));
    // A subscriber takes the place of the opener: the link is reported and logged, but nothing is
    // launched.
    EXPECT_TRUE(launched().empty());
    EXPECT_TRUE(HasLog(LogType::Log, "[HyperlinkHandler] HandleLink: https://example.org/a"));
}

TEST_F(HyperlinkTest, WithoutSubscribersTheLauncherOpensHttpsAndAClickBesideDoesNothing) {
    text->text("Read <link=\"https://example.org/a\">the guide</link> now");
    // The miss comes first, 40 units past the right edge of the box. The single launch counted
    // below then belongs to the direct click.
    ClickLink(true);
    EXPECT_TRUE(launched().empty());
    ClickLink();
    ASSERT_EQ(launched().size(), 1u);
    EXPECT_EQ(launched()[0], (std::vector<std::string>{"xdg-open", "https://example.org/a"}));
}

TEST_F(HyperlinkTest, LinksThatAreNotWebAddressesNeverReachTheLauncher) {
    // Covers other schemes, a relative path, text that starts with a dash, and https addresses
    // with no host or with a space in them.
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x", "mailto:a@b.c",
                             "docs/page.html", "-oProxyCommand=x", "https://", "https:///path",
                             "https://a b", "ftp://example.org"};
    for (const char* link : refused) {
        SCOPED_TRACE(link);
        text->text(std::string("<link=\"") + link + "\">go</link>");
        ClickLink();
        EXPECT_TRUE(launched().empty());
        EXPECT_TRUE(HasLogContaining(LogType::Warning, "[HyperlinkHandler] Refused to open"));
        // Each link has to produce its own warning; without this, the first one would satisfy the
        // check for the rest. The launch list is not cleared, as it must stay empty throughout.
        ClearLogs();
    }
}

TEST_F(HyperlinkTest, TheOverrideReplacesThePlatformOpener) {
    std::vector<std::string> opened;
    // Set on the class rather than on this one handler, and used when the handler has no
    // subscribers, as here.
    HyperlinkHandler::SetOpenURLFunction([&](const std::string& link) { opened.push_back(link); });
    text->text("<link=\"https://example.org/b\">b</link>");
    ClickLink();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/b"}));
    EXPECT_TRUE(launched().empty());
}

}  // namespace
