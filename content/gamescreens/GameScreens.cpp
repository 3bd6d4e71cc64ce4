/*
 * Builds the game's screens in code and the trigger volumes that mark where tasks begin and end.
 * Registration hands one builder function per template name to the resource system. Each builder
 * gets its root from BuildScreen, fills the safe area or the root with rectangles, images and
 * texts, links the parts the screen component needs, and returns the root object. Sibling order
 * decides what is drawn on top within a screen, so backdrops added late are moved to the front of
 * the child list. Volumes follow a stricter order: created inactive, filled in, then switched on.
 */
#include "content/gamescreens/GameScreens.h"

#include <utility>

#include "content/hud/HudControls.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "engine/transform/RectTransform.h"
#include "engine/transform/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/screens/ScreenFrontEnd.h"
#include "game/screens/ScreenHUD.h"
#include "game/screens/ScreenInitialLoading.h"
#include "game/screens/ScreenLayerTaskComplete.h"
#include "game/screens/ScreenLayerTaskStart.h"
#include "game/screens/TaskCompleteTrigger.h"
#include "game/screens/TaskStartTrigger.h"

namespace content {

namespace {

using engine::RectTransform;
using engine::Vector2;
namespace gs = gamescreens;

// With the anchors on the parent's opposite corners, sizeDelta is the difference from the parent's
// size, so zero means an exact fit that follows every resize. In Place the two anchors coincide,
// and the same property is the absolute size.
void Stretch(RectTransform* rect) {
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->sizeDelta({0.0f, 0.0f});
    rect->anchoredPosition({0.0f, 0.0f});
}

// A rectangle of `size` anchored at `anchor` of its parent, offset by `offset`.
RectTransform* Place(const char* name, engine::Transform* parent, Vector2 size, Vector2 anchor = {0.5f, 0.5f},
                     Vector2 offset = {0.0f, 0.0f}) {
    // The centred pivot makes the offset run from the anchor point to the rectangle's centre. A
    // 40-high caption anchored at the panel's top edge with offset -32 therefore covers 12 to 52
    // units below that edge.
    RectTransform* rt = engine::UI::CreateRect(name, parent);
    rt->SetAnchors(anchor, anchor);
    rt->pivot({0.5f, 0.5f});
    rt->sizeDelta(size);
    rt->anchoredPosition(offset);
    return rt;
}

engine::Image* AddImage(RectTransform* rect, const engine::Color& color, bool raycastTarget) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color(color);
    image->raycastTarget(raycastTarget);
    return image;
}

// Labels never take touches, so a press on a button's label falls through to the face beneath.
// Text wider than its rectangle runs past the sides instead of wrapping, still centred.
engine::Text* AddText(RectTransform* rect, const char* text, int fontSize, const engine::Color& color,
                      engine::FontStyle style = engine::FontStyle::Normal) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->text(text);
    label->fontSize(fontSize);
    label->fontStyle(style);
    label->alignment(engine::TextAnchor::MiddleCenter);
    label->horizontalOverflow(engine::HorizontalWrapMode::Overflow);
    label->color(color);
    label->raycastTarget(false);
    return label;
}

// A filled button with a centred bold label; the caller binds onClick.
engine::Button* AddButton(const char* name, engine::Transform* parent, Vector2 size, Vector2 anchor, Vector2 offset,
                          const char* label, int fontSize) {
    RectTransform* rect = Place(name, parent, size, anchor, offset);
    engine::Image* face = AddImage(rect, gs::kButtonColor, true);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic(face);
    // Made as a child of the face, so the label is drawn over it and moves with it.
    RectTransform* labelRect = engine::UI::CreateRect("Label", rect);
    Stretch(labelRect);
    AddText(labelRect, label, fontSize, gs::kTextColor, engine::FontStyle::Bold);
    return button;
}

// A full-screen panel on a canvas of its own (sorted by the screen's depth),
// hit-testable, with a canvas group for its alpha and a safe-area child the
// content goes into (returned through `safe`).
template <typename T>
T* BuildScreen(const char* name, int depth, bool isLayer, RectTransform*& safe) {
    engine::GameObject* go = engine::UI::CreateObject(name);
    // The cast is unchecked: it relies on UI::CreateObject giving the object a RectTransform.
    Stretch(static_cast<RectTransform*>(go->transform()));
    go->AddComponent<engine::Canvas>()->overrideSorting(true);
    go->AddComponent<engine::GraphicRaycaster>();
    go->AddComponent<engine::CanvasGroup>();
    // T must have the three fields assigned below. They are filled only after AddComponent
    // returns, so code that T runs while being added can't rely on them.
    auto* screen = go->AddComponent<T>();
    // The depth is only recorded on the screen here; this function sets no sorting order on the
    // canvas itself.
    screen->_uguiScreenDepth = depth;
    screen->_isLayer = isLayer;
    safe = engine::UI::CreateRect("SafeArea", go->transform());
    Stretch(safe);
    screen->_screenSafeRect = safe;
    return screen;
}

