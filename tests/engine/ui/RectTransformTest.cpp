// Rect transforms: anchors, pivot, offsets, edge insets, corners, and the
// layout of anchored rectangles under a root canvas and its scaler.
#include <gtest/gtest.h>

#include <array>

#include "tests/engine/ui/UITestSupport.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

// Checks how anchors, pivot, size delta and anchored position turn into a rectangle and a place in
// the parent, and how a root canvas adds the screen scale on top. ExpectRect compares a rectangle
// in the element's own space, with the pivot at (0, 0), to within a thousandth. The tests without
// a canvas read results straight after a write; those with a scaler run UI::Layout or Step first,
// so that the new factor reaches the canvas. Corner arrays run bottom-left, top-left, top-right,
// bottom-right.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

class RectTransformTest : public UIFixture {};

// The rect transform is the object's first component, is what transform() returns, and is also
// found through its base type. It starts at 100 x 100 with a centred pivot, hence the corner at
// (-50, -50).
TEST_F(RectTransformTest, UIObjectsCarryARectTransformFromTheStart) {
    GameObject* go = UI::CreateObject("Panel");
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(go->components().front().get(), rt);
    EXPECT_EQ(go->GetComponent<Transform>(), rt);
    ExpectRect(rt->rect(), -50, -50, 100, 100);
}

// Per axis, the size is the anchor span times the parent's size plus the size delta, and the rect
// starts at -pivot times that size. The local position is the anchored position plus a reference
// point, found between the anchors at the pivot's fraction. Inset case: 400 - 20 = 380 wide,
// starting at -190. Top bar: anchor y 1 is the parent's top at 100, and a height of 60 under pivot
// 1 starts at -60.
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveRectAndLocalPosition) {
    RectTransform* parent = UI::CreateRect("Parent");
    parent->sizeDelta({400, 200});  // rect (-200,-100, 400, 200)
    RectTransform* child = UI::CreateRect("Child", parent);

    struct Case {
        // The first five values are inputs; localXY and the four floats after it are the expected
        // local position and rect.
        Vector2 amin, amax, pivot, size, pos;
        Vector2 localXY;
        float rx, ry, rw, rh;
    };
    const Case cases[] = {
        // Centred anchors: the size delta is the size; position is from the parent's centre.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {10, 20}, -50, -25, 100, 50},
        // Bottom-left anchor, bottom-left pivot.
        {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {-190, -80}, 0, 0, 100, 50},
        // Stretched over the parent with a 10-unit inset all round.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {0, 0}, -190, -90, 380, 180},
        // Top-right anchor, top-right pivot.
        {{1, 1}, {1, 1}, {1, 1}, {30, 40}, {-5, -5}, {195, 95}, -30, -40, 30, 40},
        // Stretched horizontally along the top, pivot at the top.
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {0, 100}, -200, -60, 400, 60},
    };
    // One child serves the whole table. Each case writes all the inputs, so nothing carries over
    // from the case before.
    for (const Case& c : cases) {
        child->SetAnchors(c.amin, c.amax);
        child->pivot(c.pivot);
        child->sizeDelta(c.size);
        child->anchoredPosition(c.pos);
        EXPECT_NEAR(child->localPosition().x, c.localXY.x, 1e-3f);
        EXPECT_NEAR(child->localPosition().y, c.localXY.y, 1e-3f);
        ExpectRect(child->rect(), c.rx, c.ry, c.rw, c.rh);
    }
}

