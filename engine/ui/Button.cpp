#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"

#include "engine/ui/EventData.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button() != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace engine
