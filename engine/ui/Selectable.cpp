/*
 * Turns pointer, selection and interactability changes into one visual state and tints a graphic
 * to match. The event handlers only set flags. currentSelectionState() then ranks those flags into
 * a single state, and DoStateTransition() fades the target graphic to that state's colour. Changes
 * made while the control is inactive start no fade, because
 * EvaluateAndTransitionToSelectionState() returns early; OnEnable therefore applies the current
 * state at once. OnUpdate polls for interactability changes that come from canvas groups rather
 * than from this object's own setter.
 */
#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::interactable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    if (!v) {
        EventSystem* es = EventSystem::current();
        // Selection is cleared only if this object holds it, so another control's selection
        // survives. The alreadySelecting() test keeps a selection change from being started inside
        // another one.
        if (es && es->currentSelectedGameObject() == gameObject() && !es->alreadySelecting())
            es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransitionToSelectionState();
}

void Selectable::transition(Transition t) {
    transition_ = t;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::colors(const ColorBlock& c) {
    colors_ = c;
    EvaluateAndTransitionToSelectionState();
}

Graphic* Selectable::targetGraphic() const {
    // The component search runs at most once. A miss is remembered too, so a control without a
    // graphic does not search again at each transition.
    if (!targetLookedUp_ && !targetGraphic_) {
        targetLookedUp_ = true;
        targetGraphic_ = GetComponent<Graphic>();
    }
    return targetGraphic_.get();
}

void Selectable::targetGraphic(Graphic* g) {
    targetGraphic_ = g;
    targetLookedUp_ = true;
    // Applied instantly so that the new graphic takes the present state's tint without a visible
    // fade.
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), true);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectiveInteractable(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of the tests is the priority. A selected control under the pointer shows Selected,
    // not Highlighted, and a disabled one shows Disabled whatever the other flags say.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    if (es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject());
}

void Selectable::Awake() { lastInteractable_ = IsInteractable(); }

void Selectable::OnEnable() {
    EventSystem* es = EventSystem::current();
    // Selection may have moved while this control was off, so the flag is read afresh from the
    // event system.
    hasSelection_ = es && es->currentSelectedGameObject() == gameObject();
    pointerDown_ = false;
    lastInteractable_ = IsInteractable();
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    // Calls DoStateTransition directly, since the evaluating helper does nothing once the control
    // is inactive and the old tint would remain.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::OnUpdate() {
    // Canvas groups above can switch interaction off at any time.
    const bool now = IsInteractable();
    // Comparing with the last seen value starts the fade once per change; restarting it every
    // frame would keep it from progressing normally.
    if (now != lastInteractable_) {
        lastInteractable_ = now;
        EvaluateAndTransitionToSelectionState();
    }
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    shown_ = state;
    if (transition_ != Transition::ColorTint) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    Color c = colors_.normalColor;
    switch (state) {
        case SelectionState::Normal: c = colors_.normalColor; break;
        case SelectionState::Highlighted: c = colors_.highlightedColor; break;
        case SelectionState::Pressed: c = colors_.pressedColor; break;
        case SelectionState::Selected: c = colors_.selectedColor; break;
        case SelectionState::Disabled: c = colors_.disabledColor; break;
    }
    // A duration of zero makes the instant case an immediate colour change.
    g->CrossFadeColor(c * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button() != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) {
        EventSystem* es = EventSystem::current();
        if (es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject(), &e);
    }
    pointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button() != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

}  // namespace engine
