// Hit testing: the order across canvases and within one, what takes part
// (raycasters, raycast targets, disabled canvases), clipping by masks, and
// rotated rectangles.
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

// Checks which images a screen point hits and in what order, front first. A test builds canvases
// and images through the fixture's helpers, then reads hit names with AllHits or TopHit, where an
// empty string means that nothing was hit. While the canvas scale is 1, points are offsets from
// kCentre, so canvas coordinates add straight on; the two tests that scale the canvas use absolute
// pixels. The mask tests also read the drawn quads, since clipping has to agree with hitting.
class RaycastTest : public UIFixture {};

// Screen 800 x 600, canvas scale 1: canvas point (0, 0) is screen (400, 300).
constexpr Vector2 kCentre{400, 300};

// Back spans -150..150, BackChild -50..50 and Front 50..150 across, so the four probes reach a
// child over its parent, a later sibling over an earlier one, the back panel alone, and empty
// space 200 up.
TEST_F(RaycastTest, WithinOneCanvasLaterSiblingsAndChildrenAreInFront) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* back = MakeImage(canvas->transform(), "Back", {0, 0}, {300, 300});
    MakeImage(back->transform(), "BackChild", {0, 0}, {100, 100});
    MakeImage(canvas->transform(), "Front", {100, 0}, {100, 100});

    EXPECT_EQ(AllHits(kCentre), (std::vector<std::string>{"BackChild", "Back"}));
    EXPECT_EQ(AllHits(kCentre + Vector2{100, 0}), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_EQ(AllHits(kCentre + Vector2{-120, 0}), (std::vector<std::string>{"Back"}));
    EXPECT_EQ(TopHit(kCentre + Vector2{0, 200}), "");

    // Moving the back panel last in the hierarchy brings it, and its child, to the front.
    back->transform()->SetAsLastSibling();
    EXPECT_EQ(AllHits(kCentre + Vector2{100, 0}), (std::vector<std::string>{"Back", "Front"}));
}

// Creation order is low, high, mid, which alone would give M, H, L. The expected H, M, L can come
// only from the sorting orders 5, 2 and 0.
TEST_F(RaycastTest, AcrossCanvasesTheHigherSortingOrderIsInFront) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 5);
    Canvas* mid = MakeCanvas("Mid", 2);
    MakeImage(low->transform(), "L", {0, 0}, {100, 100});
    MakeImage(high->transform(), "H", {0, 0}, {100, 100});
    MakeImage(mid->transform(), "M", {0, 0}, {100, 100});
    EXPECT_EQ(AllHits(kCentre), (std::vector<std::string>{"H", "M", "L"}));
    // A greater renderOrder is nearer the front, so it runs opposite to the hit list.
    EXPECT_GT(high->renderOrder(), mid->renderOrder());
    EXPECT_GT(mid->renderOrder(), low->renderOrder());

    // Negative orders sort behind 0: M at 2, L at 0, H at -1.
    high->sortingOrder(-1);
    EXPECT_EQ(AllHits(kCentre), (std::vector<std::string>{"M", "L", "H"}));
    // Equal orders: the canvas made later is in front.
    mid->sortingOrder(0);
    high->sortingOrder(0);
    EXPECT_EQ(AllHits(kCentre), (std::vector<std::string>{"M", "H", "L"}));
}

// The nested canvas is given no raycaster here, yet its image is expected among the hits, so the
// root's raycaster has to cover it.
TEST_F(RaycastTest, NestedCanvasesSortInTheirParentUnlessTheyOverride) {
    Canvas* root = MakeCanvas("Root", 0);
    Canvas* other = MakeCanvas("Other", 3);
    MakeImage(other->transform(), "OtherImage", {0, 0}, {100, 100});
    RectTransform* panel = UI::CreateRect("Panel", root->transform());
    auto* nested = panel->gameObject()->AddComponent<Canvas>();
    MakeImage(panel, "Nested", {0, 0}, {100, 100});
    MakeImage(root->transform(), "After", {0, 0}, {50, 50});

    // In the root's order, at its place in the hierarchy.
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), root);
    EXPECT_EQ(AllHits(kCentre), (std::vector<std::string>{"OtherImage", "After", "Nested"}));

    nested->overrideSorting(true);
    // Only the nested canvas moves: its 10 beats Other's 3, while After keeps the root's 0 and
    // stays last.
    nested->sortingOrder(10);
    EXPECT_EQ(AllHits(kCentre), (std::vector<std::string>{"Nested", "OtherImage", "After"}));
}

