#include "core/components/CameraState.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/transform/Transform.h"

namespace TrelkEngine {

CameraState::CameraState(const engine::Camera* camera) { CopyFrom(camera); }

void CameraState::CopyFrom(const CameraState& sourceState) { *this = sourceState; }

void CameraState::CopyFrom(const engine::Camera* sourceCamera) {
    if (!engine::IsAlive(sourceCamera)) return;
    _position = sourceCamera->transform()->position();
    _rotation = sourceCamera->transform()->rotation();
    _nearClip = sourceCamera->nearClipPlane();
    _farClip = sourceCamera->farClipPlane();
    _fieldOfView = sourceCamera->fieldOfView();
}

void CameraState::CopyTo(engine::Camera* targetCamera) const {
    if (!engine::IsAlive(targetCamera)) return;
    targetCamera->transform()->position(_position);
    targetCamera->transform()->rotation(_rotation);
    targetCamera->nearClipPlane(_nearClip);
    targetCamera->farClipPlane(_farClip);
    targetCamera->fieldOfView(_fieldOfView);
}

void CameraState::Lerp(const CameraState& startState, const CameraState& endState, float t) {
    t = engine::Mathf::Clamp01(t);
    _position = engine::Vector3::Lerp(startState._position, endState._position, t);
    _rotation = engine::Quaternion::Slerp(startState._rotation, endState._rotation, t);
    _nearClip = engine::Mathf::Lerp(startState._nearClip, endState._nearClip, t);
    _farClip = engine::Mathf::Lerp(startState._farClip, endState._farClip, t);
    _fieldOfView = engine::Mathf::Lerp(startState._fieldOfView, endState._fieldOfView, t);
}

}  // namespace TrelkEngine
