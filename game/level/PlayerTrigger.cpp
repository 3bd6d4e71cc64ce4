#include "game/level/PlayerTrigger.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/Arm.h"
#include "game/player/Torso.h"

namespace game {

engine::BoxCollider* PlayerTrigger::_pCollider() {
    if (!_collider) _collider = GetComponent<engine::BoxCollider>();
    return _collider.get();
}

void PlayerTrigger::OnPlayerEntered() { TryToTrigger(); }

void PlayerTrigger::OnPlayerExited() {}

bool PlayerTrigger::IsPlayerPart(const engine::GameObject* obj) {
    return obj != nullptr && (obj->GetComponent<Torso>() != nullptr || obj->GetComponent<Arm>() != nullptr);
}

void PlayerTrigger::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr || !IsPlayerPart(other->gameObject())) return;
    if (_numPlayerColliders++ == 0) TryToTrigger();
}

void PlayerTrigger::OnTriggerExit(engine::Collider* other) {
    if (other == nullptr || !IsPlayerPart(other->gameObject())) return;
    // An exit never matched by an enter (a part that was inside when this
    // volume was switched on) must not leave the count below zero, or the
    // volume would never fire again.
    if (_numPlayerColliders > 0) --_numPlayerColliders;
}

void PlayerTrigger::OnDisable() { _numPlayerColliders = 0; }

}  // namespace game
