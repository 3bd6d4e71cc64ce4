/*
 * Applies the random rotation and the starting spin in Awake; a zero torque setting returns before
 * the body is looked at.
 */
#include "game/level/Debris.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/transform/Transform.h"

namespace game {

void Debris::Awake() {
    if (_setRandomRotation) transform()->eulerAngles(engine::Random::onUnitSphere() * 360.0f);
    if (_randomTorque == 0.0f) return;
    engine::Rigidbody* body = _rigidbody.get();
    if (body == nullptr) {
        engine::Log::Warning(std::string(LOG_TAG) + "\"" + gameObject()->name() +
                                 "\" has a random torque but no rigid body to spin",
                             this);
        return;
    }
    // The unit vector only picks the axis, so the added spin is _randomTorque in size, on top of
    // what the body already has.
    body->angularVelocity(body->angularVelocity() + engine::Random::onUnitSphere() * _randomTorque);
}

}  // namespace game
