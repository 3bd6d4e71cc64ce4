// The physics world: Bullet, the registry of bodies, colliders and joints,
// structural edits, the step and the contact dispatch.
//
// Index
//   1. Bullet callbacks (pair filter, dispatcher, compound children, friction)
//   2. Instance and setup
//   3. Registry and dirty marks
//   4. Flush: colliders, bodies, joints
//   5. Joints: frames, limits and drives
//   6. Step: before, simulation, after
//   7. Projection
//   8. Contacts: collection and dispatch
//   9. Ignore pairs
//  10. Queries

#include "engine/physics/detail/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/Time.h"
#include "engine/loop/World.h"
#include "engine/loop/detail/Guarded.h"
#include "engine/object/GameObject.h"
#include "engine/object/Script.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/transform/Transform.h"

namespace engine::detail {

namespace {

// Locked joint axes close most of their error each step; limits stay soft.
constexpr float kLockedErp = 0.8f;
constexpr float kLimitErp = 0.2f;
constexpr float kDefaultFriction = 0.6f;
// A drive cap above this is no cap.
constexpr float kUncappedForce = 1e30f;

// Holds the one world, null before the first Get() and again after Destroy(). Being a
// function-local static, it is constructed on first use, so a call made during another file's
// static initialisation still finds it ready.
std::unique_ptr<PhysicsWorld>& Holder() {
    static std::unique_ptr<PhysicsWorld> world;
    return world;
}
// Bumped per world, so hooks of a destroyed world turn into no-ops.
int g_generation = 0;
// Zero stands for "no live world": generations are handed out by a pre-increment, so the first
// world gets 1.
int g_liveGeneration = 0;

// The user pointer of a collision object must be a PhysicsTag or null. Shapes use theirs for a
// Collider instead (see BuildShape), so the two must not be mixed up in these casts.
const PhysicsTag* TagOf(const btCollisionObject* o) { return static_cast<const PhysicsTag*>(o->getUserPointer()); }

// A Bullet object's two spare user indices hold the structure version (plus one)
// at which a collision on it was last found to reach no script: the contact
// collection reads it from the object, which the step has just touched, instead
// of from the tag. Placing the object again forgets it.
void ForgetSilence(btCollisionObject* o) {
    // Two zeros read back as stamp 0. Real stamps are the structure version plus one, so version 0
    // gives stamp 1 and cleared indices do not look like a match for it.
    o->setUserIndex2(0);
    o->setUserIndex3(0);
}
// Compares the 64-bit stamp in two 32-bit halves, since a user index is an int. For structure
// 0xFFFFFFFF the stamp is 0x100000000: index 2 must hold 0 and index 3 must hold 1. Any later
// structure version fails the test, so marks expire without being cleared.
bool SilentAt(const btCollisionObject* o, std::uint64_t structure) {
    const std::uint64_t stamp = structure + 1;
    return static_cast<std::uint32_t>(o->getUserIndex2()) == static_cast<std::uint32_t>(stamp) &&
           static_cast<std::uint32_t>(o->getUserIndex3()) == static_cast<std::uint32_t>(stamp >> 32);
}
// The split here must mirror SilentAt: low half in index 2, high half in index 3.
void MarkSilentAt(btCollisionObject* o, std::uint64_t structure) {
    const std::uint64_t stamp = structure + 1;
    o->setUserIndex2(static_cast<int>(static_cast<std::uint32_t>(stamp)));
    o->setUserIndex3(static_cast<int>(static_cast<std::uint32_t>(stamp >> 32)));
}

// ---------------------------------------------------------------------------
// 1. Bullet callbacks
// ---------------------------------------------------------------------------

// Broadphase: the rules that do not change while a pair exists.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld* w) : w_(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // The final false leaves ignore pairs out. The pair cache asks this when two boxes start
        // to overlap, so a refusal would last until they part and meet again, and lifting an
        // ignore could not bring the pair back.
        return w_->PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                               static_cast<const btCollisionObject*>(p1->m_clientObject), false);
    }

private:
    const PhysicsWorld* w_;
};

// Narrowphase, every step: the same rules plus ignore pairs.
class Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* c, PhysicsWorld* w) : btCollisionDispatcher(c), w_(w) {}
    // The step's touching pairs are read here, while the manifolds the narrowphase
    // has just refreshed are still in the cache; nothing later in the step adds,
    // removes or refills a manifold.
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        // The base call comes first because it creates and refreshes the manifolds that
        // NarrowphaseDone goes on to read.
        btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
        w_->NarrowphaseDone();
    }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // The broadphase filter already holds the lasting rules for every pair that
        // exists (an edit that changes them puts the object in again); the per-step
        // test only matters once ignore pairs exist.
        return btCollisionDispatcher::needsCollision(a, b) && (!w_->hasIgnorePairs() || w_->PairAllowed(a, b, true));
    }

private:
    PhysicsWorld* w_;
};

// Ignore pairs between colliders inside compound bodies.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    // Bullet's child-pair callbacks are plain global function pointers with no context argument,
    // so the world is looked up here. The shapes' user pointers were set by BuildShape; a shape
    // without one is let through.
    const PhysicsWorld* w = PhysicsWorld::Instance();
    if (!w) return true;
    const auto* c0 = static_cast<const Collider*>(s0->getUserPointer());
    const auto* c1 = static_cast<const Collider*>(s1->getUserPointer());
    return !(c0 && c1 && w->IsIgnored(c0, c1));
}

// Surfaces meet with the mean of their frictions.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Frictions of 0.6 and 0.2 meet at 0.4, where Bullet's own rule, the product, would give 0.12.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

// The friction callback is global to the process. The constructor keeps the earlier one here and
// the destructor puts it back.
CalculateCombinedCallback g_previousFriction = nullptr;

// The scripts of go, from the cache while its components are unchanged.
const std::vector<Script*>& ScriptsOf(GameObject* go, ScriptCache& cache) {
    // The cache counts as current when the component ids match in number, value and order. Ids are
    // compared instead of addresses because a new component can be allocated where a freed one
    // stood. The returned reference points into the cache and changes at the next rebuild.
    const auto& comps = go->components();
    bool same = cache.built && cache.componentIds.size() == comps.size();
    for (std::size_t i = 0; same && i < comps.size(); ++i) same = cache.componentIds[i] == comps[i]->GetInstanceID();
    if (!same) {
        cache.componentIds.clear();
        cache.scripts.clear();
        for (const auto& c : comps) {
            cache.componentIds.push_back(c->GetInstanceID());
            if (auto* s = dynamic_cast<Script*>(c.get())) cache.scripts.push_back(s);
        }
        cache.built = true;
    }
    return cache.scripts;
}

// Every awoken script on an active object (collision callbacks reach disabled scripts too).
template <typename F>
void ForEachScript(GameObject* go, ScriptCache& cache, F&& f) {
    if (!IsAlive(go) || !go->activeInHierarchy()) return;
    const std::vector<Script*>& scripts = ScriptsOf(go, cache);
    // By index: a callback may change the object's components (the list is
    // made again at the next dispatch, never during this one).
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        Script* s = scripts[i];
        // Checked per script at the moment of its turn, since an earlier callback in this loop may
        // have destroyed a script further down the list. The list holds plain pointers, so
        // destroyed scripts must stay readable until the loop ends.
        if (!s->IsAlive() || !s->hasAwoken()) continue;
        Guarded(s, [&] { f(s); });
        // A callback may destroy or deactivate the object itself; the remaining scripts then get
        // no call.
        if (!go->IsAlive() || !go->activeInHierarchy()) return;
    }
}

// Brings an angle into the range from -pi up to, but not including, pi. For 3pi/2 the sum 5pi/2
// leaves pi/2 after fmod, giving -pi/2, the same direction by the short way.
float WrapPi(float a) {
    a = std::fmod(a + SIMD_PI, SIMD_2_PI);
    // fmod keeps the sign of its first argument, so angles below -pi come out negative here and
    // need one more turn.
    if (a < 0.0f) a += SIMD_2_PI;
    return a - SIMD_PI;
}

// Removes every occurrence, keeps the order of the rest and does nothing when the value is absent.
// Callers therefore need not check membership, and the depth order of activeBodies_ survives a
// removal.
template <typename T>
void EraseValue(std::vector<T*>& v, const T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// Decides whether a component takes part in the simulation at all. Registered components that fail
// this stay in the registry but get no place in the Bullet world.
bool Present(const Component* c) {
    const GameObject* go = c->gameObject();
    return go && go->activeInHierarchy() && !go->isTemplateAsset();
}

// Counts ancestors, so a root has depth 0 and its child 1. SortActiveBodies uses it to put parents
// ahead of their children.
int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

// Gives the same key for both argument orders by putting the smaller id in the high half: ids 7
// and 3 yield (3 << 32) | 7 either way. Contact records and ignore pairs are both sorted and
// matched by this key.
std::uint64_t PairKey(std::uint32_t ia, std::uint32_t ib) {
    if (ia > ib) std::swap(ia, ib);
    return (static_cast<std::uint64_t>(ia) << 32) | ib;
}
std::uint64_t PairKey(const Collider* a, const Collider* b) {
    // Instance ids are signed, and the cast keeps their bits: -2 becomes 0xFFFFFFFE. The order of
    // the keys is that of the unsigned values, so other code that orders a pair by id must compare
    // them as unsigned too.
    return PairKey(static_cast<std::uint32_t>(a->GetInstanceID()), static_cast<std::uint32_t>(b->GetInstanceID()));
}

// ---------------------------------------------------------------------------
// 2. Instance and setup
// ---------------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Get() {
    // Creates the world on first use. Code that must not bring a world into being, such as the
    // step hook and the Bullet callbacks, goes through Instance() and handles null.
    auto& h = Holder();
    if (!h) {
        h = std::make_unique<PhysicsWorld>();
        KELVO_REGISTER_STATIC_RESET("engine.physics", [] { PhysicsWorld::Destroy(); });
    }
    return *h;
}

PhysicsWorld* PhysicsWorld::Instance() { return Holder().get(); }

// unique_ptr::reset clears the stored pointer before it deletes, so Instance() already returns
// null while the destructor runs.
void PhysicsWorld::Destroy() { Holder().reset(); }

