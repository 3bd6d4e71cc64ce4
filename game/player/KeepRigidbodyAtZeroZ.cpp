#include "game/player/KeepRigidbodyAtZeroZ.h"

#include "engine/log/Log.h"

namespace game {

void KeepRigidbodyAtZeroZ::Awake() {
    if (!enabled()) return;
    _rigidbody = GetComponent<engine::Rigidbody>();
    if (!_rigidbody) {
        engine::Log::Error("There is no Rigidbody attached to this object", this);
        enabled(false);
        return;
    }
    _rigidbody->constraints(_rigidbody->constraints() | engine::RigidbodyConstraints::FreezePositionZ);
}

void KeepRigidbodyAtZeroZ::OnFixedUpdate() {
    engine::Rigidbody* rb = _rigidbody.get();
    if (!rb) return;
    // Written only when off the plane, so a body at rest may still fall asleep.
    const engine::Vector3 v = rb->velocity();
    if (v.z != 0.0f) rb->velocity(engine::Vector3{v.x, v.y, 0.0f});
    const engine::Vector3 p = rb->position();
    if (p.z != 0.0f) rb->position(engine::Vector3{p.x, p.y, 0.0f});
}

}  // namespace game