engine::GameObject* BuildFrontEnd() {
    RectTransform* safe = nullptr;
    auto* screen = BuildScreen<game::ScreenFrontEnd>(kScreenFrontEndTemplate, gs::kFullScreenDepth, false, safe);
    // Title and button sit 0.22 of the height above and below the middle. In a safe area 720 high
    // the centres are at 518.4 and 201.6, leaving a wide gap between them.
    RectTransform* title = Place("Title", safe, {1000.0f, 200.0f}, {0.5f, 0.72f});
    AddText(title, gs::kTitleText, gs::kTitleFontSize, gs::kTitleColor, engine::FontStyle::Bold);
    engine::Button* play =
        AddButton("BtnPlay", safe, gs::kPlayButtonSize, {0.5f, 0.28f}, {0.0f, 0.0f}, gs::kPlayText, gs::kPlayFontSize);
    play->onClick.Add(screen, &game::ScreenFrontEnd::OnBtnPlay);
    return screen->gameObject();
}

engine::GameObject* BuildHUD() {
    RectTransform* safe = nullptr;
    auto* screen = BuildScreen<game::ScreenHUD>(kScreenHUDTemplate, gs::kFullScreenDepth, false, safe);
    // The whole screen takes the finger, not only the safe area.
    RectTransform* container = engine::UI::CreateRect("_controlsContainer", screen->transform());
    Stretch(container);
    MakeTouchControls(container);
    // The screen is given the container, not the control built inside it, so the object
    // MakeTouchControls returns is not kept.
    screen->_controlsContainer = container->gameObject();
    return screen->gameObject();
}

engine::GameObject* BuildInitialLoading() {
    RectTransform* safe = nullptr;
    auto* screen =
        BuildScreen<game::ScreenInitialLoading>(kScreenInitialLoadingTemplate, gs::kInitialLoadingDepth, false, safe);
    // Parented to the root rather than the safe area, so the colour also covers the margins
    // outside it.
    RectTransform* background = engine::UI::CreateRect("Background", screen->transform());
    Stretch(background);
    // The safe area was created first, so without this the background would be drawn over the
    // loading text.
    background->SetAsFirstSibling();
    AddImage(background, gs::kLoadingBackgroundColor, true);
    RectTransform* label = Place("TxtLoading", safe, {800.0f, 120.0f});
    AddText(label, gs::kLoadingText, gs::kLoadingFontSize, gs::kTextColor);
    return screen->gameObject();
}

engine::GameObject* BuildTaskStart() {
    RectTransform* safe = nullptr;
    auto* screen = BuildScreen<game::ScreenLayerTaskStart>(kScreenLayerTaskStartTemplate, gs::kTaskStartDepth, true, safe);
    // BuildScreen has already added the group, so the lookup finds it.
    auto* group = screen->gameObject()->GetComponent<engine::CanvasGroup>();
    // The popup shows during play: touches go through it to the controls.
    group->blocksRaycasts(false);
    group->interactable(false);
    screen->_canvasGroup = group;
    // Upper middle, clear of the body the camera keeps at the centre.
    RectTransform* panel = Place("Panel", safe, gs::kTaskStartPanelSize, {0.5f, 0.74f});
    AddImage(panel, gs::kPanelColor, false);
    // The description lines are placed up from the panel's bottom edge as fractions of its height:
    // at 250 high their centres are at 65 and 27.5. The caption and number hang from the top edge
    // by fixed offsets, so a change of panel height alters the gap between the two pairs.
    const float h = gs::kTaskStartPanelSize.y;
    AddText(Place("Caption", panel, {600.0f, 40.0f}, {0.5f, 1.0f}, {0.0f, -32.0f}), gs::kTaskStartCaption,
            gs::kCaptionFontSize, gs::kCaptionColor, engine::FontStyle::Bold);
    // The number and both description lines are kept by the screen, so these texts are only
    // starting values; the caption is not kept and stays fixed.
    screen->_txtNumber = AddText(Place("TxtNumber", panel, {600.0f, 80.0f}, {0.5f, 1.0f}, {0.0f, -92.0f}), "1",
                                 gs::kTaskNumberFontSize, gs::kTextColor, engine::FontStyle::Bold);
    screen->_txtDescLine1 = AddText(Place("TxtDescLine1", panel, {680.0f, 40.0f}, {0.5f, 0.0f}, {0.0f, h * 0.26f}),
                                    "", gs::kDescFontSize, gs::kTextColor);
    screen->_txtDescLine2 = AddText(Place("TxtDescLine2", panel, {680.0f, 40.0f}, {0.5f, 0.0f}, {0.0f, h * 0.11f}),
                                    "", gs::kDescFontSize, gs::kTextColor);
    return screen->gameObject();
}

