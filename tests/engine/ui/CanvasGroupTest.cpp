// Canvas groups: alpha multiplies down the tree into what is drawn,
// interactable and blocksRaycasts combine, ignoreParentGroups cuts the chain.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

class CanvasGroupTest : public UIFixture {
protected:
    // The alpha of the quad drawn for `g` (-1 when it is not drawn).
    static float DrawnAlpha(const Graphic* g) {
        std::vector<UIQuad> quads = Quads();
        const int depth = g->depth();
        if (depth < 0 || static_cast<std::size_t>(depth) >= quads.size()) return -1.0f;
        return quads[static_cast<std::size_t>(depth)].color.a;
    }
};

constexpr Vector2 kCentre{400, 300};

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheTreeUnlessAGroupIgnoresItsParents) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* outer = MakeRect(canvas->transform(), "Outer", {0, 0}, {300, 300});
    auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* inner = MakeRect(outer, "Inner", {0, 0}, {200, 200});
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    Image* image = MakeImage(inner, "Image", {0, 0}, {100, 100});
    image->color(Color{1, 1, 1, 0.8f});

    outerGroup->alpha(0.5f);
    innerGroup->alpha(0.5f);
    EXPECT_NEAR(DrawnAlpha(image), 0.8f * 0.25f, 1e-5f);
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(image->gameObject()), 0.25f, 1e-6f);

    innerGroup->ignoreParentGroups(true);
    EXPECT_NEAR(DrawnAlpha(image), 0.8f * 0.5f, 1e-5f);
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(image->gameObject()), 0.5f, 1e-6f);

    innerGroup->enabled(false);  // a disabled group does nothing
    EXPECT_NEAR(DrawnAlpha(image), 0.8f * 0.5f, 1e-5f);

    innerGroup->enabled(true);
    innerGroup->alpha(-3.0f);  // clamped; a fully transparent group draws nothing
    EXPECT_EQ(innerGroup->alpha(), 0.0f);
    EXPECT_EQ(DrawnAlpha(image), -1.0f);
    innerGroup->alpha(std::nanf(""));
    EXPECT_EQ(innerGroup->alpha(), 0.0f);
}

TEST_F(CanvasGroupTest, NotBlockingRaycastsLetsPointersThroughToWhatIsBehind) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeImage(canvas->transform(), "Behind", {0, 0}, {200, 200});
    RectTransform* popup = MakeRect(canvas->transform(), "Popup", {0, 0}, {200, 200});
    auto* group = popup->gameObject()->AddComponent<CanvasGroup>();
    MakeImage(popup, "PopupImage", {0, 0}, {100, 100});
    EXPECT_EQ(TopHit(kCentre), "PopupImage");

    group->blocksRaycasts(false);
    EXPECT_EQ(AllHits(kCentre), (std::vector<std::string>{"Behind"}));
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(popup->GetChild(0)->gameObject()));

    // Transparent but blocking: still hit.
    group->blocksRaycasts(true);
    group->alpha(0.0f);
    EXPECT_EQ(TopHit(kCentre), "PopupImage");
}

TEST_F(CanvasGroupTest, NonInteractableGroupsDisableTheControlsBelow) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect(canvas->transform(), "Panel", {0, 0}, {300, 300});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Image* image = MakeImage(panel, "Button", {0, 0}, {100, 40});
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Step();

    button->Press();
    EXPECT_EQ(clicks, 1);
    group->interactable(false);
    EXPECT_FALSE(button->IsInteractable());
    button->Press();
    EXPECT_EQ(clicks, 1);
    // Invoking the click event directly asks nothing of the button.
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 2);

    // The tint shows the disabled colour once a frame has seen the change.
    Step();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    StepSeconds(0.2);
    EXPECT_EQ(image->tint(), button->colors().disabledColor);
    EXPECT_EQ(image->color(), Color::white());  // the colour itself is untouched
}

}  // namespace
