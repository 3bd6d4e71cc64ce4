/*
 * Joins torso, arms and legs behind one shared instance. Steering calls and the physics step both
 * act on the torso's body: the step adds thrust below the minimum speed, then limits speed and
 * spin. The frame update reads the arms' reach and poses the model from it. A held wall affects
 * both updates, turning the thrust off and fixing the model's yaw.
 */
#include "game/player/Player.h"

#include <algorithm>

#include "core/extensions/ExtensionsRigidbody.h"
#include "core/maths/MathHelperScalar.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/Time.h"
#include "engine/transform/Transform.h"
#include "game/camera/CameraController.h"
#include "game/player/Arm.h"
#include "game/player/Holdable.h"
#include "game/player/Leg.h"
#include "game/player/Torso.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {
engine::Ref<Player>& Instance() {
    static engine::Ref<Player> instance;
    return instance;
}
}  // namespace

Player* Player::_pInstance() { return Instance().get(); }

void Player::Awake() {
    Instance() = this;
    // The static reference lives longer than a player object, so the reset hook has to clear it.
    KELVO_REGISTER_STATIC_RESET("game.Player", [] { Instance() = nullptr; });
    SetDebugColliderRenderersEnabled(false);
    // Logged but not fatal: the steering calls and the physics step check for the body again and
    // do nothing without it.
    if (!_torso || !_torso->_pRigidbody())
        engine::Log::Error(std::string(LOG_TAG) + "No torso body linked; the player cannot move", this);
}

// ---- queries ----

Arm* Player::_pArmHoldingWall() const {
    if (_armLeft && _armLeft->_pIsHoldingWall()) return _armLeft.get();
    if (_armRight && _armRight->_pIsHoldingWall()) return _armRight.get();
    return nullptr;
}

Arm* Player::GetArm(eLeftOrRight leftOrRight) const {
    switch (leftOrRight) {
        case eLeftOrRight::LEFT: return _armLeft.get();
        case eLeftOrRight::RIGHT: return _armRight.get();
    }
    // Reached only by a value cast from outside the two enumerators.
    return nullptr;
}

Arm* Player::GetArmWithClosestShoulderToPoint(Vector2 point) const {
    // With one arm missing the other is returned unmeasured; with both missing the result is null.
    if (!_armLeft || !_armRight) return _armRight ? _armRight.get() : _armLeft.get();
    const float left = (point - _armLeft->_pWorldShoulderPos()).sqrMagnitude();
    const float right = (point - _armRight->_pWorldShoulderPos()).sqrMagnitude();
    return left < right ? _armLeft.get() : _armRight.get();
}

Arm* Player::GetArmHoldingObject(const engine::Component* obj) const {
    if (!engine::IsAlive(obj)) return nullptr;
    for (Arm* arm : {_armLeft.get(), _armRight.get()}) {
        // Compares owning objects, not components, so passing a collider or a body of the held
        // object finds the same arm. If both arms hold it, the left is returned.
        if (arm && arm->_pHeldObject() && arm->_pHeldObject()->gameObject() == obj->gameObject()) return arm;
    }
    return nullptr;
}

// ---- steering ----

void Player::RotateTowardsAngle(float angle, float speed, float damping) {
    if (!_torso || !_torso->_pRigidbody()) return;
    TrelkEngine::Extensions::RotateTowardsAngle(_torso->_pRigidbody(), angle, speed, damping);
}

void Player::EnsureMinVelocity(Vector2 vel, float accel) {
    if (!_torso || !_torso->_pRigidbody()) return;
    TrelkEngine::Extensions::MoveTowardsVelocity(_torso->_pRigidbody(), vel, accel);
}

void Player::SetCollisionsEnabledWith(const std::vector<engine::Collider*>& others, bool enabled) {
    if (_torso) _torso->SetCollisionsEnabledWith(others, enabled);
    if (_armLeft) _armLeft->SetCollisionsEnabledWith(others, enabled);
    if (_armRight) _armRight->SetCollisionsEnabledWith(others, enabled);
    if (_legLeft) _legLeft->SetCollisionsEnabledWith(others, enabled);
    if (_legRight) _legRight->SetCollisionsEnabledWith(others, enabled);
}

