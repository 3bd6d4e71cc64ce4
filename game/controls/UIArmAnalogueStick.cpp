#include "game/controls/UIArmAnalogueStick.h"

#include <cmath>

#include "core/maths/MathHelperScalar.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/transform/RectTransform.h"
#include "game/camera/CameraController.h"
#include "game/player/Arm.h"
#include "game/player/Player.h"

namespace game {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// The torso's roll against the game camera; a level without a camera rig
// reads as unrolled rather than asking (and logging) every frame.
float PlayerRoll(const Player* player) {
    return player && CameraController::_pInstance() ? player->GetAngleRelativeToCam() : 0.0f;
}

Quaternion Roll(float degrees) { return Quaternion::AngleAxis(degrees, Vector3::forward()); }

Vector2 Turn(const Quaternion& q, Vector2 v) {
    const Vector3 r = q * Vector3{v.x, v.y, 0.0f};
    return Vector2{r.x, r.y};
}

}  // namespace

// ---- creation and the arm driven ----

void UIArmAnalogueStick::Awake() {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
    _radius = rect ? rect->rect().width * 0.5f : 0.0f;
    if (UsableRadius() == 0.0f)
        engine::Log::Error(std::string(LOG_TAG) + "'" + gameObject()->name() +
                               "' has no width to measure a drag on; the stick drives nothing",
                           this);
    SetAlpha(_pAlphaNotDragging());
}

float UIArmAnalogueStick::UsableRadius() const {
    return _radius > 0.0f && std::isfinite(_radius) ? _radius : 0.0f;
}

void UIArmAnalogueStick::_pCurrentlyControllingArm(Arm* value) {
    Arm* current = controllingArm_.get();
    if (value == current) return;
    if (current) current->_pIsGrabbing(false);
    controllingArm_ = value;
    if (value) value->_pIsGrabbing(true);
}

void UIArmAnalogueStick::SetAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->alpha(alpha);
}

// ---- every frame ----

void UIArmAnalogueStick::OnUpdate() {
    Player* player = Player::_pInstance();
    if (!player) return;
    if (_transBg) _transBg->localRotation(Roll(PlayerRoll(player)));
    if (!_pIsTouching()) return;
    const float radius = UsableRadius();
    if (radius == 0.0f) return;  // n = k / radius would be NaN
    HandleTouch(player, radius);
}

void UIArmAnalogueStick::HandleTouch(Player* player, float radius) {
    const float roll = PlayerRoll(player);
    Vector2 k = Vector2::ClampMagnitude(_localTouchPos, radius);

    if (!_allowReachAcrossBody) {
        // A side this stick may not drive folds onto the torso's vertical axis.
        const Vector2 inTorso = Turn(Roll(-roll), k);
        if ((inTorso.x < 0.0f && !_controlLeftArm) || (inTorso.x > 0.0f && !_controlRightArm))
            k = Turn(Roll(roll), Vector2{0.0f, inTorso.y});
    }

    const Vector2 n = k / radius;
    // The drag's direction clockwise from the torso's up axis.
    const float a = TrelkEngine::MathHelper::Wrap(std::atan2(n.x, n.y) * 57.29578f + roll, -180.0f, 180.0f);
    if (_transKnob) _transKnob->localPosition(Vector3{k.x, k.y, 0.0f});

    eLeftOrRight side;
    if (_controlLeftArm)
        side = _controlRightArm && a > 0.0f ? eLeftOrRight::RIGHT : eLeftOrRight::LEFT;
    else
        side = _controlRightArm ? eLeftOrRight::RIGHT : eLeftOrRight::LEFT;
    if (_imgKnob) _imgKnob->color(side == eLeftOrRight::RIGHT ? COLOR_RIGHT_ARM : COLOR_LEFT_ARM);

    _pCurrentlyControllingArm(player->GetArm(side));
    if (Arm* arm = _pCurrentlyControllingArm()) {
        const float toRad = engine::Mathf::Deg2Rad;
        arm->_pNormExtensionVector(Vector2{std::cos((90.0f - a) * toRad), std::sin((90.0f - a) * toRad)} *
                                   n.magnitude());
    }
}

// ---- touch begins or ends ----

void UIArmAnalogueStick::OnIsTouchingChanged() {
    const bool touching = _pIsTouching();
    SetAlpha(touching ? 1.0f : _pAlphaNotDragging());
    if (!touching) {
        _pCurrentlyControllingArm(nullptr);  // that hand lets go in its next physics step
        return;
    }
    if (_positionAtFinger) PlaceUnderFinger(Player::_pInstance());
}

void UIArmAnalogueStick::PlaceUnderFinger(Player* player) {
    if (!player) return;
    const Arm* arm = player->GetArm(_controlLeftArm ? eLeftOrRight::LEFT : eLeftOrRight::RIGHT);
    const Vector2 v = arm ? Turn(Roll(PlayerRoll(player)), arm->_pNormExtensionVector()) : Vector2::zero();
    const Vector2 offset = v * UsableRadius();

    engine::Transform* t = transform();
    const Vector3 fingerWorld = t->TransformPoint(Vector3{_localTouchPos.x, _localTouchPos.y, 0.0f});
    engine::Transform* parent = t->parent();
    const Vector3 fingerInParent = parent ? parent->InverseTransformPoint(fingerWorld) : fingerWorld;
    t->localPosition(Vector3{fingerInParent.x - offset.x, fingerInParent.y - offset.y, t->localPosition().z});
    if (_transKnob) _transKnob->localPosition(Vector3{offset.x, offset.y, 0.0f});

    // The finger measured again from the moved stick, so the frames before the
    // next drag event read it where it is.
    const Vector3 local = t->InverseTransformPoint(fingerWorld);
    _localTouchPos = Vector2{local.x, local.y};
    _localTouchStartPos = _localTouchPos;
}

}  // namespace game
