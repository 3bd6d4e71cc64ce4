// D-pad focus: cones and distances, blocking depths, off-screen rules, and the
// focus moving on when screens come and go.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/navigation/DpadUI.h"
#include "engine/platform/Screen.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::DpadUI;

namespace {

struct FakeScreen;

// A scripted element: tests set the public fields and the overrides hand them back. Focus
// callbacks append "+name" or "-name" to the log without a null check, so elements need to come
// from FakeScreen::Add, which sets the pointer.
struct FakeElement final : DpadUI::IElement {
    FakeElement(FakeScreen* s, engine::Rect r, std::string n) : screen(s), rect(r), name(std::move(n)) {}
    DpadUI::IScreen* _pScreen() override;
    engine::Rect _pRect() const override { return rect; }
    int32_t _pDepth() const override { return depth; }
    bool _pIsVisible() const override { return visible; }
    // Counts calls without changing the rect, so a test can move an element by writing the rect
    // itself.
    void RefreshRect() override { ++refreshes; }
    void OnGainedFocus() override { log->push_back("+" + name); }
    void OnLostFocus() override { log->push_back("-" + name); }

    FakeScreen* screen;
    engine::Rect rect;
    std::string name;
    int32_t depth = 0;
    bool visible = true;
    int refreshes = 0;
    std::vector<std::string>* log = nullptr;
};

// A scripted screen that owns its elements. Elements keep raw pointers to the screen and its log,
// so the screen must stay in place once Add has been called.
struct FakeScreen final : DpadUI::IScreen {
    int32_t _pElementCount() const override { return static_cast<int32_t>(elements.size()); }
    DpadUI::IElement* GetElement(int32_t i) override { return elements[static_cast<size_t>(i)].get(); }
    DpadUI::IElement* _pInitialFocusElement() override { return initial; }
    int32_t _pDepth() const override { return depth; }
    bool _pIsBlocking() const override { return blocking; }
    bool _pIsScrollingHorizontal() const override { return scrollH; }
    bool _pIsScrollingVertical() const override { return scrollV; }
    // A negative elementBlock means no block: the call returns false and leaves d untouched.
    bool GetBlockingElementDepth(int32_t& d) override {
        if (elementBlock < 0) return false;
        d = elementBlock;
        return true;
    }
    void OnElementGainedFocus(DpadUI::IElement*) override { ++gained; }
    void OnElementLostFocus(DpadUI::IElement*) override { ++lost; }

    // The returned pointer stays valid as more elements are added, because the vector moves the
    // owning pointers and not the elements.
    FakeElement* Add(engine::Rect r, const std::string& name) {
        elements.push_back(std::make_unique<FakeElement>(this, r, name));
        elements.back()->log = &log;
        return elements.back().get();
    }

    std::vector<std::unique_ptr<FakeElement>> elements;
    // Left null in most tests; the first targetable element in the list then takes the focus.
    DpadUI::IElement* initial = nullptr;
    int32_t depth = 0;
    bool blocking = false, scrollH = false, scrollV = false;
    int32_t elementBlock = -1;
    int gained = 0, lost = 0;
    std::vector<std::string> log;
};

// Defined down here because converting to the base pointer needs the complete FakeScreen type.
DpadUI::IScreen* FakeElement::_pScreen() { return screen; }

class DpadUITest : public testing_support::EngineFixture {
protected:
    // The base set-up runs first, then a fixed 1000 x 1000 screen makes it clear which of the
    // pixel rects below are on screen.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1000, 1000);
    }
    // Showing takes both calls, in this order. Tests that exercise a separate DpadUI repeat the
    // pair by hand.
    void Show(FakeScreen& s) {
        dpad.OnShowScreen(&s);
        dpad.OnShowScreenComplete(&s);
    }
    // A 10x10 box centred at (x, y).
    static engine::Rect Box(float x, float y) { return {x - 5.0f, y - 5.0f, 10.0f, 10.0f}; }