PhysicsWorld::PhysicsWorld() {
    // The parts are built in order of need: the dispatcher takes the configuration, and the world
    // takes all of them. They are handed over as raw pointers, so each part must outlive world_.
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(config_.get(), this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<PairFilter>(this);
    // Installed before any object is added, so no pair can enter the cache unfiltered. With this
    // callback set, Bullet uses it in place of its own group and mask test.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(ToBt(gravity_));
    // Sleeping and static objects keep their boxes; moved ones are updated by hand.
    world_->setForceUpdateAllAabbs(false);

    // These three hooks are process-wide globals, not members of a Bullet world, so two
    // PhysicsWorld instances alive at once would share and overwrite them.
    gCompoundChildShapePairCallback = ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = ChildPairAllowed;
    g_previousFriction = gCalculateCombinedFrictionCallback;
    gCalculateCombinedFrictionCallback = AverageFriction;

    const int generation = ++g_generation;
    g_liveGeneration = generation;
    hookId_ = World::Get().AddHook(FramePhase::FixedStep, "physics", [generation](float dt) {
        PhysicsWorld* w = PhysicsWorld::Instance();
        // Comparing generations keeps an old hook quiet after a new world exists. If world 1 is
        // destroyed and world 2 built, a leftover hook of generation 1 finds a world but sees 2 as
        // the live number; without the test the new world would be stepped twice per frame phase.
        if (w && g_liveGeneration == generation) w->Step(dt);
    });

    activeBodies_.reserve(64);
    pairs_.reserve(256);
    prevPairs_.reserve(256);
    pointsA_.reserve(1024);
    pointsB_.reserve(1024);
}

PhysicsWorld::~PhysicsWorld() {
    g_liveGeneration = 0;
    // Components may outlive the world (objects never destroyed): they keep
    // their Bullet objects, out of any world.
    for (Joint* j : joints_) {
        // Joints go first because a constraint refers to the two bodies it ties; taking the bodies
        // out before it would leave the world solving against objects it no longer holds.
        if (j->inWorld_) world_->removeConstraint(j->constraint_.get());
        j->inWorld_ = false;
        j->registered_ = false;
        j->dirty_ = false;
        j->builtBody_ = nullptr;
        j->builtConnected_ = nullptr;
    }
    for (Collider* c : colliders_) {
        // Colliders placed in a body have no object in the world; they leave with the body in the
        // next loop.
        if (c->placement_ == Collider::Placement::OwnObject) world_->removeCollisionObject(c->object_.get());
        c->placement_ = Collider::Placement::None;
        c->owner_ = nullptr;
        c->registered_ = false;
        c->dirty_ = false;
        c->ignoreCount_ = 0;
    }
    for (Rigidbody* b : bodies_) {
        if (b->inWorld_) world_->removeRigidBody(b->body_.get());
        b->inWorld_ = false;
        b->registered_ = false;
        b->dirty_ = false;
        b->colliders_.clear();
        // The shape belongs to a collider or to the body's compound, not to the Bullet body, so
        // the pointer is dropped instead of left to outlive its owner.
        b->body_->setCollisionShape(nullptr);
    }
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    gCalculateCombinedFrictionCallback = g_previousFriction;
}

void PhysicsWorld::gravity(const Vector3& g) {
    if (!IsFinite(g)) {
        Log::Error("[Physics] Refused a non-finite gravity " + g.ToString());
        return;
    }
    gravity_ = g;
    world_->setGravity(ToBt(g));  // bodies without their own gravity follow
    for (Rigidbody* b : activeBodies_) b->body_->activate();
}

// ---------------------------------------------------------------------------
// 3. Registry and dirty marks
// ---------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody* b) {
    if (b->registered_) return;
    // Set before the marks below, because MarkDirty ignores anything unregistered. The body enters
    // the Bullet world at the next Flush, not here.
    b->registered_ = true;
    bodies_.push_back(b);
    MarkDirty(b);
    // The new body may now be the nearest one above these colliders, which takes them from a body
    // higher up or from being static. Placing them again works out the owner.
    MarkCollidersBelowDirty(b);
}

void PhysicsWorld::Remove(Rigidbody* b) {
    if (!b->registered_) return;
    for (Joint* j : joints_) {
        // The joint's frames were measured against this body, so whatever it is connected to at
        // the next build needs a fresh measurement.
        if (j->connectedBody_.identity() == b) j->needsCapture_ = true;
    }
    // Must run while builtBody_ and builtConnected_ still name b: that is how it finds the
    // constraints to take out. Clearing them first would leave constraints in the world that refer
    // to a removed body.
    RemoveBodyFromWorld(b);
    for (Joint* j : joints_) {
        if (j->builtBody_ == b) j->builtBody_ = nullptr;
        if (j->builtConnected_ == b) j->builtConnected_ = nullptr;
    }
    // Its colliders look for another owner (a parent body, or none).
    for (Collider* c : b->colliders_) {
        // Detached by hand, without UnplaceCollider. With placement None and no owner, the next
        // Flush will not reach back through owner_ to a body that may be gone by then.
        c->placement_ = Collider::Placement::None;
        c->owner_ = nullptr;
        MarkDirty(c);
    }
    b->colliders_.clear();
    // The index advances only when nothing is removed: after an erase the next follower has moved
    // into slot i, and stepping on would skip it.
    for (std::size_t i = 0; i < followers_.size();) {
        Collider* c = followers_[i];
        if (c->owner_ == b) {
            UnplaceCollider(c);  // erases it from followers_
            MarkDirty(c);
        } else {
            ++i;
        }
    }
    EraseValue(bodies_, b);
    EraseValue(dirtyBodies_, b);
    EraseValue(projectionAnchored_, b);
    b->registered_ = false;
    b->dirty_ = false;
    b->body_->setCollisionShape(nullptr);
}

void PhysicsWorld::Add(Collider* c) {
    if (c->registered_) return;
    c->registered_ = true;
    colliders_.push_back(c);
    MarkDirty(c);
}

