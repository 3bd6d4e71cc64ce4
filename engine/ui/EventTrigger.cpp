/*
 * Forwards each handler call to the event slot of the same type, so listeners run in the course of
 * the ExecuteEvents dispatch that reached this component.
 */
#include "engine/object/GameObject.h"
#include "engine/ui/EventTrigger.h"

#include "engine/ui/EventData.h"

namespace engine {

// The slots take a BaseEventData, so the pointer payload is passed as its base; a listener that
// needs the position or button has to cast it back.
void EventTrigger::OnPointerEnter(PointerEventData& e) { trigger(EventTriggerType::PointerEnter).Invoke(e); }
void EventTrigger::OnPointerExit(PointerEventData& e) { trigger(EventTriggerType::PointerExit).Invoke(e); }
void EventTrigger::OnPointerDown(PointerEventData& e) { trigger(EventTriggerType::PointerDown).Invoke(e); }
void EventTrigger::OnPointerUp(PointerEventData& e) { trigger(EventTriggerType::PointerUp).Invoke(e); }
void EventTrigger::OnPointerClick(PointerEventData& e) { trigger(EventTriggerType::PointerClick).Invoke(e); }
void EventTrigger::OnInitializePotentialDrag(PointerEventData& e) {
    trigger(EventTriggerType::InitializePotentialDrag).Invoke(e);
}
void EventTrigger::OnBeginDrag(PointerEventData& e) { trigger(EventTriggerType::BeginDrag).Invoke(e); }
void EventTrigger::OnDrag(PointerEventData& e) { trigger(EventTriggerType::Drag).Invoke(e); }
void EventTrigger::OnEndDrag(PointerEventData& e) { trigger(EventTriggerType::EndDrag).Invoke(e); }
void EventTrigger::OnDrop(PointerEventData& e) { trigger(EventTriggerType::Drop).Invoke(e); }
void EventTrigger::OnScroll(PointerEventData& e) { trigger(EventTriggerType::Scroll).Invoke(e); }
// The payload here need not be a pointer event: EventSystem passes its own plain BaseEventData
// when a selection is made without one, so a listener must check a cast to PointerEventData.
void EventTrigger::OnSelect(BaseEventData& e) { trigger(EventTriggerType::Select).Invoke(e); }
void EventTrigger::OnDeselect(BaseEventData& e) { trigger(EventTriggerType::Deselect).Invoke(e); }
void EventTrigger::OnSubmit(BaseEventData& e) { trigger(EventTriggerType::Submit).Invoke(e); }

}  // namespace engine