// offsetMin is the lower-left corner measured from the lower anchor, offsetMax the upper-right
// corner from the upper one, so negative values in offsetMax pull inwards. That leaves 400 - 10 -
// 30 = 360 by 200 - 20 - 40 = 140.
TEST_F(RectTransformTest, OffsetsMoveCornersRelativeToAnchors) {
    RectTransform* parent = UI::CreateRect("Parent");
    parent->sizeDelta({400, 200});
    RectTransform* child = UI::CreateRect("Child", parent);
    child->SetAnchors({0, 0}, {1, 1});
    child->offsetMin({10, 20});
    child->offsetMax({-30, -40});
    // Read back after both writes: moving one corner must leave the other alone.
    EXPECT_EQ(child->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(child->offsetMax(), (Vector2{-30, -40}));
    ExpectRect(child->rect(), -180, -70, 360, 140);
    // The rectangle's corners in the parent: 10 from the left, 20 from the bottom...
    std::array<Vector3, 4> c;
    // The parent sits unrotated at the origin, so world corners are positions in its rect of
    // -200..200 by -100..100. The top right is (200 - 30, 100 - 40) = (170, 60).
    child->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, -190, 1e-3f);
    EXPECT_NEAR(c[0].y, -80, 1e-3f);
    EXPECT_NEAR(c[2].x, 170, 1e-3f);
    EXPECT_NEAR(c[2].y, 60, 1e-3f);
}

TEST_F(RectTransformTest, InsetFromParentEdgeAndSizeWithCurrentAnchors) {
    RectTransform* parent = UI::CreateRect("Parent");
    parent->sizeDelta({300, 500});
    // With its pivot in the corner the parent spans 0..300 by 0..500, so insets can be read
    // directly off world coordinates.
    parent->pivot({0, 0});
    RectTransform* item = UI::CreateRect("Item", parent);
    item->SetAnchors({0, 1}, {1, 1});
    item->pivot({0.5f, 1});
    // Insets the item by 5 at left and right. The y anchors coincide and both y offsets are 0, so
    // it has no height until the call below gives it one.
    item->offsetMin({5, 0});
    item->offsetMax({-5, 0});
    // 15 below the top edge, 100 high, as a pooled list places its third element.
    item->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15 + 110 * 2, 100);
    std::array<Vector3, 4> c;
    item->GetWorldCorners(c);
    // The inset is 15 + 220 = 235, which puts the top at 265 and the bottom at 165. The sides must
    // keep their insets of 5, since a top inset concerns the vertical axis only.
    EXPECT_NEAR(c[1].y, 500 - 235, 1e-3f);  // top
    EXPECT_NEAR(c[0].y, 500 - 335, 1e-3f);  // bottom
    EXPECT_NEAR(c[0].x, 5, 1e-3f);
    EXPECT_NEAR(c[3].x, 295, 1e-3f);

    item->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120);
    EXPECT_NEAR(item->rect().width, 120, 1e-3f);
    // The item still stretches over the 300-unit parent, so a width of 120 is held as 120 - 300 =
    // -180.
    EXPECT_NEAR(item->sizeDelta().x, -180, 1e-3f);

    item->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 7, 40);
    item->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 7, 1e-3f);
    EXPECT_NEAR(c[3].x, 47, 1e-3f);
}

TEST_F(RectTransformTest, ParentResizeRelaysTheWholeSubtreeAtOnce) {
    RectTransform* root = UI::CreateRect("Root");
    root->sizeDelta({200, 200});
    RectTransform* fill = UI::CreateRect("Fill", root);
    fill->SetAnchors({0, 0}, {1, 1});
    fill->sizeDelta({0, 0});
    RectTransform* corner = UI::CreateRect("Corner", fill);
    corner->SetAnchors({1, 1}, {1, 1});
    corner->sizeDelta({20, 20});
    corner->anchoredPosition({-10, -10});

    // No layout or frame runs between this write and the reads, so the resize has to reach the
    // grandchild by itself. Fill takes the full 600 x 400, and Corner sits 10 inside its top-right
    // corner at (300, 200).
    root->sizeDelta({600, 400});
    ExpectRect(fill->rect(), -300, -200, 600, 400);
    EXPECT_NEAR(corner->position().x, 290, 1e-3f);
    EXPECT_NEAR(corner->position().y, 190, 1e-3f);
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-10, -10}));
}