    // The name becomes part of the log prefix, "[DpadUI:Test]", which the log checks match in
    // full.
    DpadUI dpad{"Test"};
};

TEST_F(DpadUITest, ConeBoundsAndClosenessByAngle) {
    struct Case {
        float degrees;
        bool accepted;
        bool close;
    };
    // The cones passed below are 10 and 60 degrees in radians, so the rows fall one degree either
    // side of each limit.
    const Case cases[] = {{9, true, true}, {11, true, false}, {59, true, false}, {61, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const float rad = c.degrees * 3.14159265f / 180.0f;
        FakeScreen s;
        // Points, so the gap direction is exactly the angle.
        auto* from = s.Add({500, 500, 0, 0}, "from");
        auto* to = s.Add({500 + 300 * std::cos(rad), 500 + 300 * std::sin(rad), 0, 0}, "to");
        // A new navigator per row keeps screens from the previous row out of the candidates.
        DpadUI d("Cone");
        d.OnShowScreen(&s);
        d.OnShowScreenComplete(&s);
        ASSERT_EQ(d._pFocusElement(), from);
        EXPECT_EQ(d.FindBestLinkedElement(from, {1, 0}, 0.17453292f, 1.0471976f) == to, c.accepted);
        // A close candidate beats a nearer one that is only in the wide cone.
        auto* wideNear = s.Add({520, 530, 0, 0}, "wideNear");  // ~56 degrees, much nearer
        // An element added after the screen was shown is not known until the layout change is
        // reported.
        d.OnScreenLayoutChanged(&s, true);
        // At 9 degrees the far element wins through the narrow cone. At 11 both are merely in the
        // wide cone and the nearer wins; at 61 the far one is no longer a candidate.
        DpadUI::IElement* expected = c.close ? static_cast<DpadUI::IElement*>(to) : wideNear;
        EXPECT_EQ(d.FindBestLinkedElement(from, {1, 0}, 0.17453292f, 1.0471976f), expected);
    }
}

TEST_F(DpadUITest, NarrowConeBeatsNearerWideConeAndTiesKeepListOrder) {
    FakeScreen s;
    auto* from = s.Add(Box(100, 500), "from");
    auto* wideNear = s.Add(Box(150, 540), "wideNear");   // ~40 degrees up, near
    auto* narrowFar = s.Add(Box(700, 500), "narrowFar");  // straight ahead, far
    Show(s);
    ASSERT_EQ(dpad._pFocusElement(), from);
    // Passing 60 degrees for both cones puts both candidates in the narrow one, so distance
    // decides: a gap of 50 px against 590 px.
    EXPECT_EQ(dpad.FindBestLinkedElement(from, {1, 0}, 1.0471976f, 1.0471976f), wideNear);  // one wide cone: nearest
    // ChangeFocus brings its own cones, and its narrow one leaves out the near box, so the far
    // element straight ahead is chosen.
    dpad.ChangeFocus({1, 0});
    EXPECT_EQ(dpad._pFocusElement(), narrowFar);

    FakeScreen t;
    auto* f2 = t.Add(Box(100, 100), "f2");
    auto* first = t.Add(Box(300, 100), "first");
    auto* second = t.Add(Box(300, 100), "second");  // same gap, activated later
    DpadUI d("Tie");
    d.OnShowScreen(&t);
    d.OnShowScreenComplete(&t);
    ASSERT_EQ(d._pFocusElement(), f2);
    d.ChangeFocus({1, 0});
    // Two identical rects tie on angle and distance, and the one listed first must win, which
    // keeps navigation repeatable.
    EXPECT_EQ(d._pFocusElement(), first);
    (void)second;
}

TEST_F(DpadUITest, ZeroOrNanDirectionMovesNothingAndNoFocusWarns) {
    FakeScreen s;
    auto* a = s.Add(Box(100, 100), "a");
    s.Add(Box(300, 100), "b");
    // Has to run before Show, while nothing has the focus yet.
    dpad.ChangeFocus({1, 0});
    EXPECT_TRUE(HasLog(engine::LogType::Warning, "[DpadUI:Test] Cannot change focus because no current focus"));
    Show(s);
    dpad.ChangeFocus({0, 0});
    EXPECT_EQ(dpad._pFocusElement(), a);
    // A NaN component must be ignored just like a zero direction, leaving the focus in place.
    dpad.ChangeFocus({NAN, 1});
    EXPECT_EQ(dpad._pFocusElement(), a);
}

TEST_F(DpadUITest, OverlappingElementsCompareCentresInPixels) {
    FakeScreen s;
    auto* from = s.Add({0, 0, 100, 100}, "from");
    auto* halfPixel = s.Add({0.4f, 0, 100, 100}, "halfPixel");  // centre 0.4 px ahead: below cos 60
    Show(s);
    // Overlapping rects have no gap, so the centre offset in pixels is used without normalising
    // it: 0.4 along the direction is below cos 60 = 0.5. Normalised, it would be 1 and the element
    // would be accepted.
    EXPECT_EQ(dpad.FindBestLinkedElement(from, {1, 0}, 0.17453292f, 1.0471976f), nullptr);
    halfPixel->rect.x = 1.0f;  // 1 px ahead: close, distance 0
    s.Add({500, 0, 10, 10}, "farAhead");
    EXPECT_EQ(dpad.FindBestLinkedElement(from, {1, 0}, 0.17453292f, 1.0471976f), halfPixel);
}

TEST_F(DpadUITest, InvisibleInitialFocusFallsBackToFirstTargetable) {
    FakeScreen s;
    auto* hidden = s.Add(Box(100, 100), "hidden");
    auto* shown = s.Add(Box(300, 100), "shown");
    hidden->visible = false;
    s.initial = hidden;
    Show(s);
    EXPECT_EQ(dpad._pFocusElement(), shown);
    // Exactly one gain notification: the hidden initial element is passed over without receiving
    // the focus first.
    EXPECT_EQ(s.gained, 1);
}

TEST_F(DpadUITest, BlockingScreensAndElementDepths) {
    FakeScreen low, high;
    low.depth = 3;
    low.blocking = true;
    high.depth = 5;
    high.blocking = true;
    auto* lowEl = low.Add(Box(100, 100), "low");
    auto* highEl = high.Add(Box(300, 100), "high");
    Show(low);
    Show(high);
    // The blocking screen at depth 5 shuts out elements of the screen at depth 3, even though that
    // one is blocking too.
    EXPECT_FALSE(dpad.IsTargetable(lowEl));
    EXPECT_TRUE(dpad.IsTargetable(highEl));
    dpad.OnExitScreen(&high);
    EXPECT_FALSE(dpad.IsTargetable(lowEl));  // the screen still blocks until exit complete
    dpad.OnExitScreenComplete(&high);
    EXPECT_TRUE(dpad.IsTargetable(lowEl));
    // Completing the exit lifts the block and also hands the focus back to the lower screen, with
    // no call from the test.
    EXPECT_EQ(dpad._pFocusElement(), lowEl);

    // A non-blocking screen at depth 5 with an element block of 2.
    DpadUI d("Elements");
    FakeScreen front, back;
    front.depth = 5;
    // The threshold is inclusive: element depths 0 and 1 are shut out and depth 2 stays reachable.
    // The lower screen's element is blocked as well, although the front screen itself is not
    // blocking.
    front.elementBlock = 2;
    back.depth = 1;
    auto* d0 = front.Add(Box(100, 100), "d0");
    auto* d1 = front.Add(Box(200, 100), "d1");
    auto* d2 = front.Add(Box(300, 100), "d2");
    d1->depth = 1;
    d2->depth = 2;
    auto* backEl = back.Add(Box(400, 100), "back");
    d.OnShowScreen(&back);
    d.OnShowScreenComplete(&back);
    d.OnShowScreen(&front);
    d.OnShowScreenComplete(&front);
    EXPECT_FALSE(d.IsTargetable(d0));
    EXPECT_FALSE(d.IsTargetable(d1));
    EXPECT_TRUE(d.IsTargetable(d2));
    EXPECT_FALSE(d.IsTargetable(backEl));
    // The back screen was shown first, yet the focus must end on the one element that is still
    // targetable.
    EXPECT_EQ(d._pFocusElement(), d2);
}

TEST_F(DpadUITest, NullScreenIsLoggedAndSkipped) {
    dpad.OnShowScreen(nullptr);
    EXPECT_TRUE(HasLog(engine::LogType::Error, "[DpadUI:Test] Expected screen to have IScreen"));
    // The null screen is reported as an error, and the active count still reads 1 afterwards.
    EXPECT_EQ(dpad._pActiveScreenCount(), 1);
}

TEST_F(DpadUITest, OffScreenElementsNeedAScrollingScreen) {
    FakeScreen s;
    // Starts one pixel past the right edge of the 1000 px screen; the element below spans y from
    // -20 to -10.
    auto* right = s.Add({1001, 100, 10, 10}, "right");
    auto* below = s.Add({100, -20, 10, 10}, "below");
    auto* edge = s.Add({1000, 100, 10, 10}, "edge");  // touching the edge is on-screen
    Show(s);
    EXPECT_FALSE(dpad.IsTargetable(right));
    EXPECT_FALSE(dpad.IsTargetable(below));
    EXPECT_TRUE(dpad.IsTargetable(edge));
    // Each scrolling flag lifts the check for its own axis, so horizontal scrolling leaves the
    // element below unreachable. The new value applies on the next query, with no layout call.
    s.scrollH = true;
    EXPECT_TRUE(dpad.IsTargetable(right));
    EXPECT_FALSE(dpad.IsTargetable(below));
    s.scrollV = true;
    EXPECT_TRUE(dpad.IsTargetable(below));
}

TEST_F(DpadUITest, ExitingTheFocusedScreenMovesFocusOnThenToNull) {
    FakeScreen a, b;
    auto* aEl = a.Add(Box(100, 100), "a");
    auto* bEl = b.Add(Box(300, 100), "b");
    std::vector<std::pair<DpadUI::IElement*, DpadUI::IElement*>> changes;
    dpad._pOnFocusElementChanged().Add(
        [&](DpadUI::IElement* o, DpadUI::IElement* n) { changes.emplace_back(o, n); });
    Show(a);
    Show(b);
    // Showing a second screen at the same depth does not take the focus from the first.
    EXPECT_EQ(dpad._pFocusElement(), aEl);
    dpad.OnExitScreen(&a);
    // The focus moves as soon as the exit starts, without waiting for OnExitScreenComplete.
    EXPECT_EQ(dpad._pFocusElement(), bEl);
    EXPECT_EQ(a.log, (std::vector<std::string>{"+a", "-a"}));
    dpad.OnExitScreen(&b);
    EXPECT_EQ(dpad._pFocusElement(), nullptr);
    // The three changes are null to a, a to b, and b to null. The assert protects the indexing
    // that follows.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[2].first, bEl);
    EXPECT_EQ(changes[2].second, nullptr);
}

TEST_F(DpadUITest, LayoutChangeWithoutListTakesTheScreensElementsAgain) {
    FakeScreen s;
    auto* a = s.Add(Box(100, 100), "a");
    Show(s);
    auto* added = s.Add(Box(300, 100), "added");
    dpad.OnScreenLayoutChanged(&s, true);
    // Reaching the new element proves the list was read again, since it did not exist when the
    // screen was shown.
    dpad.ChangeFocus({1, 0});
    EXPECT_EQ(dpad._pFocusElement(), added);
    // At least one refresh on showing and one on the layout change. The bound is loose so that
    // extra refreshes do not fail the test.
    EXPECT_GE(a->refreshes, 2);
}

}  // namespace