TEST_F(RaycastTest, OnlyEnabledRaycastTargetsUnderARaycasterAreHit) {
    // With order 9 this canvas would head the lists below if it took part.
    Canvas* plain = MakeCanvas("NoRaycaster", 9, false);
    MakeImage(plain->transform(), "Unhittable", {0, 0}, {100, 100});
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Image* a = MakeImage(canvas->transform(), "A", {0, 0}, {100, 100});
    Image* b = MakeImage(canvas->transform(), "B", {0, 0}, {100, 100});
    EXPECT_EQ(AllHits(kCentre), (std::vector<std::string>{"B", "A"}));

    // B stays off from here on, so each later recovery reads as A alone. A, the raycaster and the
    // canvas are each switched back on before the next switch is tried.
    b->raycastTarget(false);
    EXPECT_EQ(AllHits(kCentre), (std::vector<std::string>{"A"}));
    a->enabled(false);
    EXPECT_EQ(AllHits(kCentre), (std::vector<std::string>{}));
    a->enabled(true);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(AllHits(kCentre), (std::vector<std::string>{}));
    a->gameObject()->SetActive(true);
    canvas->GetComponent<GraphicRaycaster>()->enabled(false);
    EXPECT_EQ(AllHits(kCentre), (std::vector<std::string>{}));
    canvas->GetComponent<GraphicRaycaster>()->enabled(true);
    // A disabled canvas hides (and unhits) everything below it, nested canvases too.
    canvas->enabled(false);
    EXPECT_EQ(AllHits(kCentre), (std::vector<std::string>{}));
    // A depth of -1 marks a graphic with no place in the draw order.
    EXPECT_EQ(a->depth(), -1);
    canvas->enabled(true);
    EXPECT_EQ(AllHits(kCentre), (std::vector<std::string>{"A"}));
}

TEST_F(RaycastTest, DestroyedGraphicsAreNeverReturned) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* a = MakeImage(canvas->transform(), "A", {0, 0}, {100, 100});
    MakeImage(canvas->transform(), "B", {0, 0}, {100, 100});
    // Lays out while A still exists, so the raycast after its destruction starts from a pass that
    // knew A.
    UI::Layout();
    Object::DestroyImmediate(a->gameObject());
    std::vector<RaycastResult> hits;
    UI::Raycast(kCentre, hits);  // no layout in between: the pass notices on its own
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name(), "B");
}

