/*
 * Steers the camera rig from one target reference and one look-at point. Changing the target
 * stores the current point and the time; each late update then eases or copies the point towards
 * the target, moves the rig after it and turns the rig to face it. A temporary look swaps the
 * target, locks the torso and counts itself as pending until a delayed call, or disabling the rig,
 * puts both back.
 */
#include "game/camera/CameraController.h"

#include "core/extensions/ExtensionsEngineObjects.h"
#include "core/maths/Easing.h"
#include "core/maths/MathHelperScalar.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/Time.h"
#include "game/player/Player.h"
#include "game/player/Torso.h"

namespace game {

using engine::Vector3;

namespace {
engine::Ref<CameraController>& Instance() {
    static engine::Ref<CameraController> instance;
    return instance;
}

engine::Transform* PlayerTorso() {
    Player* player = Player::_pInstance();
    Torso* torso = player ? player->_pTorso() : nullptr;
    return torso ? torso->transform() : nullptr;
}
}  // namespace

CameraController* CameraController::_pInstance() { return Instance().get(); }

void CameraController::Awake() {
    // A later rig replaces an earlier one here.
    Instance() = this;
    _camera = GetComponent<engine::Camera>();
    KELVO_REGISTER_STATIC_RESET("game.CameraController", [] { Instance() = nullptr; });
}

void CameraController::OnStart() {
    engine::Transform* torso = PlayerTorso();
    if (!torso) {
        engine::Log::Error(std::string(LOG_TAG) + "No player torso to follow", this);
        return;
    }
    // Must precede the snap, which does nothing without a target and also cancels the ease this
    // call starts.
    _pTarget(torso);
    _targetPos = torso->position();
    SnapToTarget();
}

void CameraController::_pTarget(engine::Transform* value) {
    // A destroyed target reads as null, so the second test lets a null request through to replace
    // the dead reference.
    if (value == target_.get() && !target_.IsDestroyed()) return;
    // The point may itself be mid-ease; starting from it avoids a jump.
    _targetPosToLerpFrom = _targetPos;
    target_ = value;
    _lastTimeTargetSet = engine::Time::time();
}

void CameraController::SnapToTarget() {
    engine::Transform* target = target_.get();
    if (!target) return;
    engine::Transform* t = transform();
    const Vector3 p = target->position();
    t->position(Vector3{p.x, p.y, t->position().z});
    t->LookAt(p);
    // Puts the last change far in the past: at time 0, 0 > -999 + 1 holds, so the next update
    // follows directly.
    _lastTimeTargetSet = -999.0f;
}

void CameraController::TemporarilyLookAt(engine::Transform* target, float duration) {
    _pTarget(target);
    Player* player = Player::_pInstance();
    Torso* torso = player ? player->_pTorso() : nullptr;
    if (!torso) engine::Log::Error(std::string(LOG_TAG) + "No player torso to lock while looking away", this);
    else torso->RequestPositionLocked(this, true);
    ++pendingLooks_;
    const auto routine = TrelkEngine::Extensions::DoWithDelay(this, [this] { EndTemporaryLook(); }, duration);
    if (!routine) EndTemporaryLook();  // an inactive rig cannot wait: never leave the torso locked
}

void CameraController::EndTemporaryLook() {
    if (pendingLooks_ > 0) --pendingLooks_;
    // With no torso the target becomes null and the rig stays where it is.
    _pTarget(PlayerTorso());
    Player* player = Player::_pInstance();
    if (player && player->_pTorso()) player->_pTorso()->RequestPositionLocked(this, false);
}

void CameraController::OnDisable() {
    // Pending looks die with this rig's routines: end them now, so the torso
    // is not left locked.
    if (pendingLooks_ == 0) return;
    // Cleared first, so one call ends however many looks were pending; the guard there keeps the
    // count from going below zero.
    pendingLooks_ = 0;
    EndTemporaryLook();
}

void CameraController::OnLateUpdate() {
    engine::Transform* target = target_.get();
    if (!target) return;
    const float now = engine::Time::time();
    const Vector3 targetNow = target->position();
    // For a target set at 5.0, time 5.5 eases with 0.5 s elapsed, and anything past 6.0 copies the
    // target.
    if (now > _lastTimeTargetSet + SWITCH_TARGETS_TWEEN_DURATION) {
        _targetPos = targetNow;
    } else {
        using TrelkEngine::Easing;
        _targetPos = Easing::Ease(Easing::EaseType::EaseInOut, now - _lastTimeTargetSet, SWITCH_TARGETS_TWEEN_DURATION,
                                  _targetPosToLerpFrom, targetNow);
    }
    engine::Transform* t = transform();
    const Vector3 current = t->position();
    const Vector3 desired{_targetPos.x, _targetPos.y, current.z};
    t->position(TrelkEngine::MathHelper::LambdaApproach(current, desired, _easeTimeLinear));
    // Runs after the move, so the rig aims from its new position.
    t->LookAt(_targetPos, Vector3::up());
}

}  // namespace game