TEST_F(RectTransformTest, WritingTheLocalPositionMovesTheAnchoredPosition) {
    RectTransform* parent = UI::CreateRect("Parent");
    parent->sizeDelta({400, 200});
    RectTransform* child = UI::CreateRect("Child", parent);
    child->SetAnchors({0, 0}, {0, 0});
    // The anchor is the parent's bottom-left, (-200, -100), so the anchored position becomes (-150
    // + 200, -60 + 100) = (50, 40). The z value has no anchor and passes through.
    child->localPosition(Vector3(-150, -60, 7));
    EXPECT_EQ(child->anchoredPosition(), (Vector2{50, 40}));
    EXPECT_NEAR(child->anchoredPosition3D().z, 7, 1e-6f);
    // Rotation and scale do not move it.
    child->localEulerAngles(Vector3(0, 0, 30));
    child->localScale(Vector3(2, 2, 1));
    EXPECT_EQ(child->anchoredPosition(), (Vector2{50, 40}));
}

TEST_F(RectTransformTest, ReparentingKeepsAnchoredValuesOrWorldPositionAsAsked) {
    RectTransform* a = UI::CreateRect("A");
    a->sizeDelta({100, 100});
    RectTransform* b = UI::CreateRect("B");
    b->sizeDelta({400, 400});
    // Far from A, so keeping the world position and keeping the anchored position give clearly
    // different results.
    b->localPosition(Vector3(1000, 0, 0));
    RectTransform* child = UI::CreateRect("Child", a);
    child->SetAnchors({0, 0}, {0, 0});
    child->anchoredPosition({10, 10});

    child->SetParent(b, false);  // local values kept: same anchored position in the new parent
    EXPECT_EQ(child->anchoredPosition(), (Vector2{10, 10}));
    // B's left edge is at 1000 - 200 = 800, and the child sits 10 from it, at 810.
    EXPECT_NEAR(child->position().x, 1000 - 200 + 10, 1e-3f);

    const Vector3 world = child->position();
    child->SetParent(a, true);  // world position kept
    EXPECT_NEAR((child->position() - world).magnitude(), 0.0f, 1e-3f);
    // A's left edge is at -50, so staying at world x 810 takes an anchored x of 860, well outside
    // A.
    EXPECT_NEAR(child->anchoredPosition().x, world.x - (-50), 1e-3f);
}

// ---- under a canvas and its scaler ----

TEST_F(RectTransformTest, RootCanvasFillsTheScreenDividedByItsScale) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({400, 300});

    struct Case {
        Vector2 screen;
        float match;
        CanvasScaler::ScreenMatchMode mode;
        float factor;
    };
    // The ratios are screen over reference. At 800 x 300 they are 2 for width and 1 for height:
    // the match value picks one, Expand takes the smaller and Shrink the larger. At 1600 x 300
    // they are 4 and 1, and a match of 0.5 gives their geometric mean, 2, not the average, 2.5.
    const Case cases[] = {
        {{800, 600}, 0.0f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 2.0f},
        {{800, 300}, 0.0f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 2.0f},  // width
        {{800, 300}, 1.0f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f},  // height
        {{1600, 300}, 0.5f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 2.0f},  // sqrt(4 * 1)
        {{800, 300}, 0.0f, CanvasScaler::ScreenMatchMode::Expand, 1.0f},
        {{800, 300}, 0.0f, CanvasScaler::ScreenMatchMode::Shrink, 2.0f},
    };
    for (const Case& c : cases) {
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        scaler->matchWidthOrHeight(c.match);
        scaler->screenMatchMode(c.mode);
        UI::Layout();
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
        RectTransform* rt = canvas->rectTransform();
        // The root's rect is the screen in canvas units about its centre: 800 x 300 at factor 2 is
        // 400 x 150, starting at (-200, -75).
        ExpectRect(rt->rect(), -c.screen.x / c.factor / 2, -c.screen.y / c.factor / 2, c.screen.x / c.factor,
                   c.screen.y / c.factor);
        // Overlay canvases: world units are screen pixels.
        std::array<Vector3, 4> corners;
        rt->GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, 0, 1e-2f);
        EXPECT_NEAR(corners[2].x, c.screen.x, 1e-2f);
        EXPECT_NEAR(corners[2].y, c.screen.y, 1e-2f);
    }
}

