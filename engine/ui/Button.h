#pragma once
// A button: onClick runs on a click while the button is interactable, or when
// invoked directly (onClick.Invoke(), which asks nothing of the button's state).

#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    // Clicks the button as a pointer would (only when active and interactable).
    void Press();
};

}  // namespace engine