// View covers screen 350..450 by 250..350. Wide runs from 200 to 600 across, so 120 right of
// centre is on the image but outside the mask. Outside sits at 575..625 and would be hit at 600
// without the mask.
TEST_F(RaycastTest, RectMaskClipsHitsToItsRectangle) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* view = MakeRect(canvas->transform(), "View", {0, 0}, {100, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    MakeImage(view, "Wide", {0, 0}, {400, 50});
    MakeImage(view, "Outside", {200, 0}, {50, 50});  // wholly outside: not even drawn

    EXPECT_EQ(TopHit(kCentre + Vector2{40, 0}), "Wide");
    EXPECT_EQ(TopHit(kCentre + Vector2{120, 0}), "");
    EXPECT_EQ(TopHit(kCentre + Vector2{200, 0}), "");
    std::vector<UIQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_TRUE(quads[0].clipped);
    EXPECT_EQ(quads[0].clip, (Rect{350, 250, 100, 100}));
}

// After the quarter turn the bar reaches 10 to each side and 100 up and down. A test against the
// unrotated 200 x 20 rectangle would get both probes the wrong way round.
TEST_F(RaycastTest, RotatedAndScaledRectanglesAreHitInTheirOwnShape) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* bar = MakeImage(canvas->transform(), "Bar", {0, 0}, {200, 20});
    bar->transform()->localEulerAngles(Vector3(0, 0, 90));  // now tall and thin
    EXPECT_EQ(TopHit(kCentre + Vector2{0, 90}), "Bar");
    EXPECT_EQ(TopHit(kCentre + Vector2{90, 0}), "");
    bar->transform()->localEulerAngles(Vector3(0, 0, 0));
    // At half scale the bar reaches 50 from the centre instead of 100.
    bar->transform()->localScale(Vector3(0.5f, 1, 1));
    EXPECT_EQ(TopHit(kCentre + Vector2{45, 0}), "Bar");
    EXPECT_EQ(TopHit(kCentre + Vector2{55, 0}), "");
    // Seen from behind (mirrored): skipped by default.
    bar->transform()->localScale(Vector3(-1, 1, 1));
    EXPECT_EQ(TopHit(kCentre), "");
    canvas->GetComponent<GraphicRaycaster>()->ignoreReversedGraphics(false);
    EXPECT_EQ(TopHit(kCentre), "Bar");
}

// Both ratios, 1600 / 800 and 1200 / 600, give factor 2, whichever side the scaler matches. Corner
// is 100 units square from the screen's bottom-left, so it ends at pixel 200, and 199 and 201
// straddle its edge.
TEST_F(RaycastTest, HitsFollowTheScaleFactor) {
    Screen::SetSize(1600, 1200);
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({800, 600});
    RectTransform* r = MakeRect(canvas->transform(), "Corner", {0, 0}, {100, 100});
    r->gameObject()->AddComponent<Image>();
    r->SetAnchors({0, 0}, {0, 0});
    r->pivot({0, 0});
    EXPECT_EQ(TopHit({199, 199}), "Corner");
    EXPECT_EQ(TopHit({201, 100}), "");
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(r, {199, 199}));
    Vector2 local;
    // Local points are canvas units from the pivot, here the bottom-left corner: pixel (100, 50)
    // over 2 is (50, 25). World units are pixels, so the world point below stays at (100, 50).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, {100, 50}, nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 25, 1e-3f);
    Vector3 world;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(r, {100, 50}, nullptr, world));
    EXPECT_NEAR(world.x, 100, 1e-3f);
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(nullptr, world), (Vector2{100, 50}));
}

// The image spans 600..1200 by 300..900 in pixels, so the masks alone decide each probe: (950,
// 600) is in the inner mask but not the outer, and (850, 700) is above the inner one's top at 640.
TEST_F(RaycastTest, NestedMasksIntersectAndSoftnessScalesWithTheCanvas) {
    Screen::SetSize(1600, 1200);
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->scaleFactor(2.0f);
    RectTransform* outer = MakeRect(canvas->transform(), "Outer", {0, 0}, {100, 100});
    outer->gameObject()->AddComponent<RectMask2D>()->softness({4, 0});
    RectTransform* inner = MakeRect(outer, "Inner", {50, 0}, {100, 40});
    inner->gameObject()->AddComponent<RectMask2D>()->softness({-3, 2});  // negative reads as 0
    MakeImage(inner, "Image", {0, 0}, {300, 300});
    // Outer: screen x 700..900; inner: 800..1000 x 560..640. Their overlap: 800..900.
    EXPECT_EQ(TopHit({850, 600}), "Image");
    EXPECT_EQ(TopHit({950, 600}), "");
    EXPECT_EQ(TopHit({850, 700}), "");
    const std::vector<UIQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].clip, (Rect{800, 560, 100, 80}));
    // The inner {-3, 2} becomes {0, 2}, then doubles with the scale; the outer {4, 0} adds
    // nothing.
    EXPECT_EQ(quads[0].clipSoftness, (Vector2{0, 4}));  // the nearest mask's, in pixels
}

}  // namespace
