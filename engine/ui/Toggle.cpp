/*
 * Clicks and submits both end in Set, which ignores an unchanged value, stores a new one, updates
 * the checkmark and only then raises the event; enabling the control or assigning a graphic
 * matches the checkmark to the stored state at once.
 */
#include "engine/object/GameObject.h"
#include "engine/ui/Toggle.h"

#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::graphic(Graphic* g) {
    graphic_ = g;
    ShowCheckmark(true);
}

void Toggle::Set(bool v, bool notify) {
    if (v == isOn_) return;
    isOn_ = v;
    // Fades over 0.1 while active and enabled; otherwise the alpha changes without a fade.
    ShowCheckmark(!isActiveAndEnabled());
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowCheckmark(bool instant) {
    if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark(true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button() != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    isOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    isOn(!isOn_);
}

}  // namespace engine
