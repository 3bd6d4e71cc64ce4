// Scroll views: normalised position both ways, drags along the enabled axes,
// clamped and elastic movement, inertia, and change notifications.
#include <gtest/gtest.h>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;
using ui_test::TouchPhase;
using ui_test::UIFixture;

namespace {

// Drives a scroll view with simulated touches and checks where its content ends up. The fixture
// builds the view, its tall content and the scroll component, and stores each reported position in
// a shared list. A drag writes one touch state, steps one frame and repeats, so a test reads the
// content position only after those frames have run. Tests start from clamped movement without
// inertia and switch on the behaviour they need.
class ScrollRectTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        MakeEventSystem();
        Canvas* canvas = MakeCanvas("Canvas");
        // A 200 x 300 viewport at the screen centre with a 1000-high content hanging from its top.
        view = MakeRect(canvas->transform(), "ScrollRect", {0, 0}, {200, 300});
        view->gameObject()->AddComponent<RectMask2D>();
        content = UI::CreateRect("Content", view);
        // Anchored to both top corners, so the width follows the view and sizeDelta.y is the plain
        // height. With the pivot on the top edge, anchoredPosition.y is 0 at the top and grows as
        // the content moves up.
        content->SetAnchors({0, 1}, {1, 1});
        content->pivot({0.5f, 1});
        content->sizeDelta({0, 1000});
        content->anchoredPosition({0, 0});
        content->gameObject()->AddComponent<Image>()->color(Color::clear());  // drags on empty content scroll
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content(content);
        scroll->viewport(view);
        scroll->horizontal(false);
        // With clamping and no inertia, the position after a drag depends only on the finger's
        // path, which lets tests expect exact numbers.
        scroll->movementType(ScrollRect::MovementType::Clamped);
        scroll->inertia(false);
        scroll->onValueChanged.Add([this](Vector2 v) { changes.push_back(v); });
        Step();
    }
    // Plays a whole gesture: press, evenly spaced moves, release, with one frame for each.
    // Emptying the touch list at the end keeps the finished touch out of later frames.
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        touches.Set(1, from, TouchPhase::Began);
        Step();
        for (int i = 1; i <= steps; ++i) {
            // The cast avoids integer division, which would give 0 for each i below steps. The
            // last move lands exactly on the end point.
            touches.Set(1, from + (to - from) * (static_cast<float>(i) / steps), TouchPhase::Moved);
            Step();
        }
        touches.Set(1, to, TouchPhase::Ended);
        Step();
        touches.touches.clear();
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vector2> changes;
};

constexpr Vector2 kCentre{400, 300};

TEST_F(ScrollRectTest, NormalisedPositionMapsTheScrollRangeBothWays) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);  // at the top
    struct Case {
        float normalised;
        float anchoredY;
    };
    // The range is 1000 - 300 = 700 and 1 means the top, so y = (1 - normalised) * 700; for 0.25
    // that is 0.75 * 700 = 525.
    const Case cases[] = {{0.0f, 700.0f}, {0.5f, 350.0f}, {1.0f, 0.0f}, {0.25f, 525.0f}};
    for (const Case& c : cases) {
        scroll->verticalNormalizedPosition(c.normalised);
        EXPECT_NEAR(content->anchoredPosition().y, c.anchoredY, 1e-3f) << c.normalised;
        EXPECT_NEAR(scroll->normalizedPosition().y, c.normalised, 1e-5f);
    }
    // Content no larger than the view: nothing to scroll.
    content->sizeDelta({0, 200});
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    // NaN must not reach the content's position.
    scroll->verticalNormalizedPosition(std::nanf(""));
    EXPECT_TRUE(std::isfinite(content->anchoredPosition().y));
}

TEST_F(ScrollRectTest, DraggingMovesTheContentAlongEnabledAxesOnly) {
    // The drag begins on the first move; the content follows the finger from there (3 of 4 steps).
    Drag(kCentre, kCentre + Vector2{60, 160});
    // Moves land at 40, 80, 120 and 160. The first one only starts the drag, leaving 160 - 40 =
    // 120; the sideways 60 is ignored because horizontal is off.
    EXPECT_NEAR(content->anchoredPosition().y, 120.0f, 1e-3f);
    EXPECT_EQ(content->anchoredPosition().x, 0.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 120.0f / 700.0f, 1e-4f);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 1.0f - 120.0f / 700.0f, 1e-4f);

    // Clamped: dragging past the top stops at the top.
    Drag(kCentre, kCentre + Vector2{0, -400});
    // Unclamped, the content would go from 120 down by 300 to -180.
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
    // With the axes swapped, a purely vertical drag must leave the content where it is.
    scroll->vertical(false);
    scroll->horizontal(true);
    Drag(kCentre, kCentre + Vector2{0, 100});
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
    scroll->movementType(ScrollRect::MovementType::Elastic);
    touches.Set(1, kCentre, TouchPhase::Began);
    Step();
    // This small move starts the drag, so the next one pulls exactly 200 further past the top
    // edge.
    touches.Set(1, kCentre + Vector2{0, -20}, TouchPhase::Moved);
    Step();
    touches.Set(1, kCentre + Vector2{0, -220}, TouchPhase::Moved);
    Step();
    const float stretched = content->anchoredPosition().y;
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -200.0f);  // less than the finger moved
    touches.Set(1, kCentre + Vector2{0, -200}, TouchPhase::Ended);
    Step();
    touches.touches.clear();
    // The spring works over many frames after release, so the test allows it time and accepts a
    // rest within half a unit of the edge.
    StepSeconds(2.0);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAfterAFlick) {
    scroll->inertia(true);
    // Two steps of 60: the first starts the drag, the second moves the content and gives it upward
    // speed.
    Drag(kCentre, kCentre + Vector2{0, 120}, 2);
    const float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0.0f);
    StepSeconds(0.5);
    const float later = content->anchoredPosition().y;
    EXPECT_GT(later, released);
    StepSeconds(5.0);
    // The speed must reach exactly zero, not just become small.
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    EXPECT_LE(content->anchoredPosition().y, 700.0f + 1e-3f);  // still clamped
}

}  // namespace