engine::GameObject* BuildTaskComplete() {
    RectTransform* safe = nullptr;
    auto* screen = BuildScreen<game::ScreenLayerTaskComplete>(kScreenLayerTaskCompleteTemplate,
                                                              gs::kTaskCompleteDepth, true, safe);
    // Unlike the task-start popup, the group's raycast and interaction settings are left alone,
    // because Continue has to be pressed.
    screen->_canvasGroup = screen->gameObject()->GetComponent<engine::CanvasGroup>();
    RectTransform* dim = engine::UI::CreateRect("Dim", screen->transform());
    Stretch(dim);
    // Placed behind the safe area, so the panel is neither dimmed nor cut off from touches by it.
    dim->SetAsFirstSibling();
    AddImage(dim, gs::kDimColor, true);  // nothing behind the popup takes a touch
    RectTransform* panel = Place("Panel", safe, gs::kTaskCompletePanelSize);
    AddImage(panel, gs::kPanelColor, true);
    screen->_txtNumber = AddText(Place("TxtNumber", panel, {580.0f, 90.0f}, {0.5f, 1.0f}, {0.0f, -70.0f}), "TASK 1",
                                 gs::kTaskNumberFontSize, gs::kTextColor, engine::FontStyle::Bold);
    AddText(Place("Caption", panel, {580.0f, 44.0f}, {0.5f, 1.0f}, {0.0f, -140.0f}), gs::kTaskCompleteCaption,
            gs::kCaptionFontSize, gs::kCaptionColor, engine::FontStyle::Bold);
    // Anchored to the panel's bottom edge: 84 high and centred 80 up, it covers 38 to 122 of the
    // panel's 340, below the caption, which starts at 178.
    engine::Button* cont = AddButton("BtnContinue", panel, gs::kContinueButtonSize, {0.5f, 0.0f}, {0.0f, 80.0f},
                                     gs::kContinueText, gs::kButtonFontSize);
    cont->onClick.Add(screen, &game::ScreenLayerTaskComplete::OnBtnContinue);
    screen->_btnContinue = cont;
    return screen->gameObject();
}

// A trigger box, inactive until its component is set up.
engine::GameObject* BeginVolume(const char* name, engine::Transform* parent, engine::Vector3 pos,
                                engine::Vector3 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    // The caller must switch the object on again once the trigger's fields are set, or the volume
    // stays off.
    go->SetActive(false);
    go->transform()->localPosition(pos);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size(size);
    // As a trigger the box reports what enters it without blocking movement.
    box->isTrigger(true);
    return go;
}

}  // namespace

// Only the functions are handed over, so no screen is built here. This has to run before a screen
// is loaded by its template name.
void RegisterGameScreenTemplates() {
    engine::Resources::RegisterTemplate(kScreenFrontEndTemplate, BuildFrontEnd);
    engine::Resources::RegisterTemplate(kScreenHUDTemplate, BuildHUD);
    engine::Resources::RegisterTemplate(kScreenInitialLoadingTemplate, BuildInitialLoading);
    engine::Resources::RegisterTemplate(kScreenLayerTaskStartTemplate, BuildTaskStart);
    engine::Resources::RegisterTemplate(kScreenLayerTaskCompleteTemplate, BuildTaskComplete);
}

engine::GameObject* MakeTaskStartVolume(engine::Transform* parent, engine::Vector3 pos, engine::Vector3 size,
                                        int number, std::string line1, std::string line2) {
    engine::GameObject* go = BeginVolume("TaskStartVolume", parent, pos, size);
    auto* trigger = go->AddComponent<game::TaskStartTrigger>();
    // The number and lines go in before SetActive(true), so the trigger is never active without
    // them.
    trigger->_taskNumber = number;
    trigger->_descLine1 = std::move(line1);
    trigger->_descLine2 = std::move(line2);
    go->SetActive(true);
    return go;
}

engine::GameObject* MakeTaskCompleteVolume(engine::Transform* parent, engine::Vector3 pos, engine::Vector3 size,
                                           int number) {
    engine::GameObject* go = BeginVolume("TaskCompleteVolume", parent, pos, size);
    // The number is set on its own here; nothing checks that a start volume with the same number
    // exists.
    go->AddComponent<game::TaskCompleteTrigger>()->_taskNumber = number;
    go->SetActive(true);
    return go;
}

}  // namespace content
