#pragma once
// Gives the rigid body on its object a push when the level starts: a fixed
// velocity, plus a random spin and a random push in the game's plane. An
// object without a body is left alone.

#include "engine/math/Vector3.h"
#include "engine/object/Script.h"

namespace game {

class InitialImpulse : public engine::Script {
public:
    // Editor-set: velocity added at start (m/s), the size of the random spin
    // (rad/s about a random axis) and of the random push in the x-y plane (m/s).
    engine::Vector3 _force;
    float _randomTorque = 0.0f;
    float _randomForce = 0.0f;

protected:
    void OnStart() override;
};

}  // namespace game
