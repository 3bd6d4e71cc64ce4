#include "content/hud/HudControls.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/controls/UIAnalogueStick.h"
#include "game/controls/UIKestrixControl.h"
#include "game/controls/UILaunchArrow.h"

namespace content {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// A fixed-size rectangle centred on its parent's centre, pivot as given.
RectTransform* MakeRect(const char* name, engine::Transform* parent, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    RectTransform* rt = engine::UI::CreateRect(name, parent);
    rt->SetAnchors(Vector2{0.5f, 0.5f}, Vector2{0.5f, 0.5f});
    rt->pivot(pivot);
    rt->sizeDelta(size);
    rt->anchoredPosition(Vector2::zero());
    return rt;
}

engine::Image* AddImage(RectTransform* rt, const engine::Color& color) {
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    img->color(color);
    img->raycastTarget(false);  // only the control itself takes the finger
    return img;
}

}  // namespace

GameObject* MakeTouchControls(engine::Transform* parent, const TouchControlsTuning& tuning) {
    // The control fills its parent and catches every press on it.
    RectTransform* area = engine::UI::CreateRect("TouchControl", parent);
    area->SetAnchors(Vector2{0.0f, 0.0f}, Vector2{1.0f, 1.0f});
    area->pivot(Vector2{0.5f, 0.5f});
    area->sizeDelta(Vector2::zero());
    area->anchoredPosition(Vector2::zero());
    GameObject* go = area->gameObject();
    // Built switched off, so the control wakes with its links already set.
    go->SetActive(false);
    go->AddComponent<engine::Image>()->color(hud::kTouchAreaColor);

    // Stick: background on its own object, the wall indicator and then the knob drawn over it.
    RectTransform* stickRect = MakeRect("AnalogueStick", area, Vector2{tuning.stickDiameter, tuning.stickDiameter});
    auto* stick = stickRect->gameObject()->AddComponent<game::UIAnalogueStick>();
    stick->_imgBackground = AddImage(stickRect, hud::kStickBackgroundColor);
    RectTransform* indicatorRect = MakeRect("WallIndicator", stickRect, hud::kWallIndicatorSize, Vector2{0.0f, 0.5f});
    engine::Image* indicator = AddImage(indicatorRect, hud::kWallIndicatorColor);
    RectTransform* knobRect = MakeRect("Knob", stickRect, Vector2{hud::kKnobDiameter, hud::kKnobDiameter});
    stick->_transKnob = knobRect;
    stick->_imgKnob = AddImage(knobRect, hud::kKnobColor);

    // Arrow: grows from the free shoulder along its local +y, the label past the full-length tip.
    RectTransform* arrowRoot = MakeRect("LaunchArrow", area, Vector2::zero());
    auto* arrow = arrowRoot->gameObject()->AddComponent<game::UILaunchArrow>();
    RectTransform* arrowImgRect = MakeRect("Arrow", arrowRoot, hud::kArrowSize, Vector2{0.5f, 0.0f});
    arrow->_imgArrow = AddImage(arrowImgRect, hud::kArrowColor);
    RectTransform* labelRect = MakeRect("Label", arrowRoot, Vector2{200.0f, 44.0f});
    labelRect->anchoredPosition(Vector2{0.0f, hud::kArrowSize.y + hud::kArrowLabelGap});
    auto* label = labelRect->gameObject()->AddComponent<engine::Text>();
    label->text(hud::kArrowLabelText);
    label->fontSize(hud::kArrowLabelFontSize);
    label->fontStyle(engine::FontStyle::Bold);
    label->alignment(engine::TextAnchor::MiddleCenter);
    label->color(hud::kArrowLabelColor);
    label->raycastTarget(false);
    arrow->_txtJump = label;

    auto* control = go->AddComponent<game::UIKestrixControl>();
    control->_playerSpeed = tuning.playerSpeed;
    control->_playerSpeedAccel = tuning.playerSpeedAccel;
    control->_playerRotationSpeed = tuning.playerRotationSpeed;
    control->_slingshotVel = tuning.slingshotVel;
    control->_dragStickAroundScreen = tuning.dragStickAroundScreen;
    control->_analogueStick = stick;
    control->_slingshotArrow = arrow;
    control->_analogueStickWallIndicator = indicator;

    // The pointer events reach the control through the scene's binding.
    auto* trigger = go->AddComponent<engine::EventTrigger>();
    engine::Ref<game::UIKestrixControl> target = control;
    trigger->AddListener(engine::EventTriggerType::PointerDown, [target](engine::BaseEventData& e) {
        if (target) target->OnPointerDown(e);
    });
    trigger->AddListener(engine::EventTriggerType::Drag, [target](engine::BaseEventData& e) {
        if (target) target->OnPointerDrag(e);
    });
    trigger->AddListener(engine::EventTriggerType::PointerUp, [target](engine::BaseEventData& e) {
        if (target) target->OnPointerUp(e);
    });
    go->SetActive(true);
    return go;
}

}  // namespace content
