#pragma once
// Joints tie the body on their own object to a connected body, or to the
// world when there is none. The joint frame sits at `anchor` on this body
// (axes `axis` and `secondaryAxis`) and at `connectedAnchor` on the other; its
// rest rotation is the relative rotation of the two bodies when the joint was
// configured (at the first physics step after it was added or its connected
// body changed).
//
// Joints may be added, changed and destroyed inside contact and step
// callbacks; a new joint takes effect from the next simulation step.

#include <cstdint>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsTypes.h"

class btGeneric6DofSpring2Constraint;

namespace engine {

class Rigidbody;
namespace detail {
class PhysicsWorld;
}

class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void connectedBody(Rigidbody* body);
    // On this body's object, in its local space.
    const Vector3& anchor() const { return anchor_; }
    void anchor(const Vector3& value);
    // In the connected body's local space, or in world space without one.
    // While autoConfigureConnectedAnchor is on it follows the anchor.
    Vector3 connectedAnchor() const;
    void connectedAnchor(const Vector3& value);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void autoConfigureConnectedAnchor(bool value);
    // Primary axis of the joint frame, in this object's local space.
    const Vector3& axis() const { return axis_; }
    void axis(const Vector3& value);
    // Impulse per step above which the joint breaks (and its component is destroyed).
    float breakForce() const { return breakForce_; }
    void breakForce(float value);
    float breakTorque() const { return breakTorque_; }
    void breakTorque(float value) { breakTorque_ = value; }
    // Whether the two joined bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void enableCollision(bool value);

    // True once the joint takes part in the simulation.
    bool isSimulated() const { return inWorld_; }

    // What a joint kind asks of the simulation, axis by axis.
    struct AxisSetup {
        ConfigurableJointMotion motion[6];  // x, y, z, angular x, y, z
        float lower[6];                     // metres / radians (unused unless Limited)
        float upper[6];
        bool spring[6];
        float stiffness[6];
        float damping[6];
        float maxForce[6];
        Vector3 targetPosition;             // where the drives pull this anchor, joint axes
        Quaternion targetRotation;          // inverse of the rotation the drives turn this body to
    };

protected:
    Joint();
    void OnAttached() override;
    void OnHierarchyActiveChanged(bool active) override;
    void OnDetaching() override;

    virtual void Describe(AxisSetup& setup) const = 0;
    virtual Vector3 secondaryAxisValue() const { return Vector3::up(); }
    virtual JointProjectionMode projection() const { return JointProjectionMode::None; }
    virtual float projectionDistanceValue() const { return 0.1f; }
    virtual float projectionAngleValue() const { return 180.0f; }
    // Limits or drives changed: push them to the simulation now.
    void SettingsChanged();
    // The frame must be captured again (axes changed).
    void FrameChanged();

private:
    friend class detail::PhysicsWorld;

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 connectedAnchor_;
    Vector3 axis_ = Vector3::right();
    bool autoConfigureConnectedAnchor_ = true;
    float breakForce_ = Mathf::Infinity;
    float breakTorque_ = Mathf::Infinity;
    bool enableCollision_ = false;

    // ---- simulation (owned by the physics world) ----
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    Rigidbody* builtBody_ = nullptr;       // bodies the constraint was made with
    Rigidbody* builtConnected_ = nullptr;
    bool registered_ = false;
    bool inWorld_ = false;
    bool dirty_ = false;
    bool needsCapture_ = true;
    bool springs_ = false;                 // some axis has a drive
    bool broken_ = false;
    bool loggedNoBody_ = false;
    std::int64_t projectedStep_ = -1;     // step the projection last handled this joint
    float equilibrium_[6] = {};            // drive targets as the constraint measures them
    // Captured joint frames: on this body's object frame, and on the
    // connected object's frame (or the world), in world units.
    Vector3 frameAPos_;
    Quaternion frameARot_;
    Vector3 frameBPos_;
    Quaternion frameBRot_;
    AxisSetup setup_{};
};

// Holds the two bodies together in place and rotation.
class FixedJoint : public Joint {
protected:
    void Describe(AxisSetup& setup) const override;
};

// Six axes, each locked, limited or free; drives towards a target position
// and rotation; projection of what the solver leaves on the locked axes.
class ConfigurableJoint : public Joint {
public:
    const Vector3& secondaryAxis() const { return secondaryAxis_; }
    void secondaryAxis(const Vector3& value);

