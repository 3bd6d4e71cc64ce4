/*
 * Pushes a leg's body in depth every physics step and switches its contacts with given colliders;
 * the push needs the linked body, the switching the linked collider.
 */
#include "game/player/Leg.h"

#include <cmath>

#include "engine/loop/Time.h"
#include "engine/physics/Physics.h"

namespace game {

void Leg::OnFixedUpdate() {
    if (!_rigidbody) return;
    const float offset = _leftOrRight == eLeftOrRight::RIGHT ? 0.25f : 0.0f;
    // At 1.5 s the left phase is 0.375 and pushes by -0.5, while the right is 0.625 and pushes by
    // +0.5.
    const float phase = std::fmod(engine::Time::time() * FOOT_DRIFT_FREQ + offset, 1.0f);
    const float push = phase > 0.5f ? FOOT_DRIFT_ACCEL : -FOOT_DRIFT_ACCEL;
    _rigidbody->AddForce(engine::Vector3{0.0f, 0.0f, push}, engine::ForceMode::Acceleration);
}

void Leg::SetCollisionsEnabledWith(const std::vector<engine::Collider*>& others, bool enabled) {
    if (!_collider) return;
    for (engine::Collider* c : others)
        if (engine::IsAlive(c)) engine::Physics::IgnoreCollision(c, _collider.get(), !enabled);
}

}  // namespace game
