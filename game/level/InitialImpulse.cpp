/*
 * Adds to the linear and angular velocity of the body on the same object in OnStart, so motion it
 * already has is kept.
 */
#include "game/level/InitialImpulse.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void InitialImpulse::OnStart() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (body == nullptr) return;
    body->velocity(body->velocity() + _force);
    body->angularVelocity(body->angularVelocity() + engine::Random::onUnitSphere() * _randomTorque);
    // A random angle within a full turn: a value of 0.25 gives PI / 2, a push along +x.
    const float a = engine::Random::value() * 2.0f * engine::Mathf::PI;
    body->velocity(body->velocity() + engine::Vector3{std::sin(a), std::cos(a), 0.0f} * _randomForce);
}

}  // namespace game
