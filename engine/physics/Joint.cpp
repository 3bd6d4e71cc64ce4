/*
 * Holds the settings side of physics joints: setters check and store values, then tell the physics
 * world how much of the simulated constraint has to change. Limits, motions, drives and targets go
 * through SettingsChanged(), anchors through UpdateJointFrames(), while axes and the connected
 * body also set needsCapture_ and mark the joint dirty. The Describe() overrides turn the stored
 * settings into one AxisSetup, with indices 0-2 linear and 3-5 angular. Non-finite input is logged
 * and dropped, leaving the previous value in force.
 */
#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/transform/Transform.h"

namespace engine {

using detail::PhysicsWorld;

namespace {

// Always returns false, so DriveOk can log and reject in one statement; the setters that call it
// directly ignore the result.
bool Refused(const Component* c, const char* what) {
    Log::Error(std::string("[Joint] Refused a non-finite ") + what + " for '" +
                   (c->gameObject() ? c->gameObject()->name() : c->name()) + "'",
               c);
    return false;
}

// A damper alone is enough to switch a drive on; the force cap plays no part here.
bool DriveOn(const JointDrive& d) { return d.positionSpring > 0.0f || d.positionDamper > 0.0f; }

// Negative values are clamped here, not in the drive setters, so the getters still return what was
// passed in. Spring -5 with damper 2 gives an active drive with stiffness 0 and damping 2.
void SetDrive(Joint::AxisSetup& s, int i, const JointDrive& d) {
    s.spring[i] = DriveOn(d);
    s.stiffness[i] = std::max(d.positionSpring, 0.0f);
    s.damping[i] = std::max(d.positionDamper, 0.0f);
    s.maxForce[i] = std::max(d.maximumForce, 0.0f);
}

// A drive with a non-finite spring or damper (or a NaN cap) is refused.
bool DriveOk(const Component* c, const JointDrive& d) {
    // An infinite maximumForce passes and means no cap; only NaN is rejected there.
    if (std::isfinite(d.positionSpring) && std::isfinite(d.positionDamper) && !std::isnan(d.maximumForce)) return true;
    return Refused(c, "drive");
}

}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
    if (registered_) {
        // Instance() can be null, so the world is tested before each use outside OnAttached().
        if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Remove(this);
    }
}

void Joint::OnAttached() {
    // Joints on template assets are not added to the simulation.
    if (gameObject()->isTemplateAsset()) return;
    PhysicsWorld::Get().Add(this);
}

void Joint::OnHierarchyActiveChanged(bool) {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkDirty(this);
}

void Joint::OnDetaching() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Remove(this);
}

void Joint::connectedBody(Rigidbody* body) {
    // A reference to a destroyed body never counts as unchanged, so assigning null after the
    // connected body was destroyed still triggers a new capture.
    if (body == connectedBody_.get() && !connectedBody_.IsDestroyed()) return;
    connectedBody_ = body;
    needsCapture_ = true;
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkDirty(this);
}

void Joint::anchor(const Vector3& value) {
    if (!detail::IsFinite(value)) {
        Refused(this, "anchor");
        return;
    }
    anchor_ = value;
    // With a capture pending there is nothing to update, as connectedAnchor() works the point out
    // on demand. Otherwise, with no rotation or scaling, this object at (0,5,0) and anchor (0,1,0)
    // give world point (0,6,0); a connected body at (0,4,0) then stores (0,2,0), and no body
    // stores (0,6,0).
    if (autoConfigureConnectedAnchor_ && !needsCapture_) {
        // The connected anchor follows: the joint keeps its bodies where they are.
        const Vector3 world = transform()->TransformPoint(anchor_);
        Rigidbody* b = connectedBody_.get();
        connectedAnchor_ = b ? b->transform()->InverseTransformPoint(world) : world;
    }
    // Moves the frames without setting needsCapture_, so the captured rest rotation is not
    // requested anew.
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->UpdateJointFrames(this);
}

Vector3 Joint::connectedAnchor() const {
    // Until the capture has run, connectedAnchor_ may be out of date, so the value is computed
    // from the current transforms and not stored.
    if (autoConfigureConnectedAnchor_ && needsCapture_) {
        const Vector3 world = transform()->TransformPoint(anchor_);
        Rigidbody* b = connectedBody_.get();
        return b ? b->transform()->InverseTransformPoint(world) : world;
    }
    return connectedAnchor_;
}

