/*
 * Resolves what an event refers to at the time of the call, so an object or raycaster destroyed
 * since then yields null.
 */
#include "engine/object/GameObject.h"
#include "engine/ui/EventData.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

GameObject* BaseEventData::selectedObject() const {
    return engine::IsAlive(eventSystem_) ? eventSystem_->currentSelectedGameObject() : nullptr;
}

void PointerEventData::pointerPress(GameObject* g) {
    // Setting the same object again must not shift it into lastPress_, which would lose the press
    // before it.
    if (pointerPress_.get() == g) return;
    lastPress_ = pointerPress_;
    pointerPress_ = g;
}

Camera* PointerEventData::enterEventCamera() const {
    BaseRaycaster* m = pointerCurrentRaycast_.module.get();
    return m ? m->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
    BaseRaycaster* m = pointerPressRaycast_.module.get();
    return m ? m->eventCamera() : nullptr;
}

}  // namespace engine