void PhysicsWorld::Remove(Collider* c) {
    if (!c->registered_) return;
    // Comes first, while the placement and owner are still known. If the collider was part of a
    // body, that body leaves the world and is marked for a rebuild without this shape.
    UnplaceCollider(c);
    EraseValue(colliders_, c);
    EraseValue(dirtyColliders_, c);
    // Its ignore pairs go with it.
    for (std::size_t i = 0; i < ignored_.size();) {
        if (ignored_[i].a == c || ignored_[i].b == c) {
            Collider* other = ignored_[i].a == c ? ignored_[i].b : ignored_[i].a;
            // ignoreCount_ equals the number of entries in ignored_ that name the collider.
            // IsIgnored skips its search when the count is zero, so a count left too low would
            // hide live pairs.
            --other->ignoreCount_;
            // An ordinary erase keeps ignored_ sorted by key, which the binary searches in
            // SetIgnore and IsIgnored rely on. Filling the gap with the last entry would break
            // them.
            ignored_.erase(ignored_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    c->ignoreCount_ = 0;
    // Flush hands these raw pointers to CleanPair, so entries that name the collider must go
    // before it does.
    pairsToClean_.erase(std::remove_if(pairsToClean_.begin(), pairsToClean_.end(),
                                       [c](const auto& p) { return p.first == c || p.second == c; }),
                        pairsToClean_.end());
    // Contact records forget it: no callback will name a destroyed collider.
    for (auto& r : pairs_) {
        // The records are emptied but stay in place. A callback can bring us here while
        // DispatchContacts walks these vectors by index, and erasing would shift the records under
        // it.
        if (r.a == c) r.a = nullptr;
        if (r.b == c) r.b = nullptr;
    }
    for (auto& r : prevPairs_) {
        if (r.a == c) r.a = nullptr;
        if (r.b == c) r.b = nullptr;
    }
    c->registered_ = false;
    c->dirty_ = false;
}

void PhysicsWorld::Add(Joint* j) {
    if (j->registered_) return;
    j->registered_ = true;
    joints_.push_back(j);
    MarkDirty(j);
}

void PhysicsWorld::Remove(Joint* j) {
    if (!j->registered_) return;
    // Leaves the joint's constraint object allocated but out of the world, and off the projected
    // and driven lists, so the later steps of this world no longer reach it.
    TakeOutJoint(j);
    EraseValue(joints_, j);
    EraseValue(dirtyJoints_, j);
    j->registered_ = false;
    j->dirty_ = false;
    j->builtBody_ = nullptr;
    j->builtConnected_ = nullptr;
}

// The flag keeps an object in its list at most once, and the registration test keeps out anything
// the world no longer tracks. The Remove methods erase from the same lists, so the pointers Flush
// reads belong to registered objects.
void PhysicsWorld::MarkDirty(Rigidbody* b) {
    if (!b->registered_ || b->dirty_) return;
    b->dirty_ = true;
    dirtyBodies_.push_back(b);
}

void PhysicsWorld::MarkDirty(Collider* c) {
    if (!c->registered_ || c->dirty_) return;
    c->dirty_ = true;
    dirtyColliders_.push_back(c);
}

void PhysicsWorld::MarkDirty(Joint* j) {
    if (!j->registered_ || j->dirty_) return;
    j->dirty_ = true;
    dirtyJoints_.push_back(j);
}

// Marks every collider the search returns, including those that belong to a nearer body further
// down. PlaceCollider finds the right owner again, so the extra marks cost work but change
// nothing.
void PhysicsWorld::MarkCollidersBelowDirty(Rigidbody* b) {
    std::vector<Collider*> below;
    b->gameObject()->GetComponentsInChildren(below, true);
    for (Collider* c : below) MarkDirty(c);
}

// ---------------------------------------------------------------------------
// 4. Flush
// ---------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    // Not reentrant, and held back during contact dispatch, because the callbacks still read
    // manifolds and records that an edit would disturb. Marks made meanwhile stay in the lists,
    // and Step flushes once more after the dispatch.
    if (flushing_ || dispatching_) return;
    if (dirtyColliders_.empty() && dirtyBodies_.empty() && dirtyJoints_.empty() && pairsToClean_.empty()) return;
    // Placing colliders can mark bodies and joints, and taking bodies out can mark joints, so
    // running the stages in that order settles everything in one pass.
    flushing_ = true;

    // Colliders first: where they go decides which bodies need a new shape.
    for (std::size_t i = 0; i < dirtyColliders_.size(); ++i) {
        Collider* c = dirtyColliders_[i];
        c->dirty_ = false;
        UnplaceCollider(c);
        PlaceCollider(c);
    }
    dirtyColliders_.clear();

    for (std::size_t i = 0; i < dirtyBodies_.size(); ++i) {
        Rigidbody* b = dirtyBodies_[i];
        b->dirty_ = false;
        // Every dirty body leaves the world first, whether or not it comes back. One that is not
        // Present stays out until it is marked again.
        RemoveBodyFromWorld(b);
        if (Present(b)) {
            RebuildBody(b);
            InsertBody(b);
        }
    }
    dirtyBodies_.clear();
    // InsertBody appends at the end, and RebuildBody may have changed a depth, so the parent-first
    // order is restored before anything walks the list.
    SortActiveBodies();

    // Followers of rebuilt bodies take their place again.
    for (Collider* c : followers_) {
        Vector3 p;
        Quaternion q;
        c->owner_->GetObjectPose(p, q);
        c->object_->setWorldTransform(ToBt(p + q * c->localPos_, q * c->localRot_));
        world_->updateSingleAabb(c->object_.get());
    }

    for (std::size_t i = 0; i < dirtyJoints_.size(); ++i) {
        Joint* j = dirtyJoints_[i];
        j->dirty_ = false;
        TakeOutJoint(j);
        BuildJoint(j);
    }
    dirtyJoints_.clear();

    // Done last, when colliders and bodies have their final objects; ObjectOf would otherwise miss
    // a body that was out for its rebuild.
    for (const auto& p : pairsToClean_) CleanPair(p.first, p.second);
    pairsToClean_.clear();
    flushing_ = false;
}

// Finds the Bullet object that carries a collider: the body's for a collider inside one, otherwise
// its own. Returns null for an unplaced collider or one whose body is out of the world.
btCollisionObject* PhysicsWorld::ObjectOf(Collider* c) {
    switch (c->placement_) {
        case Collider::Placement::InBody: return c->owner_ && c->owner_->inWorld_ ? c->owner_->body_.get() : nullptr;
        case Collider::Placement::OwnObject: return c->object_.get();
        case Collider::Placement::None: return nullptr;
    }
    return nullptr;
}

// Replacing shape_ lets go of the previous shape, so the collider must already be unplaced. Flush
// ensures this by calling UnplaceCollider ahead of PlaceCollider.
void PhysicsWorld::BuildShape(Collider* c) {
    const Vector3 scale = c->transform()->lossyScale();
    c->shape_ = c->CreateShape(scale);
    // ChildPairAllowed finds the collider through this pointer when the shape is a child of a
    // compound.
    c->shape_->setUserPointer(c);
    // Measured at the same scale as the shape. RebuildBody uses the volume to weigh this collider
    // in the centre of mass and the inertia.
    c->volume_ = c->Volume(scale);
    c->shapeDirty_ = false;
}

void PhysicsWorld::PlaceCollider(Collider* c) {
    // A collider that fails this keeps placement None, as UnplaceCollider left it, and takes no
    // part in the simulation.
    if (!c->registered_ || !c->enabled() || !Present(c)) return;
    // The nearest body on this object or above it.
    Rigidbody* owner = nullptr;
    for (Transform* t = c->transform(); t && !owner; t = t->parent()) {
        // An unregistered body does not stop the search, which carries on to the parents; the
        // first registered one wins.
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->registered_) owner = rb;
    }
    if (c->shapeDirty_ || !c->shape_) BuildShape(c);
    c->owner_ = owner;

    if (owner && !c->isTrigger_) {
        c->placement_ = Collider::Placement::InBody;
        owner->colliders_.push_back(c);
        // The body gets its new shape in the next stage of the same Flush. Until then it is just
        // listed as owner.
        MarkDirty(owner);
        return;
    }

    // Static colliders and triggers have an object of their own.
    c->placement_ = Collider::Placement::OwnObject;
    if (!c->object_) c->object_ = std::make_unique<btCollisionObject>();
    btCollisionObject* obj = c->object_.get();
    obj->setCollisionShape(c->shape_.get());
    // Marked static even when it follows a body: the world must not integrate it, since PreStep
    // places followers by hand.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setFriction(kDefaultFriction);
    obj->setRestitution(0.0f);
    // For a trigger under a body the tag names that body, although this object is not the body
    // itself. PairAllowed uses it to keep the trigger off its own body and to let it meet static
    // colliders; isBody stays false to tell the two cases apart.
    c->tag_->body = owner;
    c->tag_->collider = c;
    c->tag_->colliderId = static_cast<std::uint32_t>(c->GetInstanceID());
    ForgetSilence(obj);
    c->tag_->isBody = false;
    c->tag_->trigger = c->isTrigger_;
    obj->setUserPointer(c->tag_.get());

    Transform* t = c->transform();
    // This is the transform's pose, not the shape's. PreStep compares the transform with it bit by
    // bit to notice a static collider that code has moved.
    c->syncedPos_ = t->position();
    c->syncedRot_ = t->rotation();
    Vector3 pos;
    Quaternion rot;
    c->ShapePose(pos, rot);
    if (owner) {
        const Vector3 op = owner->transform()->position();
        const Quaternion inv = Quaternion::Inverse(owner->transform()->rotation());
        // The pose relative to the body, without scale. With the body unrotated at (10, 0, 0) and
        // the shape at (10, 2, 0), localPos_ is (0, 2, 0), and PreStep rebuilds the world pose
        // from it as the body moves.
        c->localPos_ = inv * (pos - op);
        c->localRot_ = (inv * rot).normalized();
    }
    obj->setWorldTransform(ToBt(pos, rot));
    // Static objects sleep, so the world never refreshes their boxes on its own.
    obj->forceActivationState(owner ? ACTIVE_TAG : ISLAND_SLEEPING);
    // The group and mask let everything through on purpose: PairFilter decides which pairs may
    // form.
    world_->addCollisionObject(obj, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    (owner ? followers_ : staticObjects_).push_back(c);
}

void PhysicsWorld::UnplaceCollider(Collider* c) {
    // Counted even when the collider had no placement. TakePoints only compares the counter with
    // an earlier value, so an extra count costs it a search and never a wrong answer.
    ++removals_;
    switch (c->placement_) {
        case Collider::Placement::InBody:
            if (Rigidbody* b = c->owner_) {
                EraseValue(b->colliders_, c);
                // Its shape may be the body's: the body leaves until it is rebuilt.
                RemoveBodyFromWorld(b);
                MarkDirty(b);
            }
            break;
        case Collider::Placement::OwnObject:
            world_->removeCollisionObject(c->object_.get());
            EraseValue(staticObjects_, c);
            EraseValue(followers_, c);
            break;
        case Collider::Placement::None: break;
    }
    c->placement_ = Collider::Placement::None;
    c->owner_ = nullptr;
}

void PhysicsWorld::RebuildBody(Rigidbody* b) {
    // The body may come back with other colliders and tag contents, so a silence found for the old
    // arrangement no longer counts.
    ForgetSilence(b->body_.get());
    Transform* t = b->transform();
    const Vector3 objPos = t->position();
    const Quaternion objRot = t->rotation();
    const Quaternion inv = Quaternion::Inverse(objRot);

    // Collider poses in the body's frame; the automatic centre of mass.
    float totalVolume = 0.0f;
    Vector3 weighted;
    for (Collider* c : b->colliders_) {
        Vector3 p;
        Quaternion q;
        c->ShapePose(p, q);
        c->localPos_ = inv * (p - objPos);
        c->localRot_ = (inv * q).normalized();
        // The floor keeps a shape of zero volume from causing a division by zero below and gives
        // it a tiny weight. The inertia loop applies the same floor, so the shares there add up to
        // 1.
        const float v = std::max(c->volume_, 1e-9f);
        totalVolume += v;
        weighted += c->localPos_ * v;
    }
    // Weights colliders by volume, as if all had one density: volume 1 at x = 0 and volume 3 at x
    // = 4 put the centre at x = 3. A centre that was set explicitly is kept.
    if (!b->comExplicit_) b->com_ = b->colliders_.empty() ? Vector3::zero() : weighted / totalVolume;

    b->singleShape_ = false;
    if (b->colliders_.size() == 1) {
        const Collider* c = b->colliders_[0];
        const Vector3 d = c->localPos_ - b->com_;
        // A lone collider can serve as the body's shape directly if it sits on the centre of mass,
        // within about 1e-6 units, and is not rotated. The absolute value is needed because q and
        // -q are the same rotation, so w may be close to -1.
        b->singleShape_ = d.sqrMagnitude() < 1e-12f && std::fabs(c->localRot_.w) > 1.0f - 1e-7f;
    }
    if (b->singleShape_) {
        Collider* c = b->colliders_[0];
        b->body_->setCollisionShape(c->shape_.get());
        // With the collider named in the tag, contact code reads it straight from there and needs
        // no child index.
        b->tag_->collider = c;
        b->tag_->colliderId = static_cast<std::uint32_t>(c->GetInstanceID());
        btVector3 inertia;
        // Computed for a mass of 1, like the compound branch, whose shares add up to 1.
        c->shape_->calculateLocalInertia(1.0f, inertia);
        b->unitInertia_ = FromBt(inertia);
    } else {
        b->compound_ = std::make_unique<btCompoundShape>(false, static_cast<int>(b->colliders_.size()));
        Vector3 inertia;
        for (Collider* c : b->colliders_) {
            const Vector3 offset = c->localPos_ - b->com_;
            // Children go in with the same indices as in colliders_. ColliderOf turns a Bullet
            // child index back into a collider on that basis, so both orders must stay equal until
            // the next rebuild.
            b->compound_->addChildShape(ToBt(offset, c->localRot_), c->shape_.get());
            // Each child's share of the mass by volume; its own inertia turned
            // into the body's axes (diagonal kept), plus the parallel-axis part.
            const float share = std::max(c->volume_, 1e-9f) / totalVolume;
            btVector3 local;
            c->shape_->calculateLocalInertia(share, local);
            const btMatrix3x3 r(ToBt(c->localRot_));
            // Turns a diagonal inertia from the collider's axes into the body's: R times D times R
            // transposed. scaled() multiplies the columns of R, which is R times D.
            const btMatrix3x3 it = r.scaled(local) * r.transpose();
            const float d2 = offset.sqrMagnitude();
            // Subtracting the squared offset along an axis leaves the squared distance from that
            // axis. A share of 0.5 at offset (2, 0, 0) adds nothing about x and 0.5 * 4 = 2 about
            // y and z.
            inertia.x += it[0][0] + share * (d2 - offset.x * offset.x);
            inertia.y += it[1][1] + share * (d2 - offset.y * offset.y);
            inertia.z += it[2][2] + share * (d2 - offset.z * offset.z);
        }
        // A body without colliders still needs a usable inertia to turn; 1/6 is that of a cube
        // with side 1 and mass 1.
        if (b->colliders_.empty()) inertia = Vector3{1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f};
        b->unitInertia_ = inertia;
        b->body_->setCollisionShape(b->compound_.get());
        // A null collider tells ColliderOf to go by child index, and CollectContacts to look at
        // each point of the manifold.
        b->tag_->collider = nullptr;
    }
    b->ApplyMass();
    b->ApplyLinearFactor();
    b->SetBodyPose(objPos, objRot);
    // Recorded as in sync, so the next PreStep does not take the rebuilt pose for a teleport.
    b->syncedPos_ = objPos;
    b->syncedRot_ = objRot;
    b->depth_ = Depth(t);
}

void PhysicsWorld::InsertBody(Rigidbody* b) {
    btRigidBody* rb = b->body_.get();
    b->ApplyMass();
    world_->addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Must follow addRigidBody, which puts the world's gravity on a dynamic body; set earlier, a
    // zero for a body without gravity would be overwritten.
    rb->setGravity(b->useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
    if (b->isKinematic_) rb->forceActivationState(DISABLE_DEACTIVATION);
    else rb->forceActivationState(ACTIVE_TAG);
    rb->setDeactivationTime(0.0f);
    b->inWorld_ = true;
    // No step length is negative, so the mismatch makes the next PreStep apply damping afresh if
    // the body is dynamic.
    b->dampingStep_ = -1.0f;
    activeBodies_.push_back(b);
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody* b) {
    ++removals_;
    if (!b->inWorld_) return;
    // Constraints on the body come out first.
    for (Joint* j : joints_) {
        if (j->inWorld_ && (j->builtBody_ == b || j->builtConnected_ == b)) {
            // TakeOutJoint leaves builtBody_ and builtConnected_ set, so BuildJoint can see later
            // that the connected body is still the same and keep the captured frames.
            TakeOutJoint(j);
            MarkDirty(j);
        }
    }
    world_->removeRigidBody(b->body_.get());
    b->inWorld_ = false;
    EraseValue(activeBodies_, b);
}

void PhysicsWorld::SortActiveBodies() {
    // Insertion sort by depth, stable, with no allocation.
    for (std::size_t i = 1; i < activeBodies_.size(); ++i) {
        // WritePoses needs parents first: setting a parent's transform carries its children along,
        // and each child body then writes its own pose over that. The list is mostly sorted
        // already, so few entries move: depths 0, 2, 1 become 0, 1, 2 with one shift.
        Rigidbody* x = activeBodies_[i];
        std::size_t k = i;
        while (k > 0 && activeBodies_[k - 1]->depth_ > x->depth_) {
            activeBodies_[k] = activeBodies_[k - 1];
            --k;
        }
        activeBodies_[k] = x;
    }
}

// ---------------------------------------------------------------------------
// 5. Joints
// ---------------------------------------------------------------------------

void PhysicsWorld::TakeOutJoint(Joint* j) {
    // Safe to repeat: a joint that is already out is left alone. The projected and driven lists
    // hold joints in the world only, so they are pruned here together.
    if (!j->inWorld_) return;
    world_->removeConstraint(j->constraint_.get());
    j->inWorld_ = false;
    EraseValue(projectedJoints_, j);
    EraseValue(drivenJoints_, j);
}

void PhysicsWorld::CaptureJointFrames(Joint* j, Rigidbody* a, Rigidbody* b) {
    Transform* ta = a->transform();
    // Joint axes: x = axis, y = secondary axis made perpendicular, z = x cross y.
    Vector3 x = j->axis_.normalized();
    // A unit vector has squared length 1 and a zero one 0, so 0.5 separates a usable axis from an
    // empty one. An empty axis falls back to right.
    if (x.sqrMagnitude() < 0.5f) x = Vector3::right();
    Vector3 y = j->secondaryAxisValue();
    // Takes out the part of y that lies along x. For x = (1, 0, 0) and y = (1, 1, 0), (0, 1, 0) is
    // left.
    y = (y - x * Vector3::Dot(x, y)).normalized();
    if (y.sqrMagnitude() < 0.5f) {
        // Reached when the secondary axis is zero or parallel to x. Crossing forward with x gives
        // a perpendicular, up when x is right; if x is itself along forward that is zero too, and
        // the next line takes up.
        y = Vector3::Cross(Vector3::forward(), x).normalized();
        if (y.sqrMagnitude() < 0.5f) y = Vector3::up();
    }
    const Vector3 z = Vector3::Cross(x, y);
    const Quaternion basis = Quaternion::LookRotation(z, y);

    const Vector3 anchorWorld = ta->TransformPoint(j->anchor_);
    // Bullet bodies carry no scale, so the scale goes into the frame: an anchor of (0, 1, 0) on an
    // object scaled by 2 sits at (0, 2, 0).
    j->frameAPos_ = Vector3::Scale(ta->lossyScale(), j->anchor_);
    j->frameARot_ = basis;
    const Quaternion frameWorldRot = ta->rotation() * basis;
    if (b) {
        Transform* tb = b->transform();
        if (j->autoConfigureConnectedAnchor_) j->connectedAnchor_ = tb->InverseTransformPoint(anchorWorld);
        j->frameBPos_ = Vector3::Scale(tb->lossyScale(), j->connectedAnchor_);
        // Both frames describe the same world rotation at this moment, so the pose the bodies have
        // now becomes the joint's zero angle.
        j->frameBRot_ = (Quaternion::Inverse(tb->rotation()) * frameWorldRot).normalized();
    } else {
        if (j->autoConfigureConnectedAnchor_) j->connectedAnchor_ = anchorWorld;
        // Without a connected body the anchor is a world position and the second frame a world
        // frame, so no scale is applied.
        j->frameBPos_ = j->connectedAnchor_;
        j->frameBRot_ = frameWorldRot.normalized();
    }
    j->needsCapture_ = false;
}

void PhysicsWorld::BuildJoint(Joint* j) {
    if (!j->registered_ || j->broken_ || !Present(j)) return;
    Rigidbody* a = j->gameObject()->GetComponent<Rigidbody>();
    if (!a || !a->registered_) {
        if (!j->loggedNoBody_) {
            // Logged once per joint, since a joint may be rebuilt many times while its object has
            // no body.
            j->loggedNoBody_ = true;
            Log::Error("[Joint] '" + j->gameObject()->name() + "' has no Rigidbody on its object; the joint does nothing",
                       j);
        }
        return;
    }
    if (!a->inWorld_) return;
    Rigidbody* b = j->connectedBody_.get();
    // An unregistered connected body counts as none, so the joint then holds its body to the
    // world.
    if (b && !b->registered_) b = nullptr;
    if (b == a) {
        Log::Error("[Joint] '" + j->gameObject()->name() + "' is connected to its own body; the joint does nothing", j);
        return;
    }
    if (b && !b->inWorld_) return;  // waits until the connected body is simulated
    // Captured frames survive a plain rebuild. Measuring again each time would turn any error the
    // joint had at that moment into its new rest pose; keeping them lets the solver pull the
    // bodies back.
    if (j->needsCapture_ || b != j->builtConnected_) CaptureJointFrames(j, a, b);

    // A Bullet body's origin is its centre of mass, while the frames are kept relative to the
    // object. An anchor at (0, 2, 0) with the centre at (0, 0.5, 0) becomes (0, 1.5, 0).
    const btTransform fa = ToBt(j->frameAPos_ - a->com_, j->frameARot_);
    const btTransform fb = b ? ToBt(j->frameBPos_ - b->com_, j->frameBRot_) : ToBt(j->frameBPos_, j->frameBRot_);
    btRigidBody& rbB = b ? *b->body_ : btTypedConstraint::getFixedBody();
    j->constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body_, rbB, fa, fb, RO_XYZ);
    j->builtBody_ = a;
    j->builtConnected_ = b;
    // Set ahead of ApplyJointSetup, which puts a joint with springs on the driven list only if
    // this flag is up. The constraint itself is added further down, once its limits are in place.
    j->inWorld_ = true;
    ApplyJointSetup(j);
    // Bullet compares impulses, so the force is multiplied by a step length: 100 over 0.02 s gives
    // a threshold of 2. An infinite force sets no threshold, and the joint does not break.
    if (std::isfinite(j->breakForce_))
        j->constraint_->setBreakingImpulseThreshold(j->breakForce_ * std::max(lastStep_, Time::fixedDeltaTime()));
    // The second argument asks Bullet to disable collisions between the linked bodies, hence the
    // negation.
    world_->addConstraint(j->constraint_.get(), !j->enableCollision_);
    if (j->projection() != JointProjectionMode::None) projectedJoints_.push_back(j);
    a->body_->activate();
    if (b) b->body_->activate();
}

void PhysicsWorld::ApplyJointSetup(Joint* j) {
    btGeneric6DofSpring2Constraint* c = j->constraint_.get();
    // A joint that was never built has no constraint yet; BuildJoint will call this again when it
    // makes one.
    if (!c) return;
    Joint::AxisSetup& s = j->setup_;
    j->Describe(s);
    bool springs = false;
    btVector3 euler;
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBt(s.targetRotation.normalized())), euler);
    for (int i = 0; i < 6; ++i) {
        switch (s.motion[i]) {
            case ConfigurableJointMotion::Locked: c->setLimit(i, 0.0f, 0.0f); break;
            case ConfigurableJointMotion::Limited:
                // The constraint measures the connected frame from this one: angles are reversed.
                if (i < 3) c->setLimit(i, s.lower[i], s.upper[i]);
                else c->setLimitReversed(i, s.lower[i], s.upper[i]);
                break;
            // A lower limit above the upper one is Bullet's way of marking an axis as free.
            case ConfigurableJointMotion::Free: c->setLimit(i, 1.0f, -1.0f); break;
        }
        c->setParam(BT_CONSTRAINT_STOP_ERP, s.motion[i] == ConfigurableJointMotion::Locked ? kLockedErp : kLimitErp, i);
        // A locked axis gets no spring even if one is described, since the lock already fixes its
        // value. PreStep skips the same axes.
        const bool spring = s.spring[i] && s.motion[i] != ConfigurableJointMotion::Locked;
        c->enableSpring(i, spring);
        // Kept on the joint as the original target. PreStep starts from it at each step, because
        // the equilibrium stored in the constraint may have been shifted by whole turns.
        j->equilibrium_[i] = i < 3 ? -s.targetPosition[i] : euler[i - 3];
        if (spring) {
            springs = true;
            c->setStiffness(i, s.stiffness[i]);
            c->setDamping(i, s.damping[i]);
            c->setEquilibriumPoint(i, j->equilibrium_[i]);
        }
    }
    j->springs_ = springs;
    if (j->inWorld_) {
        // Removed before it is added again, so repeated setup calls leave the joint on the list at
        // most once, and a joint that lost its springs drops off.
        EraseValue(drivenJoints_, j);
        if (springs) drivenJoints_.push_back(j);
    }
    // A sleeping body is not solved, so new limits or drives would have no effect until something
    // else woke it.
    if (j->builtBody_) j->builtBody_->body_->activate();
    if (j->builtConnected_) j->builtConnected_->body_->activate();
}

