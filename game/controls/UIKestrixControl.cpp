#include "game/controls/UIKestrixControl.h"

#include <cmath>

#include "core/extensions/ExtensionsRigidbody.h"
#include "core/maths/MathHelperScalar.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/transform/Transform.h"
#include "game/camera/CameraController.h"
#include "game/controls/ControlsUISpace.h"
#include "game/player/Arm.h"
#include "game/player/Player.h"
#include "game/player/Torso.h"

namespace game {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

float Cos(float degrees) { return std::cos(degrees * engine::Mathf::Deg2Rad); }
float Sin(float degrees) { return std::sin(degrees * engine::Mathf::Deg2Rad); }

engine::Rigidbody* TorsoBody(const Player* player) {
    Torso* torso = player ? player->_pTorso() : nullptr;
    return torso ? torso->_pRigidbody() : nullptr;
}

void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

// The torso's roll against the game camera; a level without a camera rig
// reads as unrolled rather than asking (and logging) every frame.
float PlayerRoll(const Player* player) {
    return player && CameraController::_pInstance() ? player->GetAngleRelativeToCam() : 0.0f;
}

}  // namespace

// ---- colours and derived values ----

Color UIKestrixControl::GetSlingshotColor(float p) {
    if (std::isnan(p)) p = 0.0f;
    if (p < 0.5f) return Color::Lerp(COLOR_GREEN, COLOR_YELLOW, 2.0f * p);
    return Color::Lerp(COLOR_YELLOW, COLOR_RED, (p - 0.5f) * 2.0f);
}

// A radius of 0 or less (a missing or collapsed stick) would divide by zero:
// the drag reads as none instead.
float UIKestrixControl::UsableRadius() const {
    return _radius > 0.0f && std::isfinite(_radius) ? _radius : 0.0f;
}

Vector2 UIKestrixControl::_pNormDrag() const {
    const float radius = UsableRadius();
    if (radius == 0.0f) return Vector2::zero();
    return Vector2::ClampMagnitude(_pDragDelta() / radius, 1.0f);
}

float UIKestrixControl::_pDragAngleRelativeToPlayer() const {
    return TrelkEngine::MathHelper::Wrap(_pDragAngle() + PlayerRoll(Player::_pInstance()), -180.0f, 180.0f);
}

void UIKestrixControl::_pIsAimingSlingshot(bool value) {
    if (isAiming_ == value) return;
    isAiming_ = value;
    SetShown(_slingshotArrow.get(), value);
}

void UIKestrixControl::SetStickShown(bool shown) { SetShown(_analogueStick.get(), shown); }

// ---- enable and touches ----

void UIKestrixControl::OnEnable() {
    UITouchScreenControl::OnEnable();
    _radius = _analogueStick ? _analogueStick->_pRadius() : 0.0f;
    if (!_analogueStick) engine::Log::Warning(std::string(LOG_TAG) + "No analogue stick linked: the drag stays zero", this);
    // The arrow starts hidden, so the aim state starts off with it.
    isAiming_ = false;
    SetShown(_slingshotArrow.get(), false);
    SetStickShown(false);
}

void UIKestrixControl::OnIsTouchingChanged() {
    Player* player = Player::_pInstance();
    if (_pIsTouching())
        OnTouchBegan(player);
    else
        OnTouchEnded(player);
}

void UIKestrixControl::OnTouchBegan(Player* player) {
    if (player) {
        if (Arm* arm = player->_pArmLeft()) arm->_pIsGrabbing(true);
        if (Arm* arm = player->_pArmRight()) arm->_pIsGrabbing(true);
    }
    // The drag resumes where the last one ended.
    _localTouchStartPos -= _normDragOnLastRelease * UsableRadius();
    SetStickShown(true);
}

