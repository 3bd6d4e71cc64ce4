#pragma once
// A simulated body. Colliders on its object and on its children (down to the
// next body) form its shape. Kinematic bodies are moved only by their owner
// (MovePosition, position, the transform) and push dynamic ones.
//
// The body's pose is its object's transform: the engine writes the transform
// after every physics step, and a transform moved by code teleports the body
// at the start of the next step. Velocities and forces act at once on the
// simulation; structural changes (kinematic flag, colliders, activation) are
// applied at the next physics step, or after the contact callbacks when they
// are made inside one.
//
// Every value written is checked: a non-finite number is refused with an
// error in the log and the body keeps its state.

#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/physics/PhysicsTypes.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class Joint;
namespace detail {
class PhysicsWorld;
struct PhysicsTag;
}  // namespace detail

class Rigidbody : public Component {
public:
    // Defaults: mass 1, no drag, angular drag 0.05, 7 rad/s at most.
    static constexpr float kDefaultMaxAngularVelocity = 7.0f;
    static constexpr float kDefaultSleepThreshold = 0.005f;

    Rigidbody();
    ~Rigidbody() override;

    // ---- settings ----
    float mass() const { return mass_; }
    void mass(float value);  // at least 1e-7
    // Linear damping: each step the velocity is divided by (1 + drag x step).
    float drag() const { return drag_; }
    void drag(float value);
    float angularDrag() const { return angularDrag_; }
    void angularDrag(float value);
    bool useGravity() const { return useGravity_; }
    void useGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void isKinematic(bool value);
    // Off: the body is simulated but touches nothing.
    bool detectCollisions() const { return detectCollisions_; }
    void detectCollisions(bool value);
    // Freezing an axis also stops the motion along it at once.
    RigidbodyConstraints constraints() const { return constraints_; }
    void constraints(RigidbodyConstraints value);
    // Radians per second; the angular speed is clamped to it every step.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void maxAngularVelocity(float value);
    // In the object's frame (world units). Automatic by default: the
    // volume-weighted centre of the body's colliders.
    Vector3 centerOfMass() const;
    void centerOfMass(const Vector3& value);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Diagonal inertia in the body's frame.
    Vector3 inertiaTensor() const;
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void interpolation(RigidbodyInterpolation value) { interpolation_ = value; }

    // ---- state (immediate) ----
    Vector3 velocity() const;
    void velocity(const Vector3& value);  // frozen axes stay 0
    // Radians per second.
    Vector3 angularVelocity() const;
    void angularVelocity(const Vector3& value);
    // The pose of the body's object; setting it teleports body and transform.
    Vector3 position() const;
    void position(const Vector3& value);
    Quaternion rotation() const;
    void rotation(const Quaternion& value);
    // Moves the body during the next physics step (kinematic bodies get the
    // velocity that takes them there, so they push what they meet).
    void MovePosition(const Vector3& value);
    void MoveRotation(const Quaternion& value);
    // Velocity of the body at a world point.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // ---- forces ----
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce(Vector3{x, y, z}, mode); }
    // The force in the body's own frame.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Torque in world axes. Acceleration and VelocityChange ignore the inertia:
    // the angular velocity changes by torque x step, or by torque.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddTorque(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddTorque(Vector3{x, y, z}, mode); }
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: also turns the body about its centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    // ---- sleep ----
    // Mass-normalised kinetic energy below which the body may fall asleep.
    float sleepThreshold() const { return sleepThreshold_; }
    void sleepThreshold(float value);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

protected:
    void OnAttached() override;
    void OnHierarchyActiveChanged(bool active) override;
    void OnDetaching() override;

private:
    friend class detail::PhysicsWorld;
    friend class Collider;
    friend class Joint;

    // Refuses non-finite values with an error line; true when v is usable.
    bool CheckFinite(const Vector3& v, const char* what) const;
    bool CheckFinite(const Quaternion& q, const char* what) const;
    bool CheckFinite(float f, const char* what) const;

    void ApplyLinearFactor();
    void ApplyDamping(float dt);
    void ApplySleepThresholds();
    void ApplyMass();
    Vector3 LinearMask() const;
    Vector3 AngularMask() const;
    // Centre-of-mass frame from an object pose, and back.
    void SetBodyPose(const Vector3& objPos, const Quaternion& objRot);
    void GetObjectPose(Vector3& pos, Quaternion& rot) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = kDefaultMaxAngularVelocity;
    float sleepThreshold_ = kDefaultSleepThreshold;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    Vector3 com_;             // current centre of mass, object frame
    bool comExplicit_ = false;
    Vector3 unitInertia_{1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f};  // inertia per kilogram

    // ---- simulation (owned by the physics world) ----
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<detail::PhysicsTag> tag_;
    std::vector<Collider*> colliders_;  // solid colliders that form the shape, in placement order
    bool registered_ = false;
    bool inWorld_ = false;
    bool dirty_ = false;
    bool singleShape_ = false;  // the shape is colliders_[0]'s own, not the compound
    float dampingStep_ = -1.0f; // step the damping factors were computed for
    int depth_ = 0;             // hierarchy depth: parents are written first
    Vector3 syncedPos_;         // transform pose after the last write, to spot teleports
    Quaternion syncedRot_;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    Vector3 pendingAngularAcceleration_;
    Vector3 preStepVelocity_;
};

}  // namespace engine
