/*
 * Moves a hand by shifting the connected anchor of its body joint, and holds things with a second
 * joint created on contact. Awake derives the shoulder point, and the extension setters add a
 * clamped offset to it. Collision callbacks lead through TryToGrab to HoldObject, while
 * OnFixedUpdate calls ReleaseHeldObject once the grab flag drops. Releasing a loose object queues
 * a delayed RestoreContacts, because holding it switched off its collisions with the player;
 * OnDisable empties that queue early.
 */
#include "game/player/Arm.h"

#include <cmath>

#include "core/extensions/ExtensionsEngineObjects.h"
#include "core/maths/MathHelperScalar.h"
#include "engine/log/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "game/player/Holdable.h"
#include "game/player/IKControl.h"
#include "game/player/Player.h"
#include "game/player/Torso.h"

namespace game {

using engine::ConfigurableJointMotion;
using engine::Vector2;
using engine::Vector3;

// ---- creation ----

void Arm::Awake() {
    engine::ConfigurableJoint* joint = _bodyJoint.get();
    engine::Transform* torso = TorsoTransform();
    if (!joint || !torso) {
        engine::Log::Error(std::string(LOG_TAG) + "'" + gameObject()->name() +
                               "' has no body joint connected to a torso; the arm cannot reach",
                           this);
        return;
    }
    // UpdateJointOffset writes the connected anchor itself, so the joint must not compute its own.
    joint->autoConfigureConnectedAnchor(false);
    // The shoulder: _length along the arm's own x axis, outward for the left
    // arm (+x) and the right arm (-x), in the torso's frame.
    const float side = _leftOrRight == eLeftOrRight::LEFT ? 1.0f : -1.0f;
    const Vector3 shoulderWorld = transform()->position() + transform()->right() * (side * _length);
    // With an unrotated, unscaled torso at the origin and an unrotated left hand at x = -0.8, a
    // _length of 0.5 puts the shoulder at x = -0.3.
    const Vector3 local = torso->InverseTransformPoint(shoulderWorld);
    _connectedAnchorOrigin = Vector2{local.x, local.y};
    UpdateJointOffset();
}

engine::Transform* Arm::TorsoTransform() const {
    // The body the joint is connected to wins, since the anchor is expressed in that body's frame;
    // the player's torso is the fallback.
    if (_bodyJoint && _bodyJoint->connectedBody()) return _bodyJoint->connectedBody()->transform();
    if (_player && _player->_pTorso()) return _player->_pTorso()->transform();
    return nullptr;
}

// ---- reach ----

void Arm::_pExtensionVector(Vector2 value) {
    // The new value is compared before clamping. With _length 0.5, (0.6, 0.8) is stored as (0.3,
    // 0.4), so passing it again does not return here but recomputes the same anchor.
    if (value == extension_) return;
    extension_ = Vector2::ClampMagnitude(value, _length);
    UpdateJointOffset();
}

// A zero-length arm reports zero instead of dividing by zero.
Vector2 Arm::_pNormExtensionVector() const { return _length != 0.0f ? extension_ / _length : Vector2::zero(); }

void Arm::_pNormExtensionVector(Vector2 value) { _pExtensionVector(value * _length); }

void Arm::UpdateJointOffset() {
    if (!_bodyJoint) return;
    const Vector2 anchor = _connectedAnchorOrigin + extension_;
    _bodyJoint->connectedAnchor(Vector3{anchor.x, anchor.y, 0.0f});
}

Vector2 Arm::_pWorldShoulderPos() const {
    engine::Transform* torso = TorsoTransform();
    if (!torso) return Vector2::zero();
    const Vector3 p = torso->TransformPoint(Vector3{_connectedAnchorOrigin.x, _connectedAnchorOrigin.y, 0.0f});
    return Vector2{p.x, p.y};
}

bool Arm::_pIsHoldingWall() const { return _heldObject && _heldObject->_pIsWall(); }

void Arm::PreventAngleAndExtensionFromCrossingBody(float& angle, float& normExtension) {
    const float wrapped = TrelkEngine::MathHelper::Wrap(angle, -180.0f, 180.0f);
    // Aims within 90 degrees to either side leave both arguments untouched.
    if (std::fabs(wrapped) <= 90.0f) return;
    // The sine comes from the wrapped angle, not the clamped one, whose sine would be 1 or -1 and
    // shrink nothing. An angle of 150 with extension 0.8 becomes 90 with 0.4; straight behind, at
    // 180, the extension falls to about zero.
    normExtension *= std::fabs(std::sin(wrapped * engine::Mathf::Deg2Rad));
    angle = engine::Mathf::Clamp(wrapped, -90.0f, 90.0f);
}

// ---- physics step ----

void Arm::OnFixedUpdate() {
    if (_rigidbody) _rigidbody->WakeUp();  // a hand never sleeps
    // A hold joint whose object has gone is let go of, so the hand is never
    // left joined to nothing (it would hang on the world).
    if (_heldObjectJoint && !_heldObject) ReleaseHeldObject();
    // Release happens only on the step where the flag is seen to change to false, so an object
    // given by a direct HoldObject call while the flag is already clear stays held.
    if (isGrabbing_ != _wasGrabbingLastFixedUpdate) {
        if (!isGrabbing_ && _heldObject) ReleaseHeldObject();
        _wasGrabbingLastFixedUpdate = isGrabbing_;
    }
}

void Arm::OnCollisionEnter(const engine::Collision& collision) { TryToGrab(collision); }
// Stay is handled as well as Enter, so a hand already resting on something can take it when the
// grab flag is set later.
void Arm::OnCollisionStay(const engine::Collision& collision) { TryToGrab(collision); }

void Arm::TryToGrab(const engine::Collision& collision) {
    if (!isGrabbing_ || _heldObject) return;
    engine::Collider* touched = collision.collider();
    // The search goes up the parents, so touching a child collider finds the Holdable above it.
    Holdable* holdable = touched ? touched->GetComponentInParent<Holdable>() : nullptr;
    if (!holdable) return;
    // A second wall is never taken.
    if (holdable->_pIsWall() && _player && _player->_pIsHoldingWall()) return;
    if (collision.contactCount() == 0) return;
    const engine::ContactPoint& c = collision.GetContact(0);
    // Dropping z can shorten the normal, and HoldObject scales it by the hand's radius, so it is
    // brought back to unit length.
    const Vector2 normal = Vector2{c.normal.x, c.normal.y}.normalized();
    HoldObject(holdable, Vector2{c.point.x, c.point.y}, normal);
}

// ---- holding ----

void Arm::HoldObject(Holdable* holdable, std::optional<Vector2> contactPoint, std::optional<Vector2> contactNormal) {
    if (!engine::IsAlive(holdable)) {
        engine::Log::Error(std::string(LOG_TAG) + "HoldObject needs something to hold", this);
        return;
    }
    // Whatever was held (or any hold joint left over) goes first.
    if (_heldObject || _heldObjectJoint) ReleaseHeldObject();
    _heldObject = holdable;

    auto* joint = gameObject()->AddComponent<engine::ConfigurableJoint>();
    _heldObjectJoint = joint;
    engine::Rigidbody* body = holdable->_pRigidbody();
    joint->connectedBody(body);
    joint->autoConfigureConnectedAnchor(false);

    Vector3 hold = transform()->position();
    if (contactPoint && contactNormal) {
        const float radius = _collider ? _collider->radius() : 0.0f;
        // The contact lies on the hand's surface, so its centre is one radius out along the
        // normal: contact (1, 0), normal (-1, 0) and radius 0.1 give (0.9, 0).
        const Vector2 p = *contactPoint + *contactNormal * radius;
        hold = Vector3{p.x, p.y, 0.0f};
    }
    // The connected anchor is in the held body's local space; with no body to connect to, it stays
    // a world position.
    if (body) hold = body->transform()->InverseTransformPoint(hold);
    joint->connectedAnchor(hold);

    // Rotation about z is not locked here. Only the loose-object branch below locks it, so on a
    // wall the drive is what turns the hand.
    joint->angularXMotion(ConfigurableJointMotion::Locked);
    joint->angularYMotion(ConfigurableJointMotion::Locked);
    joint->xMotion(ConfigurableJointMotion::Locked);
    joint->yMotion(ConfigurableJointMotion::Locked);
    joint->zMotion(ConfigurableJointMotion::Locked);
    joint->projectionMode(engine::JointProjectionMode::PositionAndRotation);
    joint->projectionDistance(0.0f);

    if (contactNormal) {
        // The hand turns its right axis onto the normal (the right hand its left axis).
        const Vector3 right = transform()->right();
        // A left hand whose right axis is (1, 0), meeting normal (0, 1), has a signed angle of 90
        // and gets a target of -90. A right hand with the same axis meeting (-1, 0) gets 180 - 180
        // = 0, as its left axis already lies on the normal.
        const float angle = (_leftOrRight == eLeftOrRight::RIGHT ? 180.0f : 0.0f) -
                            Vector2::SignedAngle(Vector2{right.x, right.y}, *contactNormal);
        joint->targetRotation(engine::Quaternion::AngleAxis(angle, Vector3::forward()));
    }
    joint->rotationDriveMode(engine::RotationDriveMode::Slerp);
    joint->slerpDrive(engine::JointDrive{HOLD_DRIVE_SPRING, HOLD_DRIVE_DAMPER, HOLD_DRIVE_MAX_FORCE});

    if (!holdable->_pIsWall()) {
        // Without this the held object would push against the player's own colliders;
        // RestoreContacts undoes it after release.
        if (_player) _player->SetCollisionsEnabledWith(holdable->_pColliders(), false);
        joint->angularZMotion(ConfigurableJointMotion::Locked);
        joint->projectionAngle(0.0f);
    } else if (_bodyJoint) {
        // Pinned to a wall, the torso hangs on this hand.
        _bodyJoint->projectionMode(engine::JointProjectionMode::PositionAndRotation);
    }
}

void Arm::ReleaseHeldObject() {
    Holdable* held = _heldObject.get();
    // A joint whose object is gone still has to be removed, so only the absence of both ends the
    // call here.
    if (!held && !_heldObjectJoint) return;
    // The joint goes immediately, so it no longer constrains the body when the throw velocity is
    // written below.
    if (_heldObjectJoint) engine::Object::DestroyImmediate(_heldObjectJoint.get());
    _heldObjectJoint = nullptr;

    if (held && !held->_pIsWall()) {
        // Thrown at once; the player and the object pass through each other a little longer.
        if (engine::Rigidbody* body = held->_pRigidbody(); body && _velocityCalculator) {
            const Vector2 v = _velocityCalculator->GetMaxVelocityFromHistory();
            body->velocity(Vector3{v.x, v.y, 0.0f});
        }
        const std::vector<engine::Collider*> colliders = held->_pColliders();
        PendingRestore pending{nextRestoreId_++, {colliders.begin(), colliders.end()}};
        // The id is read before the entry is moved into the queue. The callback keeps an id, not
        // an index, because erasing earlier entries shifts the later ones.
        const int id = pending.id;
        pendingRestores_.push_back(std::move(pending));
        const auto routine =
            TrelkEngine::Extensions::DoWithDelay(this, [this, id] { RestoreContacts(id); }, RESTORE_CONTACTS_DELAY);
        // An arm that cannot wait restores them now rather than never.
        if (!routine) RestoreContacts(id);
    } else if (held && _bodyJoint) {
        // Undoes the projection that HoldObject switched on for a wall.
        _bodyJoint->projectionMode(engine::JointProjectionMode::None);
    }
    _heldObject = nullptr;
    if (_player && _player->_pTorso()) _player->_pTorso()->EnsureVelocityMatchesDeltaPos();
}

void Arm::RestoreContacts(int id) {
    // An id that was already restored matches nothing, so a repeated call has no effect.
    for (std::size_t i = 0; i < pendingRestores_.size(); ++i) {
        if (pendingRestores_[i].id != id) continue;
        // An object taken hold of again meanwhile stays apart from the player.
        std::vector<engine::Collider*> alive;
        for (const auto& c : pendingRestores_[i].colliders)
            if (c && !(_player && _player->GetArmHoldingObject(c.get()))) alive.push_back(c.get());
        // The entry is erased whether or not there is a player, which is what lets the loop in
        // OnDisable end.
        pendingRestores_.erase(pendingRestores_.begin() + static_cast<std::ptrdiff_t>(i));
        if (_player) _player->SetCollisionsEnabledWith(alive, true);
        return;
    }
}

void Arm::OnDisable() {
    // The delayed restores die with this arm's routines: run them now.
    while (!pendingRestores_.empty()) RestoreContacts(pendingRestores_.front().id);
}

void Arm::SetCollisionsEnabledWith(const std::vector<engine::Collider*>& others, bool enabled) {
    if (!_collider) return;
    // IgnoreCollision takes the opposite sense, hence the negated flag.
    for (engine::Collider* c : others)
        if (engine::IsAlive(c)) engine::Physics::IgnoreCollision(c, _collider.get(), !enabled);
}

void Arm::SetIKAnchorOverride(engine::Transform* target, bool doAnchorRotation) {
    if (!_ikControl) {
        engine::Log::Error(std::string(LOG_TAG) + "No IK control linked", this);
        return;
    }
    _ikControl->_pAnchorOverride(target);
    _ikControl->_pDoAnchorRotation(doAnchorRotation);
}

}  // namespace game
