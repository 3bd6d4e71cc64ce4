/*
 * Turns held keys into accelerations on a rigid body, once per physics step. Creation looks up the
 * body and disables the component when there is none. Each step then handles the stop first, picks
 * the camera's rotation or identity, and adds one push per held key.
 */
#include "game/controls/Jetpack.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/transform/Transform.h"
#include "game/camera/CameraController.h"

namespace game {

using engine::ForceMode;
using engine::Input;
using engine::KeyCode;
using engine::Vector3;

void Jetpack::Awake() {
    _rb = GetComponent<engine::Rigidbody>();
    if (!_rb) {
        engine::Log::Error("There is no Rigidbody attached to this GameObject", this);
        enabled(false);
    }
}

void Jetpack::OnFixedUpdate() {
    engine::Rigidbody* rb = _rb.get();
    // Covers a step that runs without a body, whatever Awake found.
    if (!rb) return;

    // The stop wins: a thrust added in the same step would still act in the
    // simulation after the reset, and the body would creep.
    if (Input::GetKey(KeyCode::Space)) {
        rb->velocity(Vector3::zero());
        rb->angularVelocity(Vector3::zero());
        return;
    }

    engine::Quaternion camRotation = engine::Quaternion::identity();
    if (CameraController* cam = CameraController::_pInstance()) {
        camRotation = cam->transform()->rotation();
    } else if (!warnedNoCamera_) {
        // Never cleared, so a component warns once even if the camera comes and goes.
        warnedNoCamera_ = true;
        engine::Log::Warning(std::string(LOG_TAG) + "No game camera: thrust goes along the world axes", this);
    }

    // The keys are tested independently, so pushes add up: with _force 1, W and D together give
    // about 1.41 along the diagonal, while A and D cancel.
    if (Input::GetKey(KeyCode::A)) rb->AddForce(camRotation * Vector3{-_force, 0.0f, 0.0f}, ForceMode::Acceleration);
    if (Input::GetKey(KeyCode::D)) rb->AddForce(camRotation * Vector3{_force, 0.0f, 0.0f}, ForceMode::Acceleration);
    if (Input::GetKey(KeyCode::W)) rb->AddForce(camRotation * Vector3{0.0f, _force, 0.0f}, ForceMode::Acceleration);
    if (Input::GetKey(KeyCode::S)) rb->AddForce(camRotation * Vector3{0.0f, -_force, 0.0f}, ForceMode::Acceleration);
    // Relative torque is taken in the body's own frame, so the camera rotation is not applied
    // here.
    if (Input::GetKey(KeyCode::Q)) rb->AddRelativeTorque(Vector3{0.0f, 0.0f, _torque}, ForceMode::Acceleration);
    if (Input::GetKey(KeyCode::E)) rb->AddRelativeTorque(Vector3{0.0f, 0.0f, -_torque}, ForceMode::Acceleration);
}

}  // namespace game
