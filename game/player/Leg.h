#pragma once
// A leg body: a small alternating push in depth, a square wave of period 4 s
// with the right leg a quarter period ahead, so the feet drift back and forth.

#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/eLeftOrRight.h"

namespace game {

class Leg : public engine::Script {
public:
    // Cycles per second of the depth push.
    static constexpr float FOOT_DRIFT_FREQ = 0.25f;
    // Declared magnitude; the push applied is FOOT_DRIFT_ACCEL.
    static constexpr float FOOT_DRIFT_MAG = 2.0f;
    // Depth acceleration of the push, m/s^2.
    static constexpr float FOOT_DRIFT_ACCEL = 0.5f;

    eLeftOrRight _leftOrRight = eLeftOrRight::LEFT;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;

    eLeftOrRight _pLeftOrRight() const { return _leftOrRight; }
    // Ignores (false) or restores (true) contacts between the leg and each of others.
    void SetCollisionsEnabledWith(const std::vector<engine::Collider*>& others, bool enabled);

protected:
    void OnFixedUpdate() override;
};

}  // namespace game