TEST_F(RectTransformTest, AnchoredElementsLandOnScreenUnderTheScaler) {
    Screen::SetSize(1600, 900);
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({800, 450});  // factor 2
    // A 100 x 40 button 20 units in from the top-right corner.
    RectTransform* button = UI::CreateRect("Button", canvas->transform());
    button->SetAnchors({1, 1}, {1, 1});
    button->pivot({1, 1});
    button->sizeDelta({100, 40});
    button->anchoredPosition({-20, -20});
    // A bar stretched along the bottom, 10 units high.
    RectTransform* bar = UI::CreateRect("Bar", canvas->transform());
    bar->SetAnchors({0, 0}, {1, 0});
    bar->pivot({0.5f, 0});
    bar->sizeDelta({0, 10});
    Step();

    std::array<Vector3, 4> c;
    button->GetWorldCorners(c);
    // Units double into pixels. The gap of 20 is 40 pixels; the button's far corner is 20 + 100 =
    // 120 units, or 240 pixels, from the right and 20 + 40 = 60 units, or 120 pixels, from the
    // top.
    EXPECT_NEAR(c[2].x, 1600 - 40, 1e-2f);
    EXPECT_NEAR(c[2].y, 900 - 40, 1e-2f);
    EXPECT_NEAR(c[0].x, 1600 - 240, 1e-2f);
    EXPECT_NEAR(c[0].y, 900 - 120, 1e-2f);
    bar->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 0, 1e-2f);
    EXPECT_NEAR(c[3].x, 1600, 1e-2f);
    EXPECT_NEAR(c[1].y, 20, 1e-2f);

    // The screen changes size: the next frame re-lays everything.
    Screen::SetSize(800, 900);  // match width: factor 1
    Step();
    // The width ratio falls to 1 while the height ratio stays 2, so the gap shrinks to 20 pixels
    // on both axes although only the width changed.
    button->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x, 800 - 20, 1e-2f);
    EXPECT_NEAR(c[2].y, 900 - 20, 1e-2f);
}

TEST_F(RectTransformTest, ScalerKeepsTheLastGoodFactorForAZeroScreen) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({400, 300});
    UI::Layout();
    // The checks below need a good factor to fall back on, here 800 / 400 = 2.
    ASSERT_NEAR(canvas->scaleFactor(), 2.0f, 1e-5f);
    // A minimised window reports no size: log2(0) would make the factor 0 and every size NaN.
    EXPECT_NEAR(scaler->ComputeScaleFactor({0, 0}), 2.0f, 1e-5f);
    // A zero height matters even when only the width is matched: in a log2 blend, a weight of 0
    // times log2(0) is NaN.
    EXPECT_NEAR(scaler->ComputeScaleFactor({800, 0}), 2.0f, 1e-5f);
    // A bad reference size is refused like a bad screen: 800 / 0 is infinite, and the negative
    // width below has no logarithm.
    scaler->referenceResolution({0, 300});
    UI::Layout();
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-5f);
    scaler->referenceResolution({-400, 300});
    UI::Layout();
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-5f);
    const Rect r = canvas->rectTransform()->rect();
    // The rect is the screen divided by the factor, so a bad factor would surface here; 800 / 2 =
    // 400 shows the kept one in use.
    EXPECT_TRUE(std::isfinite(r.width) && std::isfinite(r.height));
    EXPECT_NEAR(r.width, 400.0f, 1e-3f);
}

}  // namespace
