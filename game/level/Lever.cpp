/*
 * Polls for a nearby shoulder, then runs a timed pull that ends in an attempt to fire the trigger.
 * OnUpdate spaces out the checks; a successful check anchors the closest arm and starts the
 * sequence, whose completion frees the arm and calls TryToTrigger. The sequence doubles as the
 * pulling flag that holds off further checks.
 */
#include "game/level/Lever.h"

#include <cmath>

#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/transform/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/player/Arm.h"
#include "game/player/Player.h"
#include "game/player/Torso.h"

namespace game {

void Lever::AnchorArm(Arm* arm) {
    // Done before the new arm is tested, so passing null or a dead arm still frees the previous
    // one.
    if (_anchoredArm) UnanchorArm();
    if (!engine::IsAlive(arm)) return;
    _anchoredArm = arm;
    arm->SetIKAnchorOverride(_handleHandAnchor.get(), true);
    if (Player* player = Player::_pInstance())
        if (Torso* torso = player->_pTorso()) torso->RequestPositionLocked(this, true);
}

void Lever::UnanchorArm() {
    if (!_anchoredArm) return;
    _anchoredArm->SetIKAnchorOverride(nullptr, false);
    // The torso may already be gone when the scene is being replaced.
    if (Player* player = Player::_pInstance())
        if (Torso* torso = player->_pTorso()) torso->RequestPositionLocked(this, false);
    _anchoredArm = nullptr;
}

void Lever::SetState(bool state, bool doAnimate) {
    Trigger::SetState(state, doAnimate);
    ShowHandle(state);
}

void Lever::ShowHandle(bool state) {
    engine::Transform* handle = _handle.get();
    if (handle == nullptr) return;
    engine::Vector3 p = handle->localPosition();
    p.y = state ? HANDLE_Y_ON : HANDLE_Y_OFF;
    handle->localPosition(p);
}

void Lever::OnUpdate() {
    const float now = engine::Time::realtimeSinceStartup();
    // Measured in real time, so the game's time scale does not stretch the interval.
    if (now - _lastTimePlayerInteractionChecked <= CHECK_FOR_PLAYER_INTERACTION_INTERVAL) return;
    _lastTimePlayerInteractionChecked = now;
    CheckForPlayerInteraction();
}

void Lever::CheckForPlayerInteraction() {
    if (!_pCanBeTriggered() || _pIsPulling()) return;
    Player* player = Player::_pInstance();
    if (player == nullptr) return;
    const engine::Vector3 here = transform()->position();
    Arm* arm = player->GetArmWithClosestShoulderToPoint(engine::Vector2{here.x, here.y});
    if (arm == nullptr) return;
    const engine::Vector2 shoulder = arm->_pWorldShoulderPos();
    // The inverse rotation takes the offset into the lever's own axes, so the box turns with the
    // lever. Rotated 90 degrees about z, a lever with a shoulder 0.4 above it gets x = 0.4, y = 0:
    // in reach, although 0.4 exceeds the half height.
    const engine::Vector3 offset = engine::Quaternion::Inverse(transform()->rotation()) *
                                   engine::Vector3{shoulder.x - here.x, shoulder.y - here.y, 0.0f};
    if (std::fabs(offset.x) > INTERACTION_HALF_WIDTH || std::fabs(offset.y) > INTERACTION_HALF_HEIGHT) return;
    AnchorArm(arm);
    BeginPull();
}

void Lever::BeginPull() {
    // The swing goes to the opposite of the current state: from off, y runs from 0.27 to -0.27.
    const float target = _pState() ? HANDLE_Y_OFF : HANDLE_Y_ON;
    _switchSequence = engine::Tweens::Sequence();
    _switchSequence.AppendInterval(PULL_PAUSE);
    if (engine::Transform* handle = _handle.get())
        _switchSequence.Append(engine::Tweens::LocalMoveY(handle, target, PULL_SWING_DURATION).SetEase(engine::Ease::InQuint));
    else
        _switchSequence.AppendInterval(PULL_SWING_DURATION);
    // Linked to the lever: destroyed with it, the pull is killed before it could fire.
    _switchSequence.SetTarget(static_cast<const engine::Object*>(this));
    // The sequence is dropped first, so _pIsPulling is already false, and the hand and torso are
    // released, before the trigger can set anything off.
    _switchSequence.OnComplete([this] {
        _switchSequence = engine::Sequence();
        UnanchorArm();
        TryToTrigger();
    });
}

void Lever::OnDisable() {
    if (_switchSequence.IsActive()) {
        _switchSequence.Kill();
        _switchSequence = engine::Sequence();
        // A killed swing can leave the handle anywhere between its ends; the state has not changed
        // yet, so it decides the position.
        ShowHandle(_pState());
    }
    // Outside the check above, because AnchorArm is public and may have anchored an arm with no
    // pull running.
    UnanchorArm();
}

}  // namespace game
