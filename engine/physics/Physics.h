#pragma once
// The physics scene, on Bullet: one world, stepped by the frame loop at the
// fixed step with no substeps, so the same inputs give the same run.
//
// Each physics step (after OnFixedUpdate): structural edits are applied,
// teleported transforms are read back into their bodies, one simulation step
// runs, bodies write their transforms, joints project, then contact and
// trigger callbacks go out in a stable order (enter once, stay every step,
// exit once). Edits made inside those callbacks are applied right after them.
//
// Collision callbacks reach scripts on the body's object (or the collider's
// object when it has no body); trigger callbacks reach the collider's object
// and, when different, its body's object. A pair with at least one dynamic
// body collides; trigger pairs need a body (kinematic is enough) on one side.

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr std::int32_t AllLayers = -1;
    static constexpr std::int32_t DefaultRaycastLayers = -5;  // all but "Ignore Raycast" (layer 2)

    static Vector3 gravity();
    static void gravity(const Vector3& value);
    // Whether queries report triggers when they say UseGlobal.
    static bool queriesHitTriggers();
    static void queriesHitTriggers(bool value);

    // Contacts between the two colliders are ignored (or restored). Lasts until
    // undone or one of them is destroyed.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);

    // Nearest hit along the ray, up to maxDistance.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, std::int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        std::int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching the sphere, in a stable order; the NonAlloc form
    // fills `results` (cleared first) and returns the count.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                                std::int32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::vector<Collider*>& results,
                                     std::int32_t layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Runs one physics step now, exactly as the frame loop does (tools and benchmarks).
    static void Simulate(float step);
    // Applies pending structural edits and teleports now.
    static void SyncTransforms();
};

}  // namespace engine
