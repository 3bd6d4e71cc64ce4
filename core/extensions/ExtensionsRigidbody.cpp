#include "core/extensions/ExtensionsRigidbody.h"

#include <cmath>

#include "core/maths/MathHelperScalar.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/transform/Transform.h"

namespace TrelkEngine::Extensions {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDegNegated = -57.29578f;

bool Present(const engine::Rigidbody* body, const char* what) {
    if (engine::IsAlive(body)) return true;
    engine::Log::Error(std::string("[Extensions] ") + what + " needs a rigid body");
    return false;
}
}  // namespace

void LimitVelocity(engine::Rigidbody* body, float maxVelocity) {
    if (!Present(body, "LimitVelocity")) return;
    const engine::Vector3 v = body->velocity();
    if (v.sqrMagnitude() > maxVelocity * maxVelocity) body->velocity(v.normalized() * maxVelocity);
}

void LimitAngularVelocity(engine::Rigidbody* body, float maxAngularVelocity) {
    if (!Present(body, "LimitAngularVelocity")) return;
    const engine::Vector3 w = body->angularVelocity();
    if (w.sqrMagnitude() > maxAngularVelocity * maxAngularVelocity)
        body->angularVelocity(w.normalized() * maxAngularVelocity);
}

void RotateTowardsAngle(engine::Rigidbody* body, float angle, float speed, float damping) {
    if (!Present(body, "RotateTowardsAngle")) return;
    const float error = MathHelper::Wrap(angle - body->transform()->localEulerAngles().z, -180.0f, 180.0f);
    const float torque = (error * kDegToRad - body->angularVelocity().z * damping) * speed;
    body->AddTorque(engine::Vector3{0.0f, 0.0f, torque}, engine::ForceMode::Acceleration);
}

void MoveTowardsVelocity(engine::Rigidbody* body, engine::Vector2 vel, float accel) {
    if (!Present(body, "MoveTowardsVelocity")) return;
    const engine::Vector3 v = body->velocity();
    const engine::Vector2 next =
        engine::Vector2::MoveTowards(engine::Vector2{v.x, v.y}, vel, accel * engine::Time::deltaTime());
    body->velocity(engine::Vector3{next.x, next.y, 0.0f});
}

float GetVelocityAngleCCW(const engine::Rigidbody* body) {
    if (!Present(body, "GetVelocityAngleCCW")) return 0.0f;
    const engine::Vector3 v = body->velocity();
    return std::atan2(v.x, v.y) * kRadToDegNegated;
}

}  // namespace TrelkEngine::Extensions
