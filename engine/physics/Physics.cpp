/*
 * Static front door to the one physics world: nearly all calls forward to PhysicsWorld::Get(), so
 * the settings and ignored pairs live there and nothing is kept here. Queries pass their layer
 * mask and trigger option through unchanged, and the world writes the answer into the caller's
 * output. The hit and collision accessors at the top prefer the rigidbody and fall back to the
 * collider.
 */
#include "engine/physics/Physics.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/transform/Transform.h"

namespace engine {

using detail::PhysicsWorld;

// A hit on a child collider gives the body's transform, not the child's. Without a body the
// collider's own is used, and a hit with neither gives null.
Transform* RaycastHit::transform() const {
    if (rigidbody) return rigidbody->transform();
    return collider ? collider->transform() : nullptr;
}

GameObject* Collision::gameObject() const {
    if (rigidbody_) return rigidbody_->gameObject();
    return collider_ ? collider_->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::gravity(const Vector3& value) { PhysicsWorld::Get().gravity(value); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::queriesHitTriggers(bool value) { PhysicsWorld::Get().queriesHitTriggers = value; }

// Both colliders must be alive even when restoring contacts; otherwise the call logs an error and
// changes no pair.
void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!IsAlive(a) || !IsAlive(b)) {
        Log::Error("[Physics] IgnoreCollision needs two colliders");
        return;
    }
    PhysicsWorld::Get().SetIgnore(a, b, ignore);
}

// Uses Instance() and tests it for null, so with no world the answer is simply false. Dead or null
// colliders also give false, without the error that IgnoreCollision logs.
bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    PhysicsWorld* w = PhysicsWorld::Instance();
    return w && IsAlive(a) && IsAlive(b) && w->IsIgnored(a, b);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::int32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

// Passes a null hit pointer, for callers that need only the yes or no.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, std::int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    PhysicsWorld::Get().OverlapSphere(position, radius, layerMask, triggers, out);
    return out;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::vector<Collider*>& results,
                                   std::int32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapSphere(position, radius, layerMask, triggers, results);
}

void Physics::Simulate(float step) { PhysicsWorld::Get().Step(step); }

void Physics::SyncTransforms() { PhysicsWorld::Get().Flush(); }

}  // namespace engine