void UIKestrixControl::OnTouchEnded(Player* player) {
    const bool aiming = _pIsAimingSlingshot();
    Arm* wallArm = player ? player->_pArmHoldingWall() : nullptr;
    Arm* otherArm = wallArm ? wallArm->_pOtherArm() : nullptr;
    if (wallArm && otherArm && otherArm->_pHeldObject()) {
        // A launch keeps what the free hand carries; a plain release keeps the wall.
        if (aiming)
            wallArm->_pIsGrabbing(false);
        else
            otherArm->_pIsGrabbing(false);
    } else if (player) {
        if (Arm* arm = player->_pArmLeft()) arm->_pIsGrabbing(false);
        if (Arm* arm = player->_pArmRight()) arm->_pIsGrabbing(false);
    }

    if (aiming) {
        // Letting go of a wall resets the torso to its recent (pinned) velocity;
        // done at the next physics step it would wipe out the launch, so the
        // wall hand lets go now and the launch comes on top of that reset.
        if (wallArm) wallArm->ReleaseHeldObject();
        FireSlingshot();
    }

    _normDragOnLastRelease = _pNormDrag();
    SetStickShown(false);
}

void UIKestrixControl::FireSlingshot() {
    const Vector2 launch = -_pNormDrag() * _slingshotVel;
    if (engine::Rigidbody* body = TorsoBody(Player::_pInstance()))
        body->AddForce(Vector3{launch.x, launch.y, 0.0f}, engine::ForceMode::VelocityChange);
    // Full length along the launch, so the next touch resumes from there.
    _localTouchPos = _localTouchStartPos - _pDragDelta().normalized() * UsableRadius();
    _normDragOnLastRelease = _pNormDrag();
}

// ---- every frame: aim state and displays ----

void UIKestrixControl::OnUpdate() {
    Player* player = Player::_pInstance();
    if (_pIsTouching()) {
        if (_dragStickAroundScreen) {
            const Vector2 delta = _pDragDelta();
            const float excess = engine::Mathf::Max(0.0f, delta.magnitude() - UsableRadius());
            _localTouchStartPos += delta.normalized() * excess;
        }
        if (_analogueStick) {
            _analogueStick->transform()->localPosition(Vector3{_localTouchStartPos.x, _localTouchStartPos.y, 0.0f});
            _analogueStick->_pNormKnobPosition(_pNormDrag());
        }
    }
    UpdateAimState(player);
    UpdateDisplays(player);
}

void UIKestrixControl::UpdateAimState(Player* player) {
    Arm* wallArm = player ? player->_pArmHoldingWall() : nullptr;
    if (!wallArm) {
        _pIsAimingSlingshot(false);
        return;
    }
    const float k = wallArm->_pLeftOrRight() == eLeftOrRight::RIGHT ? 1.0f : -1.0f;
    const float s = TrelkEngine::MathHelper::Wrap(_pDragAngleRelativeToPlayer() * k - 90.0f, -180.0f, 180.0f);
    _slingshotAngleRelativeToPlayer = s;
    _pIsAimingSlingshot(std::fabs(s) < 90.0f);
}