    ConfigurableJointMotion xMotion() const { return motion_[0]; }
    void xMotion(ConfigurableJointMotion m) { SetMotion(0, m); }
    ConfigurableJointMotion yMotion() const { return motion_[1]; }
    void yMotion(ConfigurableJointMotion m) { SetMotion(1, m); }
    ConfigurableJointMotion zMotion() const { return motion_[2]; }
    void zMotion(ConfigurableJointMotion m) { SetMotion(2, m); }
    ConfigurableJointMotion angularXMotion() const { return motion_[3]; }
    void angularXMotion(ConfigurableJointMotion m) { SetMotion(3, m); }
    ConfigurableJointMotion angularYMotion() const { return motion_[4]; }
    void angularYMotion(ConfigurableJointMotion m) { SetMotion(4, m); }
    ConfigurableJointMotion angularZMotion() const { return motion_[5]; }
    void angularZMotion(ConfigurableJointMotion m) { SetMotion(5, m); }

    // Distance from the connected anchor allowed on every Limited linear axis.
    const SoftJointLimit& linearLimit() const { return linearLimit_; }
    void linearLimit(const SoftJointLimit& v);
    // Degrees: x from low to high, y and z symmetric.
    const SoftJointLimit& lowAngularXLimit() const { return lowAngularXLimit_; }
    void lowAngularXLimit(const SoftJointLimit& v);
    const SoftJointLimit& highAngularXLimit() const { return highAngularXLimit_; }
    void highAngularXLimit(const SoftJointLimit& v);
    const SoftJointLimit& angularYLimit() const { return angularYLimit_; }
    void angularYLimit(const SoftJointLimit& v);
    const SoftJointLimit& angularZLimit() const { return angularZLimit_; }
    void angularZLimit(const SoftJointLimit& v);

    // Linear drives pull the anchor towards connectedAnchor + targetPosition
    // (joint axes) on the axes that are not locked.
    const JointDrive& xDrive() const { return xDrive_; }
    void xDrive(const JointDrive& d);
    const JointDrive& yDrive() const { return yDrive_; }
    void yDrive(const JointDrive& d);
    const JointDrive& zDrive() const { return zDrive_; }
    void zDrive(const JointDrive& d);
    const Vector3& targetPosition() const { return targetPosition_; }
    void targetPosition(const Vector3& v);

    // The angular drive turns this body so that its rotation relative to the
    // rest pose becomes the inverse of targetRotation (in joint axes).
    RotationDriveMode rotationDriveMode() const { return rotationDriveMode_; }
    void rotationDriveMode(RotationDriveMode m);
    const JointDrive& slerpDrive() const { return slerpDrive_; }
    void slerpDrive(const JointDrive& d);
    const JointDrive& angularXDrive() const { return angularXDrive_; }
    void angularXDrive(const JointDrive& d);
    const JointDrive& angularYZDrive() const { return angularYZDrive_; }
    void angularYZDrive(const JointDrive& d);
    const Quaternion& targetRotation() const { return targetRotation_; }
    void targetRotation(const Quaternion& q);

    JointProjectionMode projectionMode() const { return projectionMode_; }
    void projectionMode(JointProjectionMode m) { projectionMode_ = m; }
    float projectionDistance() const { return projectionDistance_; }
    void projectionDistance(float v) { projectionDistance_ = v < 0.0f ? 0.0f : v; }
    float projectionAngle() const { return projectionAngle_; }
    void projectionAngle(float v) { projectionAngle_ = v < 0.0f ? 0.0f : v; }

protected:
    void Describe(AxisSetup& setup) const override;
    Vector3 secondaryAxisValue() const override { return secondaryAxis_; }
    JointProjectionMode projection() const override { return projectionMode_; }
    float projectionDistanceValue() const override { return projectionDistance_; }
    float projectionAngleValue() const override { return projectionAngle_; }

private:
    void SetMotion(int axis, ConfigurableJointMotion m);

    Vector3 secondaryAxis_ = Vector3::up();
    ConfigurableJointMotion motion_[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    SoftJointLimit linearLimit_;
    SoftJointLimit lowAngularXLimit_;
    SoftJointLimit highAngularXLimit_;
    SoftJointLimit angularYLimit_;
    SoftJointLimit angularZLimit_;
    JointDrive xDrive_, yDrive_, zDrive_;
    Vector3 targetPosition_;
    RotationDriveMode rotationDriveMode_ = RotationDriveMode::XYAndZ;
    JointDrive slerpDrive_, angularXDrive_, angularYZDrive_;
    Quaternion targetRotation_ = Quaternion::identity();
    JointProjectionMode projectionMode_ = JointProjectionMode::None;
    float projectionDistance_ = 0.1f;
    float projectionAngle_ = 180.0f;
};

}  // namespace engine
