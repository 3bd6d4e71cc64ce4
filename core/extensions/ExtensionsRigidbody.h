#pragma once
// Extensions, rigid-body family: speed limits and the steering the game's
// physics code uses. All in the physics engine's units (angular velocity in
// radians per second); meant for physics steps, where the frame delta time is
// the fixed step. A missing body is logged and nothing changes.

#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody.h"

namespace TrelkEngine::Extensions {

// Scales the velocity down to maxVelocity when its square exceeds maxVelocity squared.
void LimitVelocity(engine::Rigidbody* body, float maxVelocity);
// The same on the angular velocity.
void LimitAngularVelocity(engine::Rigidbody* body, float maxAngularVelocity);
// A torque about world z, as an acceleration (mass and inertia ignored), of
// (error in radians - angular velocity z x damping) x speed, where the error is
// angle minus the transform's local Euler z, wrapped to [-180, 180) degrees.
void RotateTowardsAngle(engine::Rigidbody* body, float angle, float speed, float damping);
// Moves the x-y velocity towards vel by at most accel x frame delta time; z velocity becomes 0.
void MoveTowardsVelocity(engine::Rigidbody* body, engine::Vector2 vel, float accel);
// Heading of the x-y velocity in degrees, counter-clockwise from +y: 0 along
// +y, +90 along -x, -90 along +x.
float GetVelocityAngleCCW(const engine::Rigidbody* body);

}  // namespace TrelkEngine::Extensions
