/*
 * Slows the torso while it is locked and can hand it the velocity of its recent movement. Lock
 * requests go through the request object, whose callback writes the flag that the physics step
 * reads. Awake builds that object, so requests made earlier are logged and dropped.
 */
#include "game/player/Torso.h"

#include "core/maths/MathHelperScalar.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/physics/Physics.h"

namespace game {

void Torso::Awake() {
    // The callbacks capture this torso, which owns the request object.
    _lockRequests = std::make_unique<TrelkEngine::BooleanStateRequests>(
        [this](bool value) { _isLocked = value; }, [this] { return _isLocked; }, _isLocked,
        TrelkEngine::BooleanStateRequests::ERequestField::SOURCE);
    if (!_rigidbody) engine::Log::Error(std::string(LOG_TAG) + "No rigid body linked; the torso does nothing", this);
}

void Torso::RequestPositionLocked(const TrelkEngine::BooleanStateRequests::Source& requester, bool wantLock) {
    if (!_lockRequests) {
        engine::Log::Error(std::string(LOG_TAG) + "Lock requested before the torso was created", this);
        return;
    }
    _lockRequests->RequestState(wantLock, requester, 0, true);
}

void Torso::OnFixedUpdate() {
    if (!_isLocked || !_rigidbody) return;
    // Brakes with a half-life of 0.05 s.
    const float keep = 1.0f - TrelkEngine::MathHelper::LambdaDecay(LOCK_BRAKE_HALF_LIFE, engine::Time::deltaTime());
    // Scaling takes 8 to 4 after 0.05 s and to 2 after 0.1 s, on all three axes; other forces
    // still act on the body.
    _rigidbody->velocity(_rigidbody->velocity() * keep);
}

void Torso::EnsureVelocityMatchesDeltaPos() {
    if (!_rigidbody || !_velocityCalculator) {
        engine::Log::Error(std::string(LOG_TAG) + "No rigid body or velocity calculator linked", this);
        return;
    }
    const engine::Vector2 v = _velocityCalculator->_pVelocitySmoothed();
    _rigidbody->velocity(engine::Vector3{v.x, v.y, 0.0f});
}

void Torso::SetCollisionsEnabledWith(const std::vector<engine::Collider*>& others, bool enabled) {
    if (!_collider) return;
    // Dead entries are skipped. The flag is negated because the physics call asks whether to
    // ignore contacts.
    for (engine::Collider* c : others)
        if (engine::IsAlive(c)) engine::Physics::IgnoreCollision(c, _collider.get(), !enabled);
}

}  // namespace game
