#pragma once
// The level's camera rig: follows a target (the torso) in x and y at its own
// depth, always looking at the target point, and eases the look-at point over
// 1 s whenever the target changes. Level pieces use it to show the player
// something off-screen for a while, with the torso locked meanwhile.
//
// The rig moves its own transform; the camera on the same object renders
// from there, and the controls read it to place on-screen indicators.

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/render/Camera.h"
#include "engine/transform/Transform.h"

namespace game {

class CameraController : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[CameraController] ";
    // Seconds of easing after a target change.
    static constexpr float SWITCH_TARGETS_TWEEN_DURATION = 1.0f;

    // The one game camera (reads null once it is destroyed); the newest one created.
    static CameraController* _pInstance();

    // ---- editor values ----
    float _easeTimeLinear = 0.1f;   // half-life of the position follow, seconds
    float _easeTimeAngular = 0.1f;  // no behaviour reads it

    engine::Ref<engine::Camera> _camera;  // found on the same object when created
    float _lastTimeTargetSet = -999.0f;
    engine::Vector3 _targetPos;
    engine::Vector3 _targetPosToLerpFrom;

    engine::Camera* _pCamera() const { return _camera.get(); }
    engine::Transform* _pTarget() const { return target_.get(); }
    // A different target starts the easing from the current look-at point.
    void _pTarget(engine::Transform* value);

    // Jumps to the target in x and y (depth kept) and looks at it; no easing left.
    void SnapToTarget();
    // Looks at target for duration seconds of real time with the torso locked,
    // then back at the torso and unlocked.
    void TemporarilyLookAt(engine::Transform* target, float duration = 2.0f);

protected:
    void Awake() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void EndTemporaryLook();

    engine::Ref<engine::Transform> target_;
    int pendingLooks_ = 0;
};

}  // namespace game
