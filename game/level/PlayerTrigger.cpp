#include "game/level/PlayerTrigger.h"

#include <string>
#include <typeinfo>

#include "engine/object/GameObject.h"
#include "engine/object/TypeName.h"
#include "engine/physics/Collider.h"

namespace game {

engine::BoxCollider* PlayerTrigger::_pCollider() {
    if (!_collider) _collider = GetComponent<engine::BoxCollider>();
    return _collider.get();
}

void PlayerTrigger::OnPlayerEntered() { TryToTrigger(); }

void PlayerTrigger::OnPlayerExited() {}

bool PlayerTrigger::IsPlayerPart(const engine::GameObject* obj) {
    if (obj == nullptr) return false;
    // The parts are known by their component types' names, so the volume
    // needs nothing of the player's code but those names.
    for (const auto& c : obj->components()) {
        const std::string name = engine::ShortTypeName(typeid(*c));
        if (name == TORSO_TYPE_NAME || name == ARM_TYPE_NAME) return true;
    }
    return false;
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
