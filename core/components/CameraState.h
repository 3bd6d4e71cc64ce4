#pragma once
// A snapshot of a camera's placement (world position and rotation) and lens
// (near and far clip planes, vertical field of view), copied from and back to
// a camera, and blended between two snapshots.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace TrelkEngine {

class CameraState {
public:
    static constexpr const char* LOG_TAG = "[CameraState] ";

    CameraState() = default;
    CameraState(const CameraState& other) = default;
    CameraState& operator=(const CameraState& other) = default;
    // From a camera; a missing camera leaves the defaults.
    CameraState(const engine::Camera* camera);  // NOLINT(google-explicit-constructor): a camera converts to its state

    void CopyFrom(const CameraState& sourceState);
    void CopyFrom(const engine::Camera* sourceCamera);
    void CopyTo(engine::Camera* targetCamera) const;
    // This state between the two, t clamped to [0, 1]: position linear,
    // rotation spherical, the lens values linear.
    void Lerp(const CameraState& startState, const CameraState& endState, float t);

    const engine::Vector3& _pPosition() const { return _position; }
    void _pPosition(const engine::Vector3& v) { _position = v; }
    const engine::Quaternion& _pRotation() const { return _rotation; }
    void _pRotation(const engine::Quaternion& v) { _rotation = v; }
    float _pNearClip() const { return _nearClip; }
    void _pNearClip(float v) { _nearClip = v; }
    float _pFarClip() const { return _farClip; }
    void _pFarClip(float v) { _farClip = v; }
    float _pFieldOfView() const { return _fieldOfView; }
    void _pFieldOfView(float v) { _fieldOfView = v; }

private:
    engine::Vector3 _position;
    engine::Quaternion _rotation = engine::Quaternion::identity();
    float _nearClip = 0.3f;
    float _farClip = 1000.0f;
    float _fieldOfView = 60.0f;
};

}  // namespace TrelkEngine