// Refreshes a live constraint in place from the current scale, anchors and centres of mass,
// keeping the captured rotations. It leaves a joint that still waits for a capture alone, since
// BuildJoint will measure that one anew.
void PhysicsWorld::UpdateJointFrames(Joint* j) {
    btGeneric6DofSpring2Constraint* c = j->constraint_.get();
    Rigidbody* a = j->builtBody_;
    if (!c || !j->inWorld_ || !a || j->needsCapture_) return;
    Rigidbody* b = j->builtConnected_;
    j->frameAPos_ = Vector3::Scale(a->transform()->lossyScale(), j->anchor_);
    j->frameBPos_ = b ? Vector3::Scale(b->transform()->lossyScale(), j->connectedAnchor_) : j->connectedAnchor_;
    const btTransform fa = ToBt(j->frameAPos_ - a->com_, j->frameARot_);
    const btTransform fb = b ? ToBt(j->frameBPos_ - b->com_, j->frameBRot_) : ToBt(j->frameBPos_, j->frameBRot_);
    c->setFrames(fa, fb);
    a->body_->activate();
    if (b) b->body_->activate();
}

// ---------------------------------------------------------------------------
// 6. Step
// ---------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // stepping_ stays up through the contact dispatch, so a collision callback that asks for a
    // step ends here as well.
    if (stepping_) {
        Log::Error("[Physics] A physics step was asked for inside a physics step; ignored");
        return;
    }
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (!(dt > 0.0f)) return;
    stepping_ = true;
    ++stepCount_;
    lastStep_ = dt;
    // Pending edits are applied before PreStep, which walks the lists of placed bodies and
    // colliders and expects them to be complete.
    Flush();
    PreStep(dt);
    collectInNarrowphase_ = true;
    pairsCollected_ = false;
    // With zero substeps Bullet runs one step of exactly dt and does not split or accumulate time.
    world_->stepSimulation(dt, 0, dt);
    collectInNarrowphase_ = false;
    // Bullet runs no simulation when dt is practically zero, so the dispatcher hook may not fire.
    // The pairs are then read from the manifolds as they stand; pairs_ would otherwise still hold
    // records of an older step.
    if (!pairsCollected_) CollectContacts();
    // Poses are written before the callbacks run, so scripts see the transforms of this step. It
    // also precedes FinishContacts because projection can wake bodies, and that decides which
    // pairs are quiet.
    PostStep(dt);
    FinishContacts();
    DispatchContacts();
    stepping_ = false;
    // Applies the edits made by callbacks, which could not be flushed while the dispatch was
    // running.
    Flush();
}

