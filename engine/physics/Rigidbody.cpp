/*
 * Wraps one Bullet body and keeps the component's settings, the body and the object's transform in
 * step. Setters check their input, store it, then either push it to Bullet at once or mark the
 * body dirty so that the physics world rebuilds its part later. Bullet places a body by its centre
 * of mass while the engine uses the object's origin, so poses pass through SetBodyPose and
 * GetObjectPose, which add and remove com_. While the body is outside the world, pose calls read
 * and write the transform instead.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/transform/Transform.h"

namespace engine {

using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

namespace {
// Bullet takes mass 0 to mean a static body, so a dynamic body's mass is kept above it: mass(0)
// and mass(-3) both store 1e-7.
constexpr float kMinMass = 1e-7f;
constexpr float kDefaultFriction = 0.6f;

// Falls back to the component's own name when it has no game object, so errors can be logged
// before attachment.
std::string NameOf(const Component* c) { return c->gameObject() ? c->gameObject()->name() : c->name(); }
}  // namespace

// The Bullet body exists from construction, with no motion state and no shape yet, so setters can
// use body_ without a null check even before attachment. The user pointer is a raw pointer to
// tag_, which stays owned by this component.
Rigidbody::Rigidbody() {
    tag_ = std::make_unique<detail::PhysicsTag>();
    tag_->body = this;
    tag_->isBody = true;
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, nullptr, ToBt(unitInertia_ * mass_));
    info.m_friction = kDefaultFriction;
    info.m_restitution = 0.0f;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(tag_.get());
    ApplySleepThresholds();
    ApplyLinearFactor();
}

// Covers a body that is still registered when it is destroyed. The world may already be gone by
// then, hence the null test.
Rigidbody::~Rigidbody() {
    if (registered_) {
        if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Remove(this);
    }
}

// Template assets never enter the simulation. For other objects the pose is set before Add, so the
// body is handed over already standing where its transform is.
void Rigidbody::OnAttached() {
    if (gameObject()->isTemplateAsset()) return;
    SetBodyPose(transform()->position(), transform()->rotation());
    PhysicsWorld::Get().Add(this);
}

// The new state is not read here; the dirty mark leaves the change to the world's next round of
// structural edits.
void Rigidbody::OnHierarchyActiveChanged(bool) {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkDirty(this);
}

void Rigidbody::OnDetaching() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Remove(this);
}

// ---- checks ----

bool Rigidbody::CheckFinite(const Vector3& v, const char* what) const {
    if (detail::IsFinite(v)) return true;
    Log::Error(std::string("[Rigidbody] Refused a non-finite ") + what + " " + v.ToString() + " for '" + NameOf(this) +
                   "'",
               this);
    return false;
}

bool Rigidbody::CheckFinite(const Quaternion& q, const char* what) const {
    if (detail::IsFinite(q)) return true;
    Log::Error(std::string("[Rigidbody] Refused a non-finite ") + what + " " + q.ToString() + " for '" + NameOf(this) +
                   "'",
               this);
    return false;
}

bool Rigidbody::CheckFinite(float f, const char* what) const {
    if (std::isfinite(f)) return true;
    Log::Error(std::string("[Rigidbody] Refused a non-finite ") + what + " for '" + NameOf(this) + "'", this);
    return false;
}

// ---- settings ----

void Rigidbody::mass(float value) {
    if (!CheckFinite(value, "mass")) return;
    mass_ = std::max(value, kMinMass);
    ApplyMass();
}

void Rigidbody::drag(float value) {
    if (!CheckFinite(value, "drag")) return;
    drag_ = std::max(value, 0.0f);
    // ApplyDamping stores only steps above 0, so -1 can't equal a stored step and marks the
    // damping factors as out of date.
    dampingStep_ = -1.0f;
}

void Rigidbody::angularDrag(float value) {
    if (!CheckFinite(value, "angular drag")) return;
    angularDrag_ = std::max(value, 0.0f);
    dampingStep_ = -1.0f;
}

void Rigidbody::useGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    // ApplyMass also sets the gravity flag and vector. The activate call after it matters because
    // a sleeping body would not respond to the change until something else woke it.
    ApplyMass();
    body_->activate();
}

void Rigidbody::isKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    ApplyMass();
    // The world treats the two kinds differently: the body goes in again.
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkDirty(this);
}

void Rigidbody::detectCollisions(bool value) {
    if (detectCollisions_ == value) return;
    detectCollisions_ = value;
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkDirty(this);
}

// Bits outside FreezeAll are dropped. The constraints are stored before anything else because both
// masks are computed from them. The products below work per component: velocity (3, 2, 0) with
// FreezePositionY becomes (3, 0, 0).
void Rigidbody::constraints(RigidbodyConstraints value) {
    constraints_ = value & RigidbodyConstraints::FreezeAll;
    ApplyLinearFactor();
    // Motion along a newly frozen axis stops at once.
    body_->setLinearVelocity(body_->getLinearVelocity() * ToBt(LinearMask()));
    body_->setAngularVelocity(body_->getAngularVelocity() * ToBt(AngularMask()));
}

void Rigidbody::maxAngularVelocity(float value) {
    if (!CheckFinite(value, "max angular velocity")) return;
    // Only the limit is stored; a body already turning faster is not slowed by this call.
    maxAngularVelocity_ = std::max(value, 0.0f);
}

Vector3 Rigidbody::centerOfMass() const { return com_; }

void Rigidbody::centerOfMass(const Vector3& value) {
    if (!CheckFinite(value, "centre of mass")) return;
    com_ = value;
    comExplicit_ = true;
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkDirty(this);
}

void Rigidbody::ResetCenterOfMass() {
    // com_ keeps its last value here. Only the flag and the dirty mark change, so centerOfMass()
    // still returns the old centre right after this call.
    comExplicit_ = false;
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkDirty(this);
}

// In the world, Bullet's position is the centre of mass itself. Outside it, the offset is turned
// by the rotation but not scaled, as com_ is in world units: an unrotated object at (1, 0, 0) with
// com_ (0, 0.5, 0) gives (1, 0.5, 0).
Vector3 Rigidbody::worldCenterOfMass() const {
    if (inWorld_) return FromBt(body_->getCenterOfMassPosition());
    return transform()->position() + transform()->rotation() * com_;
}

// Inertia is kept per kilogram, so a mass change needs only this product: the default 1/6 with
// mass 3 gives 0.5 on each axis.
Vector3 Rigidbody::inertiaTensor() const { return unitInertia_ * mass_; }

void Rigidbody::sleepThreshold(float value) {
    if (!CheckFinite(value, "sleep threshold")) return;
    sleepThreshold_ = std::max(value, 0.0f);
    ApplySleepThresholds();
}

// ---- state ----

Vector3 Rigidbody::velocity() const { return FromBt(body_->getLinearVelocity()); }

void Rigidbody::velocity(const Vector3& value) {
    if (!CheckFinite(value, "velocity")) return;
    body_->setLinearVelocity(ToBt(Vector3::Scale(value, LinearMask())));
    if (!isKinematic_) body_->activate();
}

Vector3 Rigidbody::angularVelocity() const { return FromBt(body_->getAngularVelocity()); }

void Rigidbody::angularVelocity(const Vector3& value) {
    if (!CheckFinite(value, "angular velocity")) return;
    // Frozen axes are removed first so they don't count towards the limit. Scaling the whole
    // vector then keeps the turning axis: (0, 14, 0) with a limit of 7 becomes (0, 7, 0). The
    // division runs only when m2 exceeds a square, so it never divides by zero.
    Vector3 w = Vector3::Scale(value, AngularMask());
    const float m2 = w.sqrMagnitude();
    if (m2 > maxAngularVelocity_ * maxAngularVelocity_) w = w * (maxAngularVelocity_ / std::sqrt(m2));
    body_->setAngularVelocity(ToBt(w));
    if (!isKinematic_) body_->activate();
}

Vector3 Rigidbody::position() const {
    if (!inWorld_) return transform()->position();
    Vector3 p;
    Quaternion q;
    GetObjectPose(p, q);
    return p;
}

void Rigidbody::position(const Vector3& value) {
    if (!CheckFinite(value, "position")) return;
    Transform* t = transform();
    if (inWorld_) {
        Vector3 p;
        Quaternion q;
        GetObjectPose(p, q);
        SetBodyPose(value, q);
        body_->activate();
        t->position(value);
        // Read back from the transform rather than copied from value, since passing through a
        // parent can round it. These record the last write; left stale, they would make this move
        // look like a separate teleport at the next step.
        syncedPos_ = t->position();
        syncedRot_ = t->rotation();
    } else {
        t->position(value);
    }
}

Quaternion Rigidbody::rotation() const {
    if (!inWorld_) return transform()->rotation();
    Vector3 p;
    Quaternion q;
    GetObjectPose(p, q);
    return q;
}

void Rigidbody::rotation(const Quaternion& value) {
    if (!CheckFinite(value, "rotation")) return;
    // Normalised because a quaternion of another length is not a pure rotation, and com_ is
    // rotated by it in SetBodyPose.
    const Quaternion q = value.normalized();
    Transform* t = transform();
    if (inWorld_) {
        Vector3 p;
        Quaternion old;
        GetObjectPose(p, old);
        SetBodyPose(p, q);
        body_->activate();
        t->rotation(q);
        syncedPos_ = t->position();
        syncedRot_ = t->rotation();
    } else {
        t->rotation(q);
    }
}

void Rigidbody::MovePosition(const Vector3& value) {
    if (!CheckFinite(value, "position")) return;
    if (!inWorld_) {
        transform()->position(value);
        return;
    }
    // Only a request is stored, so position() still gives the old pose until a step runs, and a
    // second call before that replaces the first. The separate flag is needed because every finite
    // vector is a valid target.
    movePosition_ = value;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& value) {
    if (!CheckFinite(value, "rotation")) return;
    if (!inWorld_) {
        transform()->rotation(value.normalized());
        return;
    }
    moveRotation_ = value.normalized();
    hasMoveRotation_ = true;
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!CheckFinite(worldPoint, "point")) return Vector3::zero();
    // Bullet expects an offset from the centre of mass in world axes, and returns linear velocity
    // plus angular velocity cross offset. A body turning in place at (0, 1, 0) gives (0, 0, -2) at
    // a point 2 m along x.
    return FromBt(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

// ---- forces ----

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!CheckFinite(force, "force") || isKinematic_) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(f); break;
        // Multiplying by the mass cancels Bullet's later division by it: 3 m/s² on a 2 kg body is
        // applied as 6 N.
        case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange:
            // Bullet's force and impulse calls apply the linear factor themselves. This writes the
            // velocity directly, so it must apply the factor itself or frozen axes would start to
            // move.
            body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
            break;
    }
    body_->activate();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    if (!CheckFinite(force, "force")) return;
    // Turns the force from the body's frame into world axes. Kinematic bodies are turned away
    // inside AddForce.
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!CheckFinite(torque, "torque") || isKinematic_) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(t); break;
        // Bullet has no inertia-free torque: the world adds torque x step to the
        // angular velocity at the start of the next step.
        case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
            break;
    }
    body_->activate();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    if (!CheckFinite(torque, "torque")) return;
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!CheckFinite(force, "force") || !CheckFinite(position, "position") || isKinematic_) return;
    const btVector3 f = ToBt(force);
    // The lever arm runs from the centre of mass, not the object's origin, so a force through the
    // centre causes no turning.
    const btVector3 rel = ToBt(position) - body_->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: body_->applyForce(f, rel); break;
        case ForceMode::Acceleration: body_->applyForce(f * mass_, rel); break;
        case ForceMode::Impulse: body_->applyImpulse(f, rel); break;
        // The mass factor makes the linear change equal to the given value, while the turning
        // still depends on the body's inertia.
        case ForceMode::VelocityChange: body_->applyImpulse(f * mass_, rel); break;
    }
    body_->activate();
}

// ---- sleep ----

void Rigidbody::Sleep() {
    if (isKinematic_) return;
    // Velocities are cleared before the state changes, so a body that wakes later doesn't resume
    // its old motion.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!isKinematic_) body_->activate(true);
}

// Kinematic bodies never count as asleep, matching Sleep, which ignores them.
bool Rigidbody::IsSleeping() const { return !isKinematic_ && body_->getActivationState() == ISLAND_SLEEPING; }

// ---- internals ----

Vector3 Rigidbody::LinearMask() const {
    // 1 for a free axis and 0 for a frozen one, ready to multiply: FreezePositionY alone gives (1,
    // 0, 1).
    return Vector3{HasFlags(constraints_, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                   HasFlags(constraints_, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                   HasFlags(constraints_, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

Vector3 Rigidbody::AngularMask() const {
    return Vector3{HasFlags(constraints_, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                   HasFlags(constraints_, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                   HasFlags(constraints_, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// Sets the angular factor as well as the linear one. Bullet scales forces and impulses by these,
// which keeps frozen axes still.
void Rigidbody::ApplyLinearFactor() {
    body_->setLinearFactor(ToBt(LinearMask()));
    body_->setAngularFactor(ToBt(AngularMask()));
}

void Rigidbody::ApplyDamping(float dt) {
    // Written as a negated test so that NaN is refused along with zero and negative steps; the
    // code below divides by dt.
    if (!(dt > 0.0f)) return;
    // The per-step factor 1 / (1 + drag x dt), in Bullet's form (1 - d)^dt.
    auto convert = [dt](float drag) {
        // With drag 1 and dt 0.5 the wanted factor is 1 / 1.5 = 0.667, so d = 1 - 0.667^2 = 0.556,
        // and Bullet's (1 - d)^0.5 gives 0.667 again. Drag 0 gives d = 0. Doubles limit the
        // rounding error that the large power 1 / dt would magnify.
        const double perStep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
        return static_cast<float>(1.0 - std::pow(perStep, 1.0 / dt));
    };
    body_->setDamping(convert(drag_), convert(angularDrag_));
    dampingStep_ = dt;
}

void Rigidbody::ApplySleepThresholds() {
    // Energy per kilogram is v² / 2, so the matching speed is sqrt(2 x threshold): the default
    // 0.005 gives 0.1, used for both m/s and rad/s.
    const float t = std::sqrt(2.0f * sleepThreshold_);
    body_->setSleepingThresholds(t, t);
}

void Rigidbody::ApplyMass() {
    // The flags are copied before setMassProps because Bullet marks a body of mass 0 as static
    // there. Writing the copy back afterwards drops that mark, leaving a kinematic body kinematic
    // only.
    int flags = body_->getCollisionFlags();
    if (isKinematic_) {
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        body_->setMassProps(mass_, ToBt(unitInertia_ * mass_));
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body_->setCollisionFlags(flags);
    int bodyFlags = body_->getFlags();
    // Bullet gives a body the world's gravity when it is added, unless this flag is set. Clearing
    // the gravity vector alone would therefore not last.
    if (useGravity_) bodyFlags &= ~BT_DISABLE_WORLD_GRAVITY;
    else bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    body_->setFlags(bodyFlags);
    const PhysicsWorld* w = PhysicsWorld::Instance();
    // Comes after setMassProps because Bullet turns this acceleration into a force using the
    // current mass. With no world the vector is zero.
    body_->setGravity(useGravity_ && w ? ToBt(w->gravity()) : btVector3(0, 0, 0));
    body_->updateInertiaTensor();
}

void Rigidbody::SetBodyPose(const Vector3& objPos, const Quaternion& objRot) {
    // Moves from the object's origin to its centre of mass. An object at (1, 0, 0) turned 90
    // degrees about z, with com_ (0, 0.5, 0), puts the Bullet body at (0.5, 0, 0).
    const btTransform t = ToBt(objPos + objRot * com_, objRot);
    body_->setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from the gap between this transform and the world
    // one, so both must move together or a teleport would count as a very fast motion.
    body_->setInterpolationWorldTransform(t);
    // The world-space inertia depends on the rotation, so it is refreshed once the new transform
    // is in place.
    body_->updateInertiaTensor();
}

// Exact reverse of SetBodyPose, up to rounding, as long as com_ is the one the body was placed
// with. The rotation is read first because the offset to remove is turned by it.
void Rigidbody::GetObjectPose(Vector3& pos, Quaternion& rot) const {
    const btTransform& t = body_->getWorldTransform();
    rot = FromBt(t.getRotation());
    pos = FromBt(t.getOrigin()) - rot * com_;
}

}  // namespace engine
