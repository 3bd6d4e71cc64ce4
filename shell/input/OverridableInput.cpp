/*
 * Answers the UI's touch queries from replaceable callbacks, or from the device when a callback is
 * empty. The module's Awake connects the UI to this source, and the static slot lets other code
 * find it to install callbacks.
 */
#include "shell/input/OverridableInput.h"

#include "engine/loop/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace TrelkEngine {

namespace {
engine::Ref<OverridableInput>& InstanceSlot() {
    static engine::Ref<OverridableInput> slot;
    KELVO_REGISTER_STATIC_RESET("OverridableInput._pInstance", [] { slot.Reset(); });
    return slot;
}
}  // namespace

OverridableInput* OverridableInput::_pInstance() { return InstanceSlot().get(); }

void OverridableInput::Awake() {
    BaseInput::Awake();
    if (!InstanceSlot()) InstanceSlot() = this;
}

void OverridableInput::OnDestroy() {
    // Only the registered instance clears the slot, so destroying a later one leaves the first
    // registered.
    if (InstanceSlot().get() == this) InstanceSlot().Reset();
    BaseInput::OnDestroy();
}

int OverridableInput::touchCount() const {
    if (!_getTouchCountOverride) return DeviceTouchCount();
    const DGetTouchCount fn = _getTouchCountOverride;  // the call may clear the member
    return fn();
}

engine::Touch OverridableInput::GetTouch(int index) const {
    if (!_getTouchOverride) return DeviceGetTouch(index);
    // Copied for the same reason as the count: a simulated tap clears both overrides from inside
    // this call.
    const DGetTouch fn = _getTouchOverride;
    return fn(index);
}

void OverridableInputModule::Awake() {
    StandaloneInputModule::Awake();
    auto* input = gameObject()->GetComponent<OverridableInput>();
    if (!input) input = gameObject()->AddComponent<OverridableInput>();
    inputOverride(input);
}

}  // namespace TrelkEngine
