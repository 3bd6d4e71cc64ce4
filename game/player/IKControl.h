#pragma once
// Puts one hand of the animated model on its anchor (or on an override such
// as a lever's handle) in the animator's hand-goal pass, easing over 0.2 s
// whenever the anchor changes.

#include "engine/anim/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/transform/Transform.h"

namespace game {

class IKControl : public engine::Script {
public:
    // Seconds of easing after the anchor changes.
    static constexpr float SWITCH_ANCHORS_TWEEN_DURATION = 0.2f;

    // ---- editor values and links ----
    engine::AvatarIKGoal _avatarIkGoal = engine::AvatarIKGoal::LeftHand;
    engine::Ref<engine::Transform> _anchor;

    engine::Ref<engine::Animator> _animator;  // found on the same object when created
    float _rotationWeight = 0.0f;
    float _lastTimeAnchorOverrideSet = -999.0f;
    engine::Vector3 _lerpFromPos;
    engine::Quaternion _lerpFromRot;
    engine::Vector3 _anchorPos;
    engine::Quaternion _anchorRot;

    bool _pDoAnchorRotation() const { return doAnchorRotation_; }
    void _pDoAnchorRotation(bool value) { doAnchorRotation_ = value; }
    engine::Transform* _pAnchorOverride() const { return anchorOverride_.get(); }
    // A different target starts the easing from the last goal.
    void _pAnchorOverride(engine::Transform* value);

    void OnAnimatorIK(int layerIndex) override;

protected:
    void Awake() override;

private:
    bool doAnchorRotation_ = false;
    engine::Ref<engine::Transform> anchorOverride_;
};

}  // namespace game
