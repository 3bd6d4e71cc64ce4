#pragma once
// Collision shapes. A collider belongs to the nearest Rigidbody on its object
// or above it (the body's compound shape); without one it is static. A trigger
// takes no contacts: it reports what enters, stays in and leaves it.
//
// A disabled collider, or one on an inactive object, is out of the
// simulation. Sizes are scaled by the object's scale as it is when the shape
// is built (at the next physics step after a change).

#include <memory>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
namespace detail {
class PhysicsWorld;
struct PhysicsTag;
}  // namespace detail

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool value);
    // Centre of the shape in the object's local space.
    const Vector3& center() const { return center_; }
    void center(const Vector3& value);

    // The body this collider belongs to, or null when static.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider; empty (size 0 at the object) while
    // it is out of the simulation.
    Bounds bounds() const;
    // The point of the collider nearest to position (position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;

protected:
    Collider();
    void OnAttached() override;
    void OnHierarchyActiveChanged(bool active) override;
    void OnDetaching() override;
    void OnEnabledChanged() override;

    // Builds the shape with the given world scale, centred on its own origin.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // Nearest point on the shape to p, both in the shape's unscaled local frame
    // (origin at the centre); `scale` is the object's lossy scale.
    virtual Vector3 ClosestPointLocal(const Vector3& p, const Vector3& scale) const = 0;
    // Volume, for the automatic centre of mass and inertia.
    virtual float Volume(const Vector3& scale) const = 0;
    // Shape settings changed: rebuild at the next step.
    void MarkShapeDirty();

private:
    friend class detail::PhysicsWorld;
    friend class Rigidbody;

    enum class Placement : unsigned char { None, InBody, OwnObject };

    // World pose of the shape's centre.
    void ShapePose(Vector3& pos, Quaternion& rot) const;

    Vector3 center_;
    bool isTrigger_ = false;

    // ---- simulation (owned by the physics world) ----
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object: static colliders and triggers
    std::unique_ptr<detail::PhysicsTag> tag_;
    Rigidbody* owner_ = nullptr;                 // the body it is placed in, or follows as a trigger
    Placement placement_ = Placement::None;
    bool registered_ = false;
    bool dirty_ = false;
    bool shapeDirty_ = true;
    int ignoreCount_ = 0;      // ignore pairs this collider is in
    float volume_ = 0.0f;
    Vector3 localPos_;         // pose in the owner's object frame (world units)
    Quaternion localRot_;
    Vector3 syncedPos_;        // own object: transform pose after the last sync
    Quaternion syncedRot_;
};

class BoxCollider : public Collider {
public:
    const Vector3& size() const { return size_; }
    void size(const Vector3& value);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 ClosestPointLocal(const Vector3& p, const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

private:
    Vector3 size_ = Vector3::one();
};

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void radius(float value);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 ClosestPointLocal(const Vector3& p, const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
};

// A capsule along one local axis (direction 0 = x, 1 = y, 2 = z); height is
// the whole length, caps included, never less than twice the radius.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void radius(float value);
    float height() const { return height_; }
    void height(float value);
    int direction() const { return direction_; }
    void direction(int value);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 ClosestPointLocal(const Vector3& p, const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

private:
    // Scaled radius and half the distance between the cap centres.
    void Scaled(const Vector3& scale, float& radius, float& halfLine) const;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
