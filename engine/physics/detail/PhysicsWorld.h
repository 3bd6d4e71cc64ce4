#pragma once
// The physics world behind the public physics types: the Bullet world, the
// registry of bodies, colliders and joints, structural edits, the step and
// the contact dispatch. Nothing outside engine/physics includes this.
//
// Index
//   1. Tags on Bullet objects
//   2. The world: registry, edits, step, contacts, ignore pairs, queries

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider;
class Joint;
class Rigidbody;
class Script;
struct RaycastHit;
}  // namespace engine

namespace engine::detail {

// ---------------------------------------------------------------------------
// 1. Tags: the user pointer of every Bullet object the engine adds
// ---------------------------------------------------------------------------
// The scripts on one object, kept between steps: contact callbacks go out every
// step, and looking scripts up among the components each time costs more than
// checking that the components are still the ones the list was made from.
struct ScriptCache {
    // Room made with the tag, when the object is set up: the list is first made at the
    // object's first contact, in play, and a frame of play allocates nothing.
    static constexpr std::size_t kReserved = 8;
    ScriptCache() {
        componentIds.reserve(kReserved);
        scripts.reserve(kReserved);
    }
    std::vector<std::int32_t> componentIds;  // the object's components when the list was made
    std::vector<Script*> scripts;
    bool built = false;
    // Whether the object can receive contact callbacks, as last found: it holds
    // while the world's structure version stays.
    bool receives = false;
    bool receivesKnown = false;
    std::uint64_t receivesStructure = 0;
};

struct PhysicsTag {
    Rigidbody* body = nullptr;     // the body this object is, or the body a trigger follows
    Collider* collider = nullptr;  // the one collider of this object; null for a compound body
    std::uint32_t colliderId = 0;  // its instance id, so contacts are keyed without reading it
    bool isBody = false;           // this is the body's own btRigidBody
    bool trigger = false;
    ScriptCache scripts;           // of the component's own object
};

// ---------------------------------------------------------------------------
// 2. The world
// ---------------------------------------------------------------------------
class PhysicsWorld {
public:
    // Made on first use; reset with the other statics.
    static PhysicsWorld& Get();
    // Null when none exists.
    static PhysicsWorld* Instance();
    static void Destroy();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- registry (components call these from their attach/detach hooks) ----
    void Add(Rigidbody* b);
    void Remove(Rigidbody* b);
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Joint* j);
    void Remove(Joint* j);
    void MarkDirty(Rigidbody* b);
    void MarkDirty(Collider* c);
    void MarkDirty(Joint* j);
    // Colliders at and below the body's object look for their owner again.
    void MarkCollidersBelowDirty(Rigidbody* b);

    // Applies pending structural edits (not while callbacks are running).
    void Flush();
    // One physics step: edits, teleports, simulation, poses, joints, callbacks.
    void Step(float dt);
    bool dispatching() const { return dispatching_; }

    // Pushes a joint's limits and drives to its constraint.
    void ApplyJointSetup(Joint* j);
    // Recomputes a built joint's frames after an anchor moved.
    void UpdateJointFrames(Joint* j);

    // ---- settings ----
    Vector3 gravity() const { return gravity_; }
    void gravity(const Vector3& g);
    bool queriesHitTriggers = true;

    // ---- ignore pairs ----
    void SetIgnore(Collider* a, Collider* b, bool ignore);
    bool IsIgnored(const Collider* a, const Collider* b) const;
    bool hasIgnorePairs() const { return !ignored_.empty(); }

    // ---- queries ----
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::int32_t layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    int OverlapSphere(const Vector3& position, float radius, std::int32_t layerMask,
                      QueryTriggerInteraction triggers, std::vector<Collider*>& out);

    // ---- used by Bullet callbacks ----
    // Whether two objects may touch; checkIgnore adds the per-step ignore test.
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b, bool checkIgnore) const;
    btDiscreteDynamicsWorld& bt() { return *world_; }
    // The collider a contact point belongs to on one object (child index for compounds).
    static Collider* ColliderOf(const btCollisionObject* obj, int childIndex);

    std::int64_t stepCount() const { return stepCount_; }
    // The narrowphase of a step has run (the dispatcher calls this).
    void NarrowphaseDone();