void Player::SetDebugColliderRenderersEnabled(bool enabled) {
    std::vector<engine::Transform*> all;
    gameObject()->GetComponentsInChildren(all, true);
    for (engine::Transform* t : all)
        if (t->gameObject()->CompareTag(COLLIDER_DEBUG_RENDERER_TAG)) t->gameObject()->SetActive(enabled);
}

float Player::GetAngleRelativeToCam() const {
    CameraController* cam = CameraController::_pInstance();
    if (!cam || !_torso) {
        engine::Log::Error(std::string(LOG_TAG) + "No game camera or torso to measure the roll against", this);
        return 0.0f;
    }
    return _torso->transform()->eulerAngles().z - cam->transform()->eulerAngles().z;
}

engine::Quaternion Player::GetRotationRelativeToCam() const {
    // The angle needs no wrapping here: torso 10 and camera 350 give -340 degrees, the same
    // orientation as 20. Without a camera or torso the angle is 0, so this is no rotation.
    return engine::Quaternion::AngleAxis(GetAngleRelativeToCam(), Vector3::forward());
}

// ---- every physics step: the torso's limits ----

void Player::OnFixedUpdate() {
    engine::Rigidbody* rb = _torso ? _torso->_pRigidbody() : nullptr;
    if (!rb) return;
    if (_speedMin > 0.0f && !_pIsHoldingWall()) {
        const Vector3 v = rb->velocity();
        const float sq = v.sqrMagnitude();
        if (sq < _speedMin * _speedMin) {
            // Below 0.1 units per second (0.01 squared) the velocity gives no dependable heading,
            // so the torso's up is used. Depth is dropped after normalizing, so a tilt out of the
            // plane weakens the thrust.
            Vector3 dir = sq < 0.01f ? _torso->transform()->up() : v.normalized();
            dir.z = 0.0f;
            rb->AddForce(dir * _accelerationToAchieveMinSpeed, engine::ForceMode::Acceleration);
        }
    }
    if (_speedMax > 0.0f) TrelkEngine::Extensions::LimitVelocity(rb, _speedMax);
    if (_angVelMax > 0.0f) TrelkEngine::Extensions::LimitAngularVelocity(rb, _angVelMax);
}

// ---- every frame: the model leans and turns after the arms ----

void Player::OnUpdate() {
    engine::GameObject* model = _model.get();
    if (!model || !_armLeft || !_armRight) return;
    const Vector2 l = _armLeft->_pNormExtensionVector();
    const Vector2 r = _armRight->_pNormExtensionVector();

    // How far both arms reach outward at once.
    const float spread = std::min(std::max(0.0f, -l.x), std::max(0.0f, r.x));
    engine::Transform* t = model->transform();
    Vector3 pos = t->localPosition();
    // Reaches of l.x = -0.8 and r.x = 0.5 give spread 0.5 and depth -0.1. One arm pointing inward
    // makes the spread 0 and the depth -0.2.
    pos.z = (1.0f - spread) * -MAX_LEAN_BACK_DIST;
    t->localPosition(pos);

    // While one arm holds a wall, the free arm alone sets the reference; if both hold, the left is
    // tested first and the right arm's reach is used.
    Vector2 reference = (l + r) / 2.0f;
    if (_armLeft->_pIsHoldingWall()) reference = r;
    else if (_armRight->_pIsHoldingWall()) reference = l;

    float yaw = reference.x * 90.0f;
    // Replaces the yaw from the reach, so with a wall held the reference matters only for pitch.
    if (Arm* wallArm = _pArmHoldingWall()) yaw = wallArm == _armLeft.get() ? 45.0f : -45.0f;
    // Only a downward reach pitches the model: y = -1 gives 45 degrees, y = 1 is cut to 0.
    const float pitch = std::max(0.0f, reference.y * -45.0f);

    const engine::Quaternion target = engine::Quaternion::Euler(pitch, yaw, 0.0f);
    t->localRotation(TrelkEngine::MathHelper::LambdaApproach(t->localRotation(), target, MODEL_TURN_HALF_LIFE));
}

}  // namespace game
