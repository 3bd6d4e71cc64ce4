/*
 * Drives one IK goal of the animator towards the override transform, or the default anchor when
 * none is set. Changing the override stores the current pose and time, and OnAnimatorIK eases from
 * there to the target, which may itself be moving.
 */
#include "game/player/IKControl.h"

#include "core/maths/Easing.h"
#include "engine/loop/Time.h"

namespace game {

void IKControl::Awake() { _animator = GetComponent<engine::Animator>(); }

void IKControl::_pAnchorOverride(engine::Transform* value) {
    // A destroyed override does not count as already set, so replacing it still starts a blend.
    if (value == anchorOverride_.get() && !anchorOverride_.IsDestroyed()) return;
    // Starting from the current eased pose means a switch made halfway through a blend does not
    // jump.
    _lerpFromPos = _anchorPos;
    _lerpFromRot = _anchorRot;
    anchorOverride_ = value;
    _lastTimeAnchorOverrideSet = engine::Time::time();
}

void IKControl::OnAnimatorIK(int) {
    engine::Animator* animator = _animator.get();
    engine::Transform* target = anchorOverride_ ? anchorOverride_.get() : _anchor.get();
    if (!animator || !target) return;

    const float t = engine::Time::time() - _lastTimeAnchorOverrideSet;
    if (t > SWITCH_ANCHORS_TWEEN_DURATION) {
        _anchorPos = target->position();
        _anchorRot = target->rotation();
    } else {
        using TrelkEngine::Easing;
        _anchorPos = Easing::Ease(Easing::EaseType::EaseInOut, t, SWITCH_ANCHORS_TWEEN_DURATION, _lerpFromPos,
                                  target->position());
        _anchorRot = Easing::Ease(Easing::EaseType::EaseInOut, t, SWITCH_ANCHORS_TWEEN_DURATION, _lerpFromRot,
                                  target->rotation());
    }
    animator->SetIKPositionWeight(_avatarIkGoal, 1.0f);
    animator->SetIKPosition(_avatarIkGoal, _anchorPos);

    // Rotation keeps being written after it is turned off until the weight has faded to 0.
    if (!doAnchorRotation_ && _rotationWeight <= 0.0f) return;
    const float step = engine::Time::deltaTime() / SWITCH_ANCHORS_TWEEN_DURATION;
    _rotationWeight = engine::Mathf::MoveTowards(_rotationWeight, doAnchorRotation_ ? 1.0f : 0.0f, step);
    animator->SetIKRotationWeight(_avatarIkGoal, _rotationWeight);
    animator->SetIKRotation(_avatarIkGoal, _anchorRot);
}

}  // namespace game