void PhysicsWorld::PreStep(float dt) {
    for (Rigidbody* b : activeBodies_) {
        btRigidBody* rb = b->body_.get();
        // A transform moved by code teleports its body.
        Transform* t = b->transform();
        const Vector3 p = t->position();
        const Quaternion q = t->rotation();
        if (!SameBits(p, b->syncedPos_) || !SameBits(q, b->syncedRot_)) {
            if (IsFinite(p) && IsFinite(q)) {
                b->SetBodyPose(p, q);
                rb->activate();
                b->syncedPos_ = p;
                b->syncedRot_ = q;
            } else {
                Log::Error("[Rigidbody] Refused a non-finite transform pose for '" + b->gameObject()->name() + "'", b);
                // Puts the last good pose back on the transform. What the transform then reports
                // is stored, as it may differ in the last bits from what was set.
                t->SetPositionAndRotation(b->syncedPos_, b->syncedRot_);
                b->syncedPos_ = t->position();
                b->syncedRot_ = t->rotation();
            }
        }
        if (b->hasMovePosition_ || b->hasMoveRotation_) {
            Vector3 mp;
            Quaternion mq;
            // Supplies the half that was not requested: a move without a rotation keeps the body's
            // present rotation, and the other way round.
            b->GetObjectPose(mp, mq);
            if (b->hasMovePosition_) mp = b->movePosition_;
            if (b->hasMoveRotation_) mq = b->moveRotation_;
            // The Bullet transform is that of the centre of mass, so the object's target position
            // is shifted by the rotated com_.
            const btTransform target = ToBt(mp + mq * b->com_, mq);
            rb->setWorldTransform(target);
            // A kinematic body keeps where it was, so the step gives it the velocity of the move.
            if (!b->isKinematic_) rb->setInterpolationWorldTransform(target);
            rb->activate();
            b->hasMovePosition_ = b->hasMoveRotation_ = false;
        }
        if (!rb->isStaticOrKinematicObject()) {
            if (b->pendingAngularAcceleration_.sqrMagnitude() > 0.0f) {
                // Turns an acceleration into a change of speed: 10 rad/s² over 0.02 s adds 0.2
                // rad/s. The angular factor scales it per axis, and the pending value is cleared
                // so it counts for one step.
                const btVector3 dw = ToBt(b->pendingAngularAcceleration_) * dt * rb->getAngularFactor();
                rb->setAngularVelocity(rb->getAngularVelocity() + dw);
                b->pendingAngularAcceleration_ = Vector3::zero();
                rb->activate();
            }
            // Applied again only when the step length differs from the one last used, so steps of
            // constant length pay nothing.
            if (b->dampingStep_ != dt) b->ApplyDamping(dt);
            const btScalar w2 = rb->getAngularVelocity().length2();
            // Compares squares to spare the square root in the usual case. A spin of 14 with a cap
            // of 7 is scaled by 0.5 and keeps its axis.
            if (w2 > b->maxAngularVelocity_ * b->maxAngularVelocity_)
                rb->setAngularVelocity(rb->getAngularVelocity() * (b->maxAngularVelocity_ / std::sqrt(w2)));
        }
        // Taken after all edits and before the solver. SendCollision needs the speed at which the
        // bodies met, and once the step is done the impact has already changed it.
        b->preStepVelocity_ = FromBt(rb->getLinearVelocity());
    }
    // Triggers on bodies go where their body is.
    for (Collider* c : followers_) {
        const btRigidBody* rb = c->owner_->body_.get();
        Vector3 p;
        Quaternion q;
        c->owner_->GetObjectPose(p, q);
        // For a body at (10, 0, 0) turned half a turn about y, a local offset of (0, 0, 1) ends up
        // at (10, 0, -1).
        c->object_->setWorldTransform(ToBt(p + q * c->localPos_, q * c->localRot_));
        c->object_->forceActivationState(rb->getActivationState() == ISLAND_SLEEPING ? ISLAND_SLEEPING : ACTIVE_TAG);
        world_->updateSingleAabb(c->object_.get());
    }
    // Static colliders moved by code.
    for (Collider* c : staticObjects_) {
        Transform* t = c->transform();
        const Vector3 p = t->position();
        const Quaternion q = t->rotation();
        if (SameBits(p, c->syncedPos_) && SameBits(q, c->syncedRot_)) continue;
        // syncedPos_ and syncedRot_ are left as they were, so the collider stays at its last good
        // place and is looked at again each step until its transform is finite.
        if (!IsFinite(p) || !IsFinite(q)) continue;
        c->syncedPos_ = p;
        c->syncedRot_ = q;
        Vector3 sp;
        Quaternion sq;
        c->ShapePose(sp, sq);
        c->object_->setWorldTransform(ToBt(sp, sq));
        world_->updateSingleAabb(c->object_.get());
    }
    // Drives: targets kept within half a turn of where the joint is, and the
    // spring softened where it would pull harder than its cap.
    for (Joint* j : drivenJoints_) {
        btGeneric6DofSpring2Constraint* c = j->constraint_.get();
        // Refreshes the pivot positions and angles read below; they would otherwise date from the
        // last time the constraint computed them, before any teleport in this PreStep.
        c->calculateTransforms();
        const Joint::AxisSetup& s = j->setup_;
        for (int i = 0; i < 6; ++i) {
            if (!s.spring[i] || s.motion[i] == ConfigurableJointMotion::Locked) continue;
            const float cur = i < 3 ? c->getRelativePivotPosition(i) : c->getAngle(i - 3);
            float eq = j->equilibrium_[i];
            if (i >= 3) {
                // With the joint at 170 degrees and a target of -170, the raw gap of -340 wraps to
                // 20 and the target becomes 190. The drive then turns 20 degrees onward instead of
                // almost a full turn back.
                eq = cur + WrapPi(eq - cur);
                c->setEquilibriumPoint(i, eq);
            }
            if (s.maxForce[i] < kUncappedForce) {
                const float err = std::fabs(eq - cur);
                float k = s.stiffness[i];
                // A stiffness of 100 at error 2 would pull with 200; under a cap of 50 it drops to
                // 25, which pulls with exactly 50. It starts from the described stiffness each
                // step, so full strength returns as the error shrinks.
                if (err > 1e-6f && k * err > s.maxForce[i]) k = s.maxForce[i] / err;
                c->setStiffness(i, k);
            }
        }
    }
}

// PreStep applies the same cap to what code has set; this one catches spin gained from contacts
// and joints during the solve.
void PhysicsWorld::CapAngularVelocity(Rigidbody* b, btRigidBody* rb) {
    if (!rb->isActive() || rb->isStaticOrKinematicObject()) return;
    const btScalar w2 = rb->getAngularVelocity().length2();
    if (w2 > b->maxAngularVelocity_ * b->maxAngularVelocity_)
        rb->setAngularVelocity(rb->getAngularVelocity() * (b->maxAngularVelocity_ / std::sqrt(w2)));
}

