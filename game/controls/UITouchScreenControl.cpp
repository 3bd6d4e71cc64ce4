/*
 * Turns pointer events into a start point and a current point in local space, from which the drag
 * and its angle are derived on demand. A press or a drag counts only if its position converts; a
 * release needs no position. Changes of the touching flag go through one setter, which calls the
 * subclass hook only when the value differs.
 */
#include "game/controls/UITouchScreenControl.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"
#include "game/controls/ControlsUISpace.h"

namespace game {

float UITouchScreenControl::_pDragAngle() const {
    const engine::Vector2 d = _pDragDelta();
    // With x passed first the angle is measured from up: a drag of (1, 0) gives atan2(1, 0), about
    // 90 degrees.
    return std::atan2(d.x, d.y) * 57.29578f;
}

bool UITouchScreenControl::ToLocal(const engine::BaseEventData& e, engine::Vector2& local) const {
    const auto* pointer = dynamic_cast<const engine::PointerEventData*>(&e);
    if (!pointer) return false;
    const engine::Vector2 p = pointer->position();
    return ControlsUISpace::ScreenToLocalUISpace(transform(), engine::Vector3{p.x, p.y, 0.0f}, local);
}

// A switched-off control ignores the pointer: it would otherwise start a
// touch that no disable is left to end.
void UITouchScreenControl::OnPointerDown(engine::BaseEventData& e) {
    if (!isActiveAndEnabled()) return;
    engine::Vector2 local;
    if (!ToLocal(e, local)) return;
    _localTouchStartPos = local;
    _localTouchPos = local;
    hasInteracted_ = true;
    // Comes last, so the hook already sees the new start point and the interaction flag.
    _pIsTouching(true);
}

void UITouchScreenControl::OnPointerDrag(engine::BaseEventData& e) {
    if (!isActiveAndEnabled()) return;
    engine::Vector2 local;
    if (ToLocal(e, local)) _localTouchPos = local;
}

void UITouchScreenControl::OnPointerUp(engine::BaseEventData& e) {
    if (!isActiveAndEnabled()) return;
    _pIsTouching(false);
}

void UITouchScreenControl::_pIsTouching(bool value) {
    if (isTouching_ == value) return;
    isTouching_ = value;
    OnIsTouchingChanged();
}

void UITouchScreenControl::OnEnable() { hasInteracted_ = false; }

void UITouchScreenControl::OnDisable() {
    hasInteracted_ = false;
    _pIsTouching(false);
}

}  // namespace game
