// Buttons and toggles: clicks through pointer input, interactable, and the
// colour-tint transition through pointer states over unscaled time.
#include <gtest/gtest.h>

#include "engine/loop/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;
using ui_test::TouchPhase;
using ui_test::UIFixture;

namespace {

// Exercises buttons and toggles through simulated touches and checks their clicks, selection, tint
// and change events. The fixture supplies an event system and a canvas, and each test adds its own
// widgets in the middle of the screen, where taps land. State changes are read after a frame has
// run, and tints after enough time for their fade. One test changes the global time scale and sets
// it back at its end. The last test clones a registered UI template and checks that the copy can
// be hit.
class SelectableTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        es = MakeEventSystem();
        canvas = MakeCanvas("Canvas");
    }
    // Press and release go in separate frames at the same point, so the event system sees a press
    // first and then a click on release.
    void Tap(Vector2 p) {
        touches.Set(1, p, TouchPhase::Began);
        Step();
        touches.Set(1, p, TouchPhase::Ended);
        Step();
        touches.touches.clear();
    }
    EventSystem* es = nullptr;
    Canvas* canvas = nullptr;
};

constexpr Vector2 kCentre{400, 300};

TEST_F(SelectableTest, ButtonClicksOnlyWhileInteractable) {
    Image* img = MakeImage(canvas->transform(), "Play", {0, 0}, {160, 60});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(es->currentSelectedGameObject(), button->gameObject());  // pressing selects it
    button->interactable(false);
    // Selection is dropped at once, with no frame stepped in between.
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    // Made interactable again first, so the disabled component alone has to block the next tap.
    button->interactable(true);
    button->enabled(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SelectableTest, ColourTintFollowsThePointerStatesAndFadesInUnscaledTime) {
    Image* img = MakeImage(canvas->transform(), "Button", {0, 0}, {160, 60});
    // A colour other than white keeps the image's own colour distinguishable from the tint.
    img->color(Color{1, 0.5f, 0.5f, 1});
    auto* button = img->gameObject()->AddComponent<Button>();
    ColorBlock colors;
    colors.normalColor = Color::white();
    colors.pressedColor = Color{0.5f, 0.5f, 0.5f, 1};
    colors.selectedColor = Color{0.8f, 0.8f, 0.8f, 1};
    colors.fadeDuration = 0.1f;
    button->colors(colors);
    Time::timeScale(0.0f);  // paused game: the UI still fades
    EXPECT_EQ(img->tint(), Color::white());

    touches.Set(1, kCentre, TouchPhase::Began);
    Step();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    // The finger stays down without moving, which holds the pressed state while the fade runs.
    touches.Set(1, kCentre, TouchPhase::Stationary);
    StepSeconds(0.05);
    const Color half = img->tint();
    // Part of the 0.1 second fade from 1 to 0.5 has run, so the test asks only for a value
    // strictly between the two.
    EXPECT_GT(half.r, 0.5f);
    EXPECT_LT(half.r, 1.0f);
    StepSeconds(0.1);
    // The fade must land exactly on its target, while the image's own colour stays untouched.
    EXPECT_EQ(img->tint(), colors.pressedColor);
    EXPECT_EQ(img->color(), (Color{1, 0.5f, 0.5f, 1}));

    // Quads carry colour x tint.
    std::vector<UIQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    // Multiplied per channel: 1 * 0.5 = 0.5 for red, 0.5 * 0.5 = 0.25 for green and blue, and 1 *
    // 1 for alpha.
    EXPECT_EQ(quads[0].color, (Color{0.5f, 0.25f, 0.25f, 1}));

    touches.Set(1, kCentre, TouchPhase::Ended);
    Step();
    touches.touches.clear();
    StepSeconds(0.2);
    // The press also selected the button, so release leads to the selected tint and not back to
    // normal.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
    EXPECT_EQ(img->tint(), colors.selectedColor);

    // Pressing elsewhere drops the selection.
    Tap(Vector2{10, 10});
    StepSeconds(0.2);
    // The button spans x 320 to 480 and y 270 to 330, so a tap at (10, 10) misses it.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
    EXPECT_EQ(img->tint(), Color::white());
    // The time scale is global, so later tests would otherwise run paused.
    Time::timeScale(1.0f);
}

TEST_F(SelectableTest, ToggleFlipsOnClickAndNotifies) {
    Image* box = MakeImage(canvas->transform(), "Toggle", {0, 0}, {40, 40});
    Image* check = MakeImage(box->transform(), "Check", {0, 0}, {30, 30});
    // The check mark covers the tapped centre of the box, so it must not take the pointer hit
    // itself.
    check->raycastTarget(false);
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->graphic(check);
    std::vector<bool> seen;
    toggle->onValueChanged.Add([&](bool v) { seen.push_back(v); });
    EXPECT_FALSE(toggle->isOn());
    // The mark is hidden through its tint alpha: 0 while off, 1 once the fade after switching on
    // is done.
    EXPECT_EQ(check->tint().a, 0.0f);

    Tap(kCentre);
    EXPECT_TRUE(toggle->isOn());
    StepSeconds(0.2);
    EXPECT_EQ(check->tint().a, 1.0f);
    Tap(kCentre);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    // The silent setter turns the toggle on without an event, so the next line sets a value it
    // already has and the count stays at 2.
    toggle->SetIsOnWithoutNotify(true);
    toggle->isOn(true);  // unchanged: no event
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SelectableTest, TemplatesBuiltFromUIObjectsInstantiateWithRectTransforms) {
    // The builder runs for the template and gives the child no graphic, so the root's image is
    // what a pointer can hit.
    Resources::RegisterTemplate("UIButtonTemplate", [] {
        GameObject* root = UI::CreateObject("UIButtonTemplate");
        root->AddComponent<Image>();
        root->AddComponent<Button>();
        UI::CreateObject("Label", root->transform());
        return root;
    });
    GameObject* clone = Instantiate(Resources::Load<GameObject>("UIButtonTemplate"), canvas->transform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "UIButtonTemplate (Clone)");
    // The cast proves that the clone's transform is still a RectTransform and not a plain one; the
    // child is checked the same way.
    EXPECT_NE(dynamic_cast<RectTransform*>(clone->transform()), nullptr);
    EXPECT_NE(dynamic_cast<RectTransform*>(clone->transform()->Find("Label")), nullptr);
    EXPECT_EQ(TopHit(kCentre), "UIButtonTemplate (Clone)");
}

}  // namespace