void PhysicsWorld::PostStep(float dt) {
    // Projection reads velocities, so with projected joints the caps come first, in
    // a pass of their own; otherwise each body is capped in the pose pass, which
    // walks the bodies once instead of twice.
    const bool capSeparately = !projectedJoints_.empty();
    if (capSeparately)
        for (Rigidbody* b : activeBodies_) CapAngularVelocity(b, b->body_.get());
    ProjectJoints();
    WritePoses(!capSeparately);
    // Comes after projection because it takes joints out of the world, which edits the list
    // ProjectJoints walks.
    CheckBrokenJoints();
}

void PhysicsWorld::WritePoses(bool capFirst) {
    for (Rigidbody* b : activeBodies_) {
        btRigidBody* rb = b->body_.get();
        if (capFirst) CapAngularVelocity(b, rb);
        // A sleeping body has not moved, so its transform is left alone.
        if (!rb->isActive()) continue;
        if (!IsFinite(rb->getWorldTransform())) {
            // The solver blew up: put the body back where it was, at rest.
            Log::Error("[Rigidbody] The simulation gave a non-finite pose for '" + b->gameObject()->name() +
                           "'; the body is put back at rest",
                       b);
            // syncedPos_ and syncedRot_ hold the last pose that passed between body and transform,
            // which makes them a finite place to return to.
            b->SetBodyPose(b->syncedPos_, b->syncedRot_);
            rb->setLinearVelocity(btVector3(0, 0, 0));
            rb->setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        Vector3 p;
        Quaternion q;
        b->GetObjectPose(p, q);
        Transform* t = b->transform();
        t->SetPositionAndRotation(p, q);
        // Read back from the transform instead of copied from p and q. Storing a world pose under
        // a parent can round its last bits, and the bit-exact test in PreStep would then see a
        // teleport where nobody moved anything.
        b->syncedPos_ = t->position();
        b->syncedRot_ = t->rotation();
    }
}

void PhysicsWorld::CheckBrokenJoints() {
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        Joint* j = joints_[i];
        // Bullet disables a constraint whose impulse passes its breaking threshold, so a disabled
        // one that is still in the world has broken.
        if (!j->inWorld_ || j->constraint_->isEnabled()) continue;
        TakeOutJoint(j);
        // Keeps BuildJoint from making the joint again should it be marked before its destruction
        // takes effect.
        j->broken_ = true;
        Object::Destroy(j);
    }
}

// ---------------------------------------------------------------------------
// 7. Projection
// ---------------------------------------------------------------------------

namespace {

// The rotation with its locked axes removed (axes of the connected frame).
btQuaternion ConstrainRotation(const btQuaternion& r, const bool locked[3]) {
    const int n = int(locked[0]) + int(locked[1]) + int(locked[2]);
    if (n == 0) return r;
    if (n == 3) return btQuaternion::getIdentity();
    // The part of the rotation about axis k: keep that component and w, drop the other two and
    // normalise. If both kept values are near zero there is no defined twist, and the identity is
    // used.
    auto twist = [&r](int k) {
        btQuaternion t(k == 0 ? r.x() : 0.0f, k == 1 ? r.y() : 0.0f, k == 2 ? r.z() : 0.0f, r.w());
        const btScalar len = t.length();
        return len < 1e-9f ? btQuaternion::getIdentity() : t / len;
    };
    if (n == 2) {
        const int free = !locked[0] ? 0 : (!locked[1] ? 1 : 2);
        // With two axes locked, only the turn about the third may remain.
        return twist(free);
    }
    const int lockedAxis = locked[0] ? 0 : (locked[1] ? 1 : 2);
    // With one axis locked, its twist is taken off and the swing about the other two stays.
    return (r * twist(lockedAxis).inverse()).normalized();
}

}  // namespace

void PhysicsWorld::ProjectJoints() {
    if (projectedJoints_.empty()) return;
    projectionAnchored_.clear();
    // The world (a null body), static and kinematic bodies count as fixed, and so does any body
    // already placed in this pass, since moving it again would undo the joint that placed it.
    auto anchored = [this](Rigidbody* b) {
        return !b || b->body_->isStaticOrKinematicObject() ||
               std::find(projectionAnchored_.begin(), projectionAnchored_.end(), b) != projectionAnchored_.end();
    };
    auto project = [this](Joint* j, bool moveBody) {
        btGeneric6DofSpring2Constraint* c = j->constraint_.get();
        Rigidbody* a = j->builtBody_;
        Rigidbody* b = j->builtConnected_;
        const btTransform ta = a->body_->getWorldTransform() * c->getFrameOffsetA();
        const btTransform tb = (b ? b->body_->getWorldTransform() : btTransform::getIdentity()) * c->getFrameOffsetB();
        // The joint's frame on its own body, seen from the connected frame. For a joint with
        // nothing left to correct, its locked axes read zero here.
        const btTransform rel = tb.inverse() * ta;
        const Joint::AxisSetup& s = j->setup_;

        btVector3 origin = rel.getOrigin();
        btVector3 target = origin;
        for (int i = 0; i < 3; ++i) {
            if (s.motion[i] == ConfigurableJointMotion::Locked) target[i] = 0.0f;
            else if (s.motion[i] == ConfigurableJointMotion::Limited)
                target[i] = std::clamp(target[i], -s.upper[i], -s.lower[i]);
        }
        bool changed = false;
        const btVector3 err = origin - target;
        const btScalar dist = err.length();
        const float maxDist = j->projectionDistanceValue();
        if (dist > maxDist) {
            // Corrects down to the tolerance, not to zero. With an error of 0.5 and a limit of 0.1
            // the offset keeps a fifth of the error, which leaves 0.1.
            origin = maxDist > 0.0f ? target + err * (maxDist / dist) : target;
            changed = true;
        }
        btQuaternion rot = rel.getRotation();
        if (j->projection() == JointProjectionMode::PositionAndRotation) {
            const bool locked[3] = {s.motion[3] == ConfigurableJointMotion::Locked,
                                    s.motion[4] == ConfigurableJointMotion::Locked,
                                    s.motion[5] == ConfigurableJointMotion::Locked};
            const btQuaternion allowed = ConstrainRotation(rot, locked);
            const btScalar angle = allowed.angleShortestPath(rot) * SIMD_DEGS_PER_RAD;
            const float maxAngle = j->projectionAngleValue();
            if (angle > maxAngle) {
                // Moves from the allowed rotation towards the present one by the tolerated share:
                // at 20 degrees off with 5 permitted, a quarter of the way.
                rot = maxAngle > 0.0f ? allowed.slerp(rot, maxAngle / angle) : allowed;
                changed = true;
            }
        }
        if (!changed) return;
        const btTransform fixedRel(rot, origin);
        if (moveBody) {
            // Works back from the corrected relative pose to the body: connected frame, then the
            // relative pose, then out of the joint frame to the centre of mass.
            a->body_->setWorldTransform(tb * fixedRel * c->getFrameOffsetA().inverse());
            a->body_->activate();
        } else {
            // b cannot be null here: this branch is asked for only when the connected side is not
            // anchored, and a missing body counts as anchored.
            b->body_->setWorldTransform(ta * fixedRel.inverse() * c->getFrameOffsetB().inverse());
            b->body_->activate();
        }
    };

    // Walk out from what cannot move (the world, kinematic bodies): each joint
    // moves the body farther from it.
    bool progress = true;
    // Repeats because joints may be listed in any order. For a chain world-A-B listed as (A-B,
    // world-A), the first pass places A and the second B. Each round that makes progress marks at
    // least one joint, so the loop ends.
    while (progress) {
        progress = false;
        for (Joint* j : projectedJoints_) {
            // Marking with the step number saves resetting a flag on each joint before every step.
            if (j->projectedStep_ == stepCount_) continue;
            Rigidbody* a = j->builtBody_;
            Rigidbody* b = j->builtConnected_;
            const bool aFixed = anchored(a);
            const bool bFixed = anchored(b);
            if (!aFixed && !bFixed) continue;
            // When both sides are fixed, as in a closed loop, neither body is moved, but the joint
            // still counts as handled.
            if (bFixed && !aFixed) {
                project(j, true);
                projectionAnchored_.push_back(a);
            } else if (aFixed && !bFixed) {
                project(j, false);
                projectionAnchored_.push_back(b);
            }
            j->projectedStep_ = stepCount_;
            progress = true;
        }
    }
    for (Joint* j : projectedJoints_) {
        if (j->projectedStep_ == stepCount_) continue;
        // What remains connects bodies with no path to anything fixed. There is no preferred end,
        // so the joint's own body is brought to the connected one.
        project(j, true);
        j->projectedStep_ = stepCount_;
    }
}

// ---------------------------------------------------------------------------
// 8. Contacts
// ---------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* obj, int childIndex) {
    const PhysicsTag* tag = TagOf(obj);
    if (!tag) return nullptr;
    // Set for a collider with its own object and for a single-shape body; childIndex is not used
    // then and may be anything.
    if (tag->collider) return tag->collider;
    Rigidbody* b = tag->body;
    // Covers a compound without a usable child index, such as the -1 a query passes when Bullet
    // gives no shape information.
    if (!b || childIndex < 0 || childIndex >= static_cast<int>(b->colliders_.size())) return nullptr;
    return b->colliders_[static_cast<std::size_t>(childIndex)];
}

// The one rule set for both Bullet filters. The broadphase passes checkIgnore as false, the
// narrowphase as true.
bool PhysicsWorld::PairAllowed(const btCollisionObject* a, const btCollisionObject* b, bool checkIgnore) const {
    const PhysicsTag* ta = TagOf(a);
    const PhysicsTag* tb = TagOf(b);
    if (!ta || !tb) return true;
    // A body's triggers carry the same body in their tags, so they never report the body they
    // belong to.
    if (ta->body && ta->body == tb->body) return false;
    if ((ta->body && !ta->body->detectCollisions_) || (tb->body && !tb->body->detectCollisions_)) return false;
    if (ta->trigger || tb->trigger) {
        // A trigger reports what has a body (kinematic is enough).
        if (!ta->body && !tb->body) return false;
    } else {
        // At least one side must be dynamic for a solid contact; kinematic against static or
        // kinematic would have nothing to push.
        const bool dynA = ta->isBody && !a->isStaticOrKinematicObject();
        const bool dynB = tb->isBody && !b->isStaticOrKinematicObject();
        if (!dynA && !dynB) return false;
    }
    // Works when each side is a single collider. A compound's tag names none, and its children are
    // tested one by one in ChildPairAllowed.
    if (checkIgnore && ta->collider && tb->collider && IsIgnored(ta->collider, tb->collider)) return false;
    return true;
}

