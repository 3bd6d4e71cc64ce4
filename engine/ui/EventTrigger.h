/*
 * Maps event types to lists of callbacks held in one array indexed by EventTriggerType. Listeners
 * are added through trigger or AddListener, and the interface overrides invoke the matching slot
 * when an event is delivered.
 */
#pragma once
// Per-event callbacks on one object, for scene content that binds handlers
// (a control's pointer down, drag and up) without a class of its own.

#include <array>
#include <functional>

#include "engine/event/Event.h"
#include "engine/object/Script.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

// The values are used as array indices, so they must stay contiguous from zero.
enum class EventTriggerType {
    PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick,
    InitializePotentialDrag, BeginDrag, Drag, EndDrag, Drop, Scroll, Select, Deselect, Submit,
    // Gives the number of types and so must stay last; it is not a valid argument to trigger,
    // which does not check its range.
    Count
};

// Implements every interface listed whether or not a listener is bound. While enabled it therefore
// counts as a handler for all of these events, and ExecuteHierarchy stops at its object: a scroll
// over it does not reach a parent's scroll handler, even with an empty Scroll slot.
class EventTrigger : public Script,
                     public IPointerEnterHandler, public IPointerExitHandler,
                     public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler,
                     public IInitializePotentialDragHandler, public IBeginDragHandler, public IDragHandler,
                     public IEndDragHandler, public IDropHandler, public IScrollHandler,
                     public ISelectHandler, public IDeselectHandler, public ISubmitHandler {
public:
    // The callbacks of one event type (pointer events pass their PointerEventData).
    Event<BaseEventData&>& trigger(EventTriggerType type) { return events_[static_cast<std::size_t>(type)]; }
    // The returned handle comes from the slot's own Add, so it belongs to that one event type.
    EventHandle AddListener(EventTriggerType type, std::function<void(BaseEventData&)> fn) {
        return trigger(type).Add(std::move(fn));
    }

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnDrop(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    std::array<Event<BaseEventData&>, static_cast<std::size_t>(EventTriggerType::Count)> events_;
};

}  // namespace engine