private:
    struct PairRecord {
        std::uint64_t key = 0;  // the two colliders' ids, lower first
        Collider* a = nullptr;  // the collider with the lower id
        Collider* b = nullptr;
        bool trigger = false;
        bool quiet = false;     // neither side awake: kept touching, no stay callback
        int firstPoint = 0;     // into pointsA_ / pointsB_
        int pointCount = 0;
        Vector3 impulseOnA;
        // Points and impulse are read from the manifold only for a pair that has a
        // collision script to receive them (TakePoints), at its first callback.
        const btPersistentManifold* manifold = nullptr;
        const btCollisionObject* body0 = nullptr;  // the manifold's two objects
        const btCollisionObject* body1 = nullptr;
        bool aIsBody0 = true;   // a is on the manifold's first body
        bool single = true;     // both sides one collider each: every point is theirs
        bool pointsTaken = false;
        // Neither side could receive a callback when collected: while the structure
        // version is still the one recorded, dispatching the pair would reach no one.
        bool silent = false;
        std::uint64_t silentStructure = 0;
    };
    enum class Phase : std::uint8_t { Enter, Stay, Exit };
    void TakePoints(PairRecord& r);
    // An alive, active object with a script on it (found once per dispatch).
    bool Receives(GameObject* go, ScriptCache& cache) const;
    // The same for the object a collision on this Bullet object goes to, when that is
    // the tag's own object (a body, or a collider without one); false otherwise.
    bool CollisionTargetKnownSilent(PhysicsTag* tag) const;

    // Flush parts.
    void PlaceCollider(Collider* c);
    void UnplaceCollider(Collider* c);
    void BuildShape(Collider* c);
    void RebuildBody(Rigidbody* b);
    void InsertBody(Rigidbody* b);
    void RemoveBodyFromWorld(Rigidbody* b);
    void TakeOutJoint(Joint* j);
    void BuildJoint(Joint* j);
    void CaptureJointFrames(Joint* j, Rigidbody* a, Rigidbody* b);
    void SortActiveBodies();
    void CleanPair(Collider* a, Collider* b);
    static btCollisionObject* ObjectOf(Collider* c);

    // Step parts.
    void PreStep(float dt);
    void PostStep(float dt);
    void ProjectJoints();
    void WritePoses(bool capFirst);
    static void CapAngularVelocity(Rigidbody* b, btRigidBody* rb);
    void CheckBrokenJoints();
    void CollectContacts();
    void FinishContacts();
    void DispatchContacts();
    void DispatchPair(PairRecord& r, Phase phase);
    void SendCollision(Collider* self, Collider* other, PairRecord* r, bool selfIsA, Phase phase);
    void SendTrigger(Collider* self, Collider* other, Phase phase);

    // Bullet, in construction order.
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    int hookId_ = -1;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};

    // Registry, each in registration order.
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
    // In the simulation.
    std::vector<Rigidbody*> activeBodies_;    // parents before children
    std::vector<Collider*> staticObjects_;    // own objects without a body
    std::vector<Collider*> followers_;        // triggers that follow a body
    std::vector<Joint*> projectedJoints_;
    std::vector<Joint*> drivenJoints_;
    // Pending edits.
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<Collider*> dirtyColliders_;
    std::vector<Joint*> dirtyJoints_;
    std::vector<std::pair<Collider*, Collider*>> pairsToClean_;
    bool flushing_ = false;
    bool dispatching_ = false;
    std::uint64_t dispatches_ = 0;         // contact dispatches so far
    std::uint64_t removals_ = 0;           // objects taken out of the Bullet world so far
    std::uint64_t removalsAtCollect_ = 0;  // ... when the contacts were last collected
    bool stepping_ = false;
    bool collectInNarrowphase_ = false;
    bool pairsCollected_ = false;

    // Ignore pairs, sorted by key.
    struct IgnorePair {
        std::uint64_t key;
        Collider* a;
        Collider* b;
    };
    std::vector<IgnorePair> ignored_;

    // Contacts of this step and the last, sorted by key.
    std::vector<PairRecord> pairs_;
    std::vector<PairRecord> prevPairs_;
    std::vector<ContactPoint> pointsA_;  // as seen from each record's a
    std::vector<ContactPoint> pointsB_;
    std::vector<Rigidbody*> projectionAnchored_;

    std::int64_t stepCount_ = 0;
    float lastStep_ = 0.0f;
};

// Stable key of a collider pair.
std::uint64_t PairKey(const Collider* a, const Collider* b);

}  // namespace engine::detail