void UIKestrixControl::UpdateDisplays(Player* player) {
    Arm* wallArm = player ? player->_pArmHoldingWall() : nullptr;
    const float pull = _pNormDrag().magnitude();
    const bool aiming = _pIsAimingSlingshot();

    if (aiming && _slingshotArrow) {
        engine::Transform* arrow = _slingshotArrow->transform();
        Arm* freeArm = wallArm ? wallArm->_pOtherArm() : nullptr;
        Vector2 local;
        if (freeArm) {
            const Vector2 shoulder = freeArm->_pWorldShoulderPos();
            if (ControlsUISpace::WorldToLocalUISpace(transform(), Vector3{shoulder.x, shoulder.y, 0.0f},
                                                     ControlsUISpace::GameCamera(), local))
                arrow->localPosition(Vector3{local.x, local.y, 0.0f});
        }
        arrow->localEulerAngles(Vector3{0.0f, 0.0f, -(_pDragAngle() + 180.0f)});
        _slingshotArrow->_pNormLength(pull);
    }

    const Color strength = aiming ? GetSlingshotColor(pull) : COLOR_GREEN;
    if (_analogueStickWallIndicator) {
        SetShown(_analogueStickWallIndicator.get(), wallArm != nullptr);
        if (wallArm) {
            const float side = wallArm->_pLeftOrRight() == eLeftOrRight::RIGHT ? 0.0f : -180.0f;
            _analogueStickWallIndicator->transform()->localEulerAngles(
                Vector3{0.0f, 0.0f, PlayerRoll(player) + side});
            _analogueStickWallIndicator->color(strength);
        }
    }
    if (wallArm && _slingshotArrow) _slingshotArrow->_pColor(strength);

    if (_analogueStick) _analogueStick->_pKnobColor(aiming ? GetSlingshotColor(pull) : COLOR_WHITE);
}

// ---- every physics step: forces and arm targets ----

void UIKestrixControl::OnFixedUpdate() {
    Player* player = Player::_pInstance();
    if (!player) return;

    if (!player->_pIsHoldingWall()) {
        if (_pIsTouching()) {
            player->RotateTowardsAngle(-_pDragAngle(), _playerRotationSpeed, DRAG_TURN_DAMPING);
            player->EnsureMinVelocity(_pNormDrag() * _playerSpeed, _playerSpeedAccel);
        } else if (engine::Rigidbody* body = TorsoBody(player)) {
            const Vector3 v = body->velocity();
            if (v.sqrMagnitude() > FLIGHT_TURN_MIN_SQR_SPEED)
                player->RotateTowardsAngle(TrelkEngine::Extensions::GetVelocityAngleCCW(body),
                                           v.magnitude() * FLIGHT_TURN_SPEED_PER_SPEED, FLIGHT_TURN_DAMPING);
        }
    }

    if (!_pHasInteracted()) return;
    const float dt = engine::Time::deltaTime();
    const float pull = _pNormDrag().magnitude();
    const float dragAngle = _pDragAngleRelativeToPlayer();
    if (Arm* arm = player->_pArmLeft()) UpdateArm(arm, pull, dragAngle, dt);
    if (Arm* arm = player->_pArmRight()) UpdateArm(arm, pull, dragAngle, dt);
}

void UIKestrixControl::UpdateArm(Arm* arm, float m, float d, float dt) {
    const float s = _slingshotAngleRelativeToPlayer;
    const bool isLeft = arm->_pLeftOrRight() == eLeftOrRight::LEFT;
    const float side = isLeft ? 180.0f : 0.0f;
    const bool aiming = _pIsAimingSlingshot();

    Vector2 target;
    float halfLife = FREE_ARM_HALF_LIFE;
    if (arm->_pIsHoldingWall()) {
        halfLife = WALL_ARM_HALF_LIFE;
        if (aiming)  // along the drag, shortening with the pull: the body is drawn to the wall
            target = Vector2{Cos(side - s), -Sin(s)} * (1.0f - m);
        else  // opposite the drag: the body moves along the drag around the hold
            target = Vector2{Cos(-(d + 90.0f)), Sin(-(d + 90.0f))} * m;
    } else if (aiming) {  // the free hand points fully along the launch
        target = Vector2{Cos(s + side), Sin(s)};
    } else {  // free flight: along the drag, an empty hand never across the body
        target = Vector2{Cos(90.0f - d), Sin(90.0f - d)} * m;
        const bool across = isLeft ? target.x > 0.0f : target.x < 0.0f;
        if (!arm->_pHeldObject() && across) target.x = 0.0f;
    }
    arm->_pNormExtensionVector(
        TrelkEngine::MathHelper::LambdaApproach(arm->_pNormExtensionVector(), target, halfLife, dt));
}

}  // namespace game
