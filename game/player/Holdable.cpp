/*
 * Gathers the object's colliders and body once at creation and derives from the body whether it
 * counts as a wall.
 */
#include "game/player/Holdable.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace game {

void Holdable::Awake() {
    std::vector<engine::Collider*> found;
    gameObject()->GetComponentsInChildren(found, false);
    colliders_.assign(found.begin(), found.end());
    bool anyEnabled = false;
    for (engine::Collider* c : found) anyEnabled = anyEnabled || c->enabled();
    const std::string quoted = "\"" + gameObject()->name() + "\"";
    if (found.empty()) engine::Log::Error("There are no colliders attached to Holdable " + quoted, this);
    else if (!anyEnabled) engine::Log::Error("There are no enabled colliders attached to Holdable " + quoted, this);
    rigidbody_ = GetComponent<engine::Rigidbody>();
    // Decided only here, so a later change of the kinematic flag is not noticed. Arm picks
    // matching hold and release branches by this value.
    isWall_ = !rigidbody_ || rigidbody_->isKinematic();
}

std::vector<engine::Collider*> Holdable::_pColliders() const {
    std::vector<engine::Collider*> out;
    out.reserve(colliders_.size());
    for (const auto& c : colliders_)
        if (c) out.push_back(c.get());
    return out;
}

}  // namespace game