void PhysicsWorld::NarrowphaseDone() {
    // The flag is up only around stepSimulation, so a collision pass run at another time does not
    // overwrite the records.
    if (!collectInNarrowphase_) return;
    CollectContacts();
    pairsCollected_ = true;
}

// After the whole step: sleeping is settled now, so whether a pair is quiet is read here.
void PhysicsWorld::FinishContacts() {
    // A quiet pair gets no Stay calls, while Enter and Exit are still sent. The body pointers can
    // be read here because no callback has run since the pairs were collected.
    for (PairRecord& r : pairs_) r.quiet = !r.body0->isActive() && !r.body1->isActive();
    std::sort(pairs_.begin(), pairs_.end(), [](const PairRecord& l, const PairRecord& r) { return l.key < r.key; });
}

void PhysicsWorld::CollectContacts() {
    // Remembered so TakePoints can tell cheaply whether any manifold may have been released since
    // now.
    removalsAtCollect_ = removals_;
    const std::uint64_t structure = World::Get().structureVersion();
    pairs_.clear();
    pointsA_.clear();
    pointsB_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* man = dispatcher_->getManifoldByIndexInternal(m);
        const int count = man->getNumContacts();
        // Objects whose boxes overlap own a manifold even when the shapes do not touch.
        if (count == 0) continue;
        const btCollisionObject* oa = man->getBody0();
        const btCollisionObject* ob = man->getBody1();

        // The record of collider x on body 0 touching y on body 1, ordered by instance id.
        auto record = [&](Collider* x, std::uint32_t xId, Collider* y, std::uint32_t yId, bool trigger, bool single) {
            // a is the side with the smaller unsigned id, as in PairKey. Bullet may swap its two
            // bodies between steps; aIsBody0 records which side was which this time.
            const bool xIsA = xId < yId;
            PairRecord r;
            r.key = PairKey(xId, yId);
            r.a = xIsA ? x : y;
            r.b = xIsA ? y : x;
            r.trigger = trigger;
            r.manifold = man;
            r.body0 = oa;
            r.body1 = ob;
            r.aIsBody0 = xIsA;
            r.single = single;
            return r;
        };
        auto* tagA = static_cast<PhysicsTag*>(oa->getUserPointer());
        auto* tagB = static_cast<PhysicsTag*>(ob->getUserPointer());
        if (tagA && tagB && tagA->collider && tagB->collider) {
            // One collider each: the pair is read from the tags alone (a body's own
            // collider is never a trigger; a collider's own object carries its flag).
            PairRecord r = record(tagA->collider, tagA->colliderId, tagB->collider, tagB->colliderId,
                                  tagA->trigger || tagB->trigger, /*single=*/true);
            auto silentSide = [&](const btCollisionObject* o, PhysicsTag* tag) {
                // The stamp on the object answers most cases. Only a silent result is stamped, so
                // an object with scripts goes through its tag's cache each time.
                if (SilentAt(o, structure)) return true;
                if (!CollisionTargetKnownSilent(tag)) return false;
                MarkSilentAt(const_cast<btCollisionObject*>(o), structure);
                return true;
            };
            r.silent = !r.trigger && silentSide(oa, tagA) && silentSide(ob, tagB);
            // The verdict holds for this structure version only. DispatchPair compares it again,
            // since an earlier callback may have added a script or activated an object.
            r.silentStructure = structure;
            pairs_.push_back(r);
            continue;
        }
        // The collider pairs this manifold holds (compound bodies may hold several).
        Collider* xs[MANIFOLD_CACHE_SIZE];
        Collider* ys[MANIFOLD_CACHE_SIZE];
        int distinct = 0;
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& pt = man->getContactPoint(p);
            Collider* x = ColliderOf(oa, pt.m_index0);
            Collider* y = ColliderOf(ob, pt.m_index1);
            if (!x || !y || x == y) continue;
            bool seen = false;
            // One manifold can cover several children: three points on one child and one on
            // another give two pairs, each recorded once.
            for (int k = 0; k < distinct && !seen; ++k) seen = xs[k] == x && ys[k] == y;
            if (!seen && distinct < MANIFOLD_CACHE_SIZE) {
                xs[distinct] = x;
                ys[distinct] = y;
                ++distinct;
            }
        }
        for (int k = 0; k < distinct; ++k) {
            Collider* x = xs[k];
            Collider* y = ys[k];
            pairs_.push_back(record(x, static_cast<std::uint32_t>(x->GetInstanceID()), y,
                                    static_cast<std::uint32_t>(y->GetInstanceID()), x->isTrigger_ || y->isTrigger_,
                                    /*single=*/false));
        }
    }
}

// Points are read from the manifold only for a pair with a collision script on
// either side, when its first callback needs them: a pile of bare boxes pays
// for no points. The manifold is as it was when the pair was collected (no
// simulation runs during dispatch, and world edits wait for its end), but a
// callback may remove a body (a destroyed collider), which releases its
// manifolds: after any removal it is used only if the dispatcher still holds it.
void PhysicsWorld::TakePoints(PairRecord& r) {
    r.pointsTaken = true;
    // Both point buffers grow together, so one start and one count serve both sides.
    r.firstPoint = static_cast<int>(pointsA_.size());
    r.pointCount = 0;
    r.impulseOnA = Vector3::zero();
    const btPersistentManifold* man = r.manifold;
    // If nothing has been removed, the manifold is certain to exist. Otherwise its address is
    // looked for in the dispatcher's list, without reading through the pointer, and a pair whose
    // manifold is gone reports no points and no impulse.
    bool held = removals_ == removalsAtCollect_;  // nothing left the world since the pairs were collected
    for (int m = 0, n = dispatcher_->getNumManifolds(); m < n && !held; ++m)
        held = dispatcher_->getManifoldByIndexInternal(m) == man;
    if (!held) return;
    const btCollisionObject* oa = man->getBody0();
    const btCollisionObject* ob = man->getBody1();
    Collider* x = r.aIsBody0 ? r.a : r.b;  // on the manifold's first body
    Collider* y = r.aIsBody0 ? r.b : r.a;
    const bool xIsA = r.aIsBody0;
    Vector3 impulseOnX;
    for (int p = 0, count = man->getNumContacts(); p < count; ++p) {
        const btManifoldPoint& pt = man->getContactPoint(p);
        // A compound's manifold mixes points of several collider pairs; only those of this pair
        // are taken. A single pair owns all of them.
        if (!r.single && (ColliderOf(oa, pt.m_index0) != x || ColliderOf(ob, pt.m_index1) != y)) continue;
        const Vector3 n = FromBt(pt.m_normalWorldOnB);  // from y's surface towards x
        ContactPoint seenFromX{FromBt(pt.getPositionWorldOnB()), n, x, y, pt.getDistance()};
        ContactPoint seenFromY{FromBt(pt.getPositionWorldOnA()), -n, y, x, pt.getDistance()};
        // The points were found before the solver ran, but this is read afterwards, so the
        // impulses are those the solver applied in this step.
        impulseOnX += n * pt.getAppliedImpulse();
        pointsA_.push_back(xIsA ? seenFromX : seenFromY);
        pointsB_.push_back(xIsA ? seenFromY : seenFromX);
    }
    r.pointCount = static_cast<int>(pointsA_.size()) - r.firstPoint;
    r.impulseOnA = xIsA ? impulseOnX : -impulseOnX;
}

bool PhysicsWorld::CollisionTargetKnownSilent(PhysicsTag* tag) const {
    // SendCollision's target: the body's object through the body's tag, or a lone
    // collider's own object through its tag.
    if (!tag->isBody && tag->body) return false;
    const std::uint64_t structure = World::Get().structureVersion();
    if (tag->scripts.receivesKnown && tag->scripts.receivesStructure == structure) return !tag->scripts.receives;
    GameObject* go = tag->isBody ? tag->body->gameObject() : tag->collider->gameObject();
    return !Receives(go, tag->scripts);
}

bool PhysicsWorld::Receives(GameObject* go, ScriptCache& cache) const {
    // Life, activation and the component lists all move the structure version.
    const std::uint64_t structure = World::Get().structureVersion();
    // The answer is kept until the structure version moves, which spares the script lookup for
    // pairs that touch step after step.
    if (!cache.receivesKnown || cache.receivesStructure != structure) {
        cache.receives = IsAlive(go) && go->activeInHierarchy() && !ScriptsOf(go, cache).empty();
        cache.receivesKnown = true;
        cache.receivesStructure = structure;
    }
    return cache.receives;
}

void PhysicsWorld::DispatchContacts() {
    ++dispatches_;
    // Holds back Flush, so a query made in a callback sees the world as it stood at the end of the
    // step, and no edit releases objects the walk still needs.
    dispatching_ = true;
    std::size_t i = 0, k = 0;
    // Merges two lists sorted by key. With keys 3 and 5 before and 5 and 8 now, the pair 3 gets
    // Exit, 5 gets Stay and 8 gets Enter.
    while (i < pairs_.size() || k < prevPairs_.size()) {
        if (k >= prevPairs_.size() || (i < pairs_.size() && pairs_[i].key < prevPairs_[k].key)) {
            DispatchPair(pairs_[i++], Phase::Enter);
        } else if (i >= pairs_.size() || prevPairs_[k].key < pairs_[i].key) {
            DispatchPair(prevPairs_[k++], Phase::Exit);
        } else {
            // A quiet pair is passed over but stays in pairs_, so it does not look like an Exit
            // next step or an Enter when it wakes.
            if (!pairs_[i].quiet) DispatchPair(pairs_[i], Phase::Stay);
            ++i;
            ++k;
        }
    }
    dispatching_ = false;
    // This step's pairs become the next one's reference. Their manifold pointers may be stale by
    // then, which is harmless because an Exit reads no points.
    std::swap(pairs_, prevPairs_);
}

void PhysicsWorld::DispatchPair(PairRecord& r, Phase phase) {
    // Records are read again after each callback: one may have destroyed a collider.
    if (!r.a || !r.b) return;
    // Once the structure version has moved, the silent mark no longer counts and the receivers are
    // looked up again.
    if (r.silent && r.silentStructure == World::Get().structureVersion()) return;
    if (r.trigger) {
        SendTrigger(r.a, r.b, phase);
        if (r.a && r.b) SendTrigger(r.b, r.a, phase);
    } else {
        SendCollision(r.a, r.b, &r, true, phase);
        // Both sides are tested again because a callback on the first side may have removed either
        // collider, which empties its place in the record.
        if (r.a && r.b) SendCollision(r.b, r.a, &r, false, phase);
    }
}

