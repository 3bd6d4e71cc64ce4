#pragma once
// A task-complete volume: the first collider to enter it (any collider)
// locks the torso in place, hides the HUD's controls and shows the
// task-complete popup until Continue, which hands control back. Without a
// popup to show (none, no facade, or the popup busy with another task) it
// does nothing; when the facade refuses the popup (no free flow) control is
// handed back at once: the player is never left locked with no way on.
// Fires once per level load.

#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "game/level/LevelElement.h"

namespace TrelkEngine {
class ScreenFacade;
}

namespace game {

class ScreenLayerTaskComplete;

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
    void OnDestroy() override;

private:
    bool ShowPopup(ScreenLayerTaskComplete* layer, TrelkEngine::ScreenFacade* facade);

    bool _isTriggered = false;
    engine::Ref<engine::BoxCollider> _collider;
};

}  // namespace game
