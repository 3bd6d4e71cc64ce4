#pragma once
// What a contact callback is told: the other collider and its body, and the
// contact points of this step. A Collision lives only for the duration of the
// callback it is passed to; copy what must be kept.

#include <cstddef>
#include <span>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
namespace detail {
class PhysicsWorld;
}

struct ContactPoint {
    // On the other collider's surface, in world space.
    Vector3 point;
    // Unit normal pointing from the other surface towards this body.
    Vector3 normal;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    // Distance between the surfaces along the normal; negative while they overlap.
    float separation = 0.0f;
};

class Collision {
public:
    Collision() = default;

    // The other collider.
    Collider* collider() const { return collider_; }
    // The other collider's body, or null for a static collider.
    Rigidbody* rigidbody() const { return rigidbody_; }
    // The other body's object, or the other collider's object when it has no body.
    GameObject* gameObject() const;
    Transform* transform() const;
    // Velocity of the other body minus this one's, both as they were before the step.
    const Vector3& relativeVelocity() const { return relativeVelocity_; }
    // Total impulse the solver applied at the contact points this step, on this body.
    const Vector3& impulse() const { return impulse_; }

    std::span<const ContactPoint> contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    // The contact at index (0 <= index < contactCount()).
    const ContactPoint& GetContact(int index) const { return contacts_[static_cast<std::size_t>(index)]; }

private:
    friend class detail::PhysicsWorld;
    Collider* collider_ = nullptr;
    Rigidbody* rigidbody_ = nullptr;
    Vector3 relativeVelocity_;
    Vector3 impulse_;
    std::span<const ContactPoint> contacts_;
};

}  // namespace engine
