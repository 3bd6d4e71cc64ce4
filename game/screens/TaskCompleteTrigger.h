#pragma once
// A task-complete volume: the first collider to enter it (any collider)
// locks the torso in place, hides the HUD's controls and shows the
// task-complete popup until Continue, which hands control back. When the
// popup cannot be shown (no popup, no facade, the popup already showing, or
// no free flow) control is handed back at once, so the player is never left
// locked with no way on. Fires once per level load.

#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "game/level/LevelElement.h"

namespace game {

class TaskCompleteTrigger : public LevelElement {
public:
    static constexpr const char* LOG_TAG = "[TaskCompleteTrigger] ";

    // ---- editor values ----
    int _taskNumber = 0;

    bool _pIsTriggered() const { return _isTriggered; }
    // The volume's box, found on the same object on first use.
    engine::BoxCollider* _pCollider();

    // Controls shown again and this volume's torso lock withdrawn.
    void OnContinue();

protected:
    void OnTriggerEnter(engine::Collider* other) override;

private:
    bool ShowPopup();

    bool _isTriggered = false;
    engine::Ref<engine::BoxCollider> _collider;
};

}  // namespace game
