#pragma once
// An on/off control: a click flips isOn and raises onValueChanged. The
// checkmark graphic is shown while on.

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void isOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }
    Graphic* graphic() const { return graphic_.get(); }
    void graphic(Graphic* g);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(bool v, bool notify);
    void ShowCheckmark(bool instant);
    bool isOn_ = false;
    Ref<Graphic> graphic_;
};

}  // namespace engine
