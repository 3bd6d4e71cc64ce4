#pragma once
// A task-start volume: the first collider to enter it (any collider, not
// only the player) shows the task-start popup with this task's number and
// description, waiting as long as it takes for the popup and the screen
// facade to exist and for the popup to be free. Fires once per level load.

#include <string>

#include "engine/coroutine/Coroutine.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "game/level/LevelElement.h"

namespace game {

class TaskStartTrigger : public LevelElement {
public:
    // ---- editor values ----
    int _taskNumber = 0;
    std::string _descLine1;
    std::string _descLine2;

    bool _pIsTriggered() const { return _isTriggered; }
    // The volume's box, found on the same object on first use.
    engine::BoxCollider* _pCollider();

protected:
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Coroutine ShowWhenReady();

    bool _isTriggered = false;
    engine::Ref<engine::BoxCollider> _collider;
};

}  // namespace game