void Joint::connectedAnchor(const Vector3& value) {
    if (!detail::IsFinite(value)) {
        Refused(this, "connected anchor");
        return;
    }
    connectedAnchor_ = value;
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->UpdateJointFrames(this);
}

void Joint::autoConfigureConnectedAnchor(bool value) {
    if (value == autoConfigureConnectedAnchor_) return;
    // Turning it off keeps the anchor it had found.
    if (!value) connectedAnchor_ = connectedAnchor();
    // Must come after the read above: connectedAnchor() computes a pending anchor only while this
    // flag is still true.
    autoConfigureConnectedAnchor_ = value;
}

void Joint::axis(const Vector3& value) {
    if (!detail::IsFinite(value)) {
        Refused(this, "axis");
        return;
    }
    axis_ = value;
    FrameChanged();
}

void Joint::breakForce(float value) {
    if (std::isnan(value)) {
        Refused(this, "break force");
        return;
    }
    // A negative force becomes 0, and infinity is kept as unbreakable.
    breakForce_ = std::max(value, 0.0f);
    if (constraint_) {
        const float step = Time::fixedDeltaTime();
        // Bullet compares against an impulse, so the force is multiplied by the fixed step: 500 at
        // a step of 0.02 gives a threshold of 10. Before the constraint exists, only breakForce_
        // is stored.
        constraint_->setBreakingImpulseThreshold(std::isfinite(breakForce_) ? breakForce_ * step : SIMD_INFINITY);
    }
}

void Joint::enableCollision(bool value) {
    if (enableCollision_ == value) return;
    enableCollision_ = value;
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkDirty(this);
}

// Leaves needsCapture_ alone, so changing a limit or drive does not redefine the rest pose.
void Joint::SettingsChanged() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->ApplyJointSetup(this);
}

// Makes the pose at the next capture the new rest pose, unlike SettingsChanged().
void Joint::FrameChanged() {
    needsCapture_ = true;
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkDirty(this);
}

// ---- fixed ----

void FixedJoint::Describe(AxisSetup& s) const {
    for (int i = 0; i < 6; ++i) {
        s.motion[i] = ConfigurableJointMotion::Locked;
        s.lower[i] = s.upper[i] = 0.0f;
        s.spring[i] = false;
        s.stiffness[i] = s.damping[i] = 0.0f;
        s.maxForce[i] = 0.0f;
    }
    s.targetPosition = Vector3::zero();
    s.targetRotation = Quaternion::identity();
}

// ---- configurable ----

void ConfigurableJoint::Describe(AxisSetup& s) const {
    for (int i = 0; i < 6; ++i) s.motion[i] = motion_[i];
    for (int i = 0; i < 3; ++i) {
        // One limit serves all three linear axes: 0.5 allows -0.5 to 0.5 on each.
        s.lower[i] = -linearLimit_.limit;
        s.upper[i] = linearLimit_.limit;
    }
    // Angular limits are stored in degrees and handed over in radians. The x range may be
    // lopsided: -20 and 70 become about -0.349 and 1.222.
    s.lower[3] = lowAngularXLimit_.limit * Mathf::Deg2Rad;
    s.upper[3] = highAngularXLimit_.limit * Mathf::Deg2Rad;
    // Negating gives a valid range because the y and z setters store the limit's absolute value.
    s.lower[4] = -angularYLimit_.limit * Mathf::Deg2Rad;
    s.upper[4] = angularYLimit_.limit * Mathf::Deg2Rad;
    s.lower[5] = -angularZLimit_.limit * Mathf::Deg2Rad;
    s.upper[5] = angularZLimit_.limit * Mathf::Deg2Rad;
    SetDrive(s, 0, xDrive_);
    SetDrive(s, 1, yDrive_);
    SetDrive(s, 2, zDrive_);
    // Slerp applies one drive to all three angular axes; the x and yz drives stay stored but
    // unused until the mode changes back.
    if (rotationDriveMode_ == RotationDriveMode::Slerp) {
        for (int i = 3; i < 6; ++i) SetDrive(s, i, slerpDrive_);
    } else {
        SetDrive(s, 3, angularXDrive_);
        SetDrive(s, 4, angularYZDrive_);
        SetDrive(s, 5, angularYZDrive_);
    }
    s.targetPosition = targetPosition_;
    s.targetRotation = targetRotation_;
}