void PhysicsWorld::SendCollision(Collider* self, Collider* other, PairRecord* r, bool selfIsA, Phase phase) {
    Rigidbody* selfBody = self->owner_;
    // A collision is reported to the object that holds the body, not to the child with the
    // collider; a collider without a body reports to its own object.
    GameObject* target = selfBody ? selfBody->gameObject() : self->gameObject();
    ScriptCache& cache = selfBody ? selfBody->tag_->scripts : self->tag_->scripts;
    if (!Receives(target, cache)) return;
    Collision col;
    col.collider_ = other;
    col.rigidbody_ = other->owner_;
    const Vector3 otherVel = other->owner_ ? other->owner_->preStepVelocity_ : Vector3::zero();
    const Vector3 selfVel = selfBody ? selfBody->preStepVelocity_ : Vector3::zero();
    // The other's velocity as seen from self: falling at (0, -5, 0) onto something at rest gives
    // (0, 5, 0). A side without a body counts as still.
    col.relativeVelocity_ = otherVel - selfVel;
    if (phase != Phase::Exit) {
        // Taken at most once per pair: the first receiver pays for it and the second side reads
        // the mirrored buffer.
        if (!r->pointsTaken) TakePoints(*r);
        col.impulse_ = selfIsA ? r->impulseOnA : -r->impulseOnA;
        const auto& points = selfIsA ? pointsA_ : pointsB_;
        // A view into a buffer shared by all pairs, which may grow when a later pair takes its
        // points. It is good for the length of the callback; a script that wants to keep the
        // contacts must copy them.
        col.contacts_ = std::span<const ContactPoint>(points.data() + r->firstPoint,
                                                      static_cast<std::size_t>(r->pointCount));
    }
    ForEachScript(target, cache, [&](Script* s) {
        switch (phase) {
            case Phase::Enter: s->OnCollisionEnter(col); break;
            case Phase::Stay: s->OnCollisionStay(col); break;
            case Phase::Exit: s->OnCollisionExit(col); break;
        }
    });
}

void PhysicsWorld::SendTrigger(Collider* self, Collider* other, Phase phase) {
    auto send = [&](GameObject* go, ScriptCache& cache) {
        if (!Receives(go, cache)) return;
        ForEachScript(go, cache, [&](Script* s) {
            switch (phase) {
                case Phase::Enter: s->OnTriggerEnter(other); break;
                case Phase::Stay: s->OnTriggerStay(other); break;
                case Phase::Exit: s->OnTriggerExit(other); break;
            }
        });
    };
    GameObject* own = self->gameObject();
    Rigidbody* body = self->owner_;
    // The trigger's own object hears of it first, then the body's object if that is a different
    // one. The second call checks again that both parties are alive, since the first may have
    // destroyed them.
    send(own, self->tag_->scripts);
    if (body && body->gameObject() != own && IsAlive(other) && IsAlive(body)) send(body->gameObject(), body->tag_->scripts);
}

// ---------------------------------------------------------------------------
// 9. Ignore pairs
// ---------------------------------------------------------------------------

void PhysicsWorld::SetIgnore(Collider* a, Collider* b, bool ignore) {
    // Unregistered colliders are refused: Remove is what clears a collider's ignore pairs, so an
    // entry made outside the registry would never be cleaned up.
    if (!a || !b || a == b || !a->registered_ || !b->registered_) return;
    const std::uint64_t key = PairKey(a, b);
    auto it = std::lower_bound(ignored_.begin(), ignored_.end(), key,
                               [](const IgnorePair& p, std::uint64_t k) { return p.key < k; });
    const bool found = it != ignored_.end() && it->key == key;
    if (ignore && !found) {
        // Inserted at the place lower_bound found, which keeps the list sorted by key. A repeated
        // request finds the pair and changes nothing, so the counts stay exact.
        ignored_.insert(it, IgnorePair{key, a, b});
        ++a->ignoreCount_;
        ++b->ignoreCount_;
        // Contacts already made between them go at the next flush.
        pairsToClean_.emplace_back(a, b);
    } else if (!ignore && found) {
        ignored_.erase(it);
        --a->ignoreCount_;
        --b->ignoreCount_;
        // A compound pair is rebuilt so its children meet again at once.
        pairsToClean_.emplace_back(a, b);
    }
}

bool PhysicsWorld::IsIgnored(const Collider* a, const Collider* b) const {
    // Both counts must be above zero for a pair to exist, so colliders with no ignores skip the
    // search.
    if (!a || !b || a->ignoreCount_ == 0 || b->ignoreCount_ == 0) return false;
    const std::uint64_t key = PairKey(a, b);
    auto it = std::lower_bound(ignored_.begin(), ignored_.end(), key,
                               [](const IgnorePair& p, std::uint64_t k) { return p.key < k; });
    return it != ignored_.end() && it->key == key;
}

void PhysicsWorld::CleanPair(Collider* a, Collider* b) {
    btCollisionObject* oa = ObjectOf(a);
    btCollisionObject* ob = ObjectOf(b);
    // An object without a broadphase handle is not in the world and has no pairs to clean.
    if (!oa || !ob || !oa->getBroadphaseHandle() || !ob->getBroadphaseHandle()) return;
    btOverlappingPairCache* cache = broadphase_->getOverlappingPairCache();
    // Frees the pair's collision algorithm and its contacts but leaves the pair in the cache, so
    // the next narrowphase decides afresh whether the two may touch.
    if (btBroadphasePair* pair = cache->findPair(oa->getBroadphaseHandle(), ob->getBroadphaseHandle()))
        cache->cleanOverlappingPair(*pair, dispatcher_.get());
}

// ---------------------------------------------------------------------------
// 10. Queries
// ---------------------------------------------------------------------------

namespace {

bool LayerInMask(const Collider* c, std::int32_t mask) {
    const int layer = c->gameObject()->layer();
    if (layer < 0 || layer > 31) return false;
    // Layer 3 reads bit 3, so a mask of 8 accepts it. The unsigned cast makes the shift well
    // defined for masks with the top bit set, such as -1 for every layer.
    return ((static_cast<std::uint32_t>(mask) >> layer) & 1u) != 0;
}

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, std::int32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const PhysicsTag* tag = TagOf(obj);
        if (!tag) return false;
        return hitTriggers || !tag->trigger;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet reports the child index in m_triangleIndex; a plain shape has no
        // shape info, and its collider comes from the tag.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
        // Returning the fraction unchanged lets the ray go on as if this hit had not happened, so
        // a collider on an excluded layer hides nothing behind it.
        if (!c || !LayerInMask(c, layerMask)) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    std::int32_t layerMask;
    bool hitTriggers;
    Collider* collider = nullptr;
};

// Gathers each collider that touches the probe. The layer is tested per hit and not in
// needsCollision, because a compound body can hold children on different layers.
struct SphereCallback final : btCollisionWorld::ContactResultCallback {
    SphereCallback(const btCollisionObject* probe, std::int32_t mask, bool triggers, std::vector<Collider*>& out)
        : probe_(probe), layerMask(mask), hitTriggers(triggers), out_(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == probe_) return false;
        const PhysicsTag* tag = TagOf(obj);
        return tag && (hitTriggers || !tag->trigger);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet also reports points slightly apart, within its contact margin; a positive
        // distance means no overlap yet.
        if (cp.getDistance() > 0.0f) return 0.0f;
        // Bullet may hand over the two objects in either order, so the probe's side is worked out
        // before the child index is chosen.
        const bool firstIsProbe = w0->getCollisionObject() == probe_;
        const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
        Collider* c = PhysicsWorld::ColliderOf(other->getCollisionObject(), firstIsProbe ? i1 : i0);
        if (!c || !LayerInMask(c, layerMask)) return 0.0f;
        if (std::find(out_.begin(), out_.end(), c) == out_.end()) out_.push_back(c);
        return 0.0f;
    }
    const btCollisionObject* probe_;
    std::int32_t layerMask;
    bool hitTriggers;
    std::vector<Collider*>& out_;
};

bool HitsTriggers(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::int32_t layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
    // An infinite distance is allowed and shortened below; only NaN is refused.
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
        Log::Error("[Physics] Raycast with a non-finite origin, direction or distance");
        return false;
    }
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
    // Pending edits are applied first, so a collider added just before the query can be hit.
    // During contact dispatch this does nothing.
    Flush();
    // An infinite distance would give a ray end that is not finite; 1e6 bounds it.
    const float dist = std::min(maxDistance, 1e6f);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * dist);
    RayCallback cb(from, to, layerMask, HitsTriggers(triggers, queriesHitTriggers));
    world_->rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.collider) return false;
    if (hit) {
        hit->point = FromBt(cb.m_hitPointWorld);
        hit->normal = FromBt(cb.m_hitNormalWorld).normalized();
        // The fraction runs along the shortened ray, so it is multiplied by dist and not by
        // maxDistance: 0.25 of a 40-unit ray is 10.
        hit->distance = cb.m_closestHitFraction * dist;
        hit->collider = cb.collider;
        hit->rigidbody = cb.collider->owner_;
    }
    return true;
}

int PhysicsWorld::OverlapSphere(const Vector3& position, float radius, std::int32_t layerMask,
                                QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
    out.clear();
    if (!IsFinite(position) || !std::isfinite(radius)) {
        Log::Error("[Physics] OverlapSphere with a non-finite position or radius");
        return 0;
    }
    if (radius < 0.0f) return 0;
    Flush();
    // A radius of zero is accepted and becomes a tiny sphere, so the query can serve as a point
    // test.
    btSphereShape sphere(std::max(radius, 1e-5f));
    // The probe lives on the stack and is never added to the world. It has no tag, which
    // PairAllowed lets through.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    SphereCallback cb(&probe, layerMask, HitsTriggers(triggers, queriesHitTriggers), out);
    world_->contactTest(&probe, cb);
    // Creation order (ids count down).
    std::sort(out.begin(), out.end(),
              [](const Collider* l, const Collider* r) { return l->GetInstanceID() > r->GetInstanceID(); });
    return static_cast<int>(out.size());
}

}  // namespace engine::detail
