#pragma once
// The torso body: its lock (a brake that holds it nearly in place while any
// requester wants it) and the velocity taken from its recent movement.

#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/CalculateVelocityFromDeltaPos.h"
#include "shell/state/BooleanStateRequests.h"

namespace game {

class Torso : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[Torso] ";
    // Half-life of the locked torso's speed, seconds.
    static constexpr float LOCK_BRAKE_HALF_LIFE = 0.05f;

    // ---- editor values and links ----
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<CalculateVelocityFromDeltaPos> _velocityCalculator;
    // Current lock state; the value set before creation is the lock's default.
    bool _isLocked = false;
    std::unique_ptr<TrelkEngine::BooleanStateRequests> _lockRequests;

    engine::Rigidbody* _pRigidbody() const { return _rigidbody.get(); }

    // true adds (or refreshes) the requester's lock; false withdraws it.
    void RequestPositionLocked(const TrelkEngine::BooleanStateRequests::Source& requester, bool wantLock);
    // The body continues with the velocity it recently moved at.
    void EnsureVelocityMatchesDeltaPos();
    // Ignores (false) or restores (true) contacts between the torso and each of others.
    void SetCollisionsEnabledWith(const std::vector<engine::Collider*>& others, bool enabled);

protected:
    void Awake() override;
    void OnFixedUpdate() override;
};

}  // namespace game
