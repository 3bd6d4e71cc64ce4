#pragma once
// One of the player's arms: a hand body joined to the torso by a configurable
// joint whose connected anchor the controls move (the shoulder point plus an
// extension of at most the arm's length, in the torso's frame). While its grab
// flag is set the hand takes hold of any holdable it touches with a second,
// locked joint; clearing the flag lets go at the next physics step, throwing a
// loose object with the hand's recent velocity.

#include <optional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/transform/Transform.h"
#include "game/player/CalculateVelocityFromDeltaPos.h"
#include "game/player/eLeftOrRight.h"

namespace game {

class Player;
class Holdable;
class IKControl;

class Arm : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[Arm] ";
    // Declared; no behaviour reads them.
    static constexpr float DEFAULT_ANGLE = 25.0f;
    static constexpr float DEFAULT_NORM_EXTENSION = 0.5f;
    // The hold joint's rotation drive, and how long after a release the
    // player and the thrown object keep passing through each other (real seconds).
    static constexpr float HOLD_DRIVE_SPRING = 30.0f;
    static constexpr float HOLD_DRIVE_DAMPER = 3.0f;
    static constexpr float HOLD_DRIVE_MAX_FORCE = 2147483648.0f;
    static constexpr float RESTORE_CONTACTS_DELAY = 0.5f;

    // ---- editor values and links ----
    eLeftOrRight _leftOrRight = eLeftOrRight::LEFT;
    engine::Ref<Player> _player;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::ConfigurableJoint> _bodyJoint;  // on the hand, connected to the torso
    float _length = 0.5f;
    engine::Ref<engine::SphereCollider> _collider;
    engine::Ref<CalculateVelocityFromDeltaPos> _velocityCalculator;
    engine::Ref<Arm> _otherArm;
    engine::Ref<IKControl> _ikControl;

    // ---- state ----
    engine::Ref<engine::ConfigurableJoint> _heldObjectJoint;
    engine::Ref<Holdable> _heldObject;
    bool _wasGrabbingLastFixedUpdate = false;
    engine::Vector2 _connectedAnchorOrigin;  // the shoulder, torso frame

    eLeftOrRight _pLeftOrRight() const { return _leftOrRight; }
    Arm* _pOtherArm() const { return _otherArm.get(); }
    Holdable* _pHeldObject() const { return _heldObject.get(); }
    bool _pIsGrabbing() const { return isGrabbing_; }
    void _pIsGrabbing(bool value) { isGrabbing_ = value; }
    engine::Vector2 _pExtensionVector() const { return extension_; }
    // Clamped to the arm's length; moves the body joint's connected anchor.
    void _pExtensionVector(engine::Vector2 value);
    engine::Vector2 _pNormExtensionVector() const;
    void _pNormExtensionVector(engine::Vector2 value);
    bool _pIsHoldingWall() const;
    engine::Vector2 _pWorldShoulderPos() const;

    // Takes hold; with a contact point and normal the hand holds at the contact.
    void HoldObject(Holdable* holdable, std::optional<engine::Vector2> contactPoint = std::nullopt,
                    std::optional<engine::Vector2> contactNormal = std::nullopt);
    // Lets go; a loose object is thrown with the hand's recent velocity.
    void ReleaseHeldObject();
    void SetCollisionsEnabledWith(const std::vector<engine::Collider*>& others, bool enabled);
    // Puts the model's hand on transform (none: back on its own anchor).
    void SetIKAnchorOverride(engine::Transform* transform, bool doAnchorRotation);
    // Keeps an aim from crossing the body: beyond +-90 degrees the extension
    // shrinks by |sin| and the angle is clamped.
    static void PreventAngleAndExtensionFromCrossingBody(float& angle, float& normExtension);

protected:
    void Awake() override;
    void OnFixedUpdate() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    struct PendingRestore {
        int id;
        std::vector<engine::Ref<engine::Collider>> colliders;
    };

    void UpdateJointOffset();
    void TryToGrab(const engine::Collision& collision);
    engine::Transform* TorsoTransform() const;
    void RestoreContacts(int id);

    bool isGrabbing_ = false;
    engine::Vector2 extension_;
    std::vector<PendingRestore> pendingRestores_;
    int nextRestoreId_ = 0;
};

}  // namespace game