// The axis index follows AxisSetup, 0 to 5, and is not range-checked.
void ConfigurableJoint::SetMotion(int axis, ConfigurableJointMotion m) {
    if (motion_[axis] == m) return;
    motion_[axis] = m;
    SettingsChanged();
}

void ConfigurableJoint::secondaryAxis(const Vector3& value) {
    if (!detail::IsFinite(value)) {
        Log::Error("[Joint] Refused a non-finite secondary axis", this);
        return;
    }
    secondaryAxis_ = value;
    FrameChanged();
}

namespace {
bool LimitOk(const SoftJointLimit& v) { return std::isfinite(v.limit); }
}  // namespace

// Generates setters for the symmetric limits. The sign is dropped, so -30 is stored as 30, which
// Describe() relies on when it negates the limit for the lower bound.
#define KELVO_JOINT_LIMIT_SETTER(NAME, FIELD)                         \
    void ConfigurableJoint::NAME(const SoftJointLimit& v) {           \
        if (!LimitOk(v)) {                                            \
            Log::Error("[Joint] Refused a non-finite " #NAME, this);  \
            return;                                                   \
        }                                                             \
        FIELD = v;                                                    \
        FIELD.limit = std::fabs(FIELD.limit);                         \
        SettingsChanged();                                            \
    }
KELVO_JOINT_LIMIT_SETTER(linearLimit, linearLimit_)
KELVO_JOINT_LIMIT_SETTER(angularYLimit, angularYLimit_)
KELVO_JOINT_LIMIT_SETTER(angularZLimit, angularZLimit_)
#undef KELVO_JOINT_LIMIT_SETTER

// The x limits are signed: low below zero, high above.
void ConfigurableJoint::lowAngularXLimit(const SoftJointLimit& v) {
    if (!LimitOk(v)) {
        Log::Error("[Joint] Refused a non-finite lowAngularXLimit", this);
        return;
    }
    // Stored with its sign, unlike the symmetric limits, because Describe() uses it directly as
    // the lower bound.
    lowAngularXLimit_ = v;
    SettingsChanged();
}

void ConfigurableJoint::highAngularXLimit(const SoftJointLimit& v) {
    if (!LimitOk(v)) {
        Log::Error("[Joint] Refused a non-finite highAngularXLimit", this);
        return;
    }
    highAngularXLimit_ = v;
    SettingsChanged();
}

void ConfigurableJoint::xDrive(const JointDrive& d) {
    if (!DriveOk(this, d)) return;
    xDrive_ = d;
    SettingsChanged();
}
void ConfigurableJoint::yDrive(const JointDrive& d) {
    if (!DriveOk(this, d)) return;
    yDrive_ = d;
    SettingsChanged();
}
void ConfigurableJoint::zDrive(const JointDrive& d) {
    if (!DriveOk(this, d)) return;
    zDrive_ = d;
    SettingsChanged();
}

void ConfigurableJoint::targetPosition(const Vector3& v) {
    if (!detail::IsFinite(v)) {
        Log::Error("[Joint] Refused a non-finite target position", this);
        return;
    }
    targetPosition_ = v;
    SettingsChanged();
}

void ConfigurableJoint::rotationDriveMode(RotationDriveMode m) {
    rotationDriveMode_ = m;
    SettingsChanged();
}
void ConfigurableJoint::slerpDrive(const JointDrive& d) {
    if (!DriveOk(this, d)) return;
    slerpDrive_ = d;
    SettingsChanged();
}
void ConfigurableJoint::angularXDrive(const JointDrive& d) {
    if (!DriveOk(this, d)) return;
    angularXDrive_ = d;
    SettingsChanged();
}
void ConfigurableJoint::angularYZDrive(const JointDrive& d) {
    if (!DriveOk(this, d)) return;
    angularYZDrive_ = d;
    SettingsChanged();
}

void ConfigurableJoint::targetRotation(const Quaternion& q) {
    if (!detail::IsFinite(q)) {
        Log::Error("[Joint] Refused a non-finite target rotation", this);
        return;
    }
    // Normalised on storing, so a scaled quaternion such as (0,0,0,2) is kept as the unit rotation
    // (0,0,0,1).
    targetRotation_ = q.normalized();
    SettingsChanged();
}

}  // namespace engine
