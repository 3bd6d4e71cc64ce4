/*
 * Connects collider components to Bullet. Setters refuse bad values, store good ones and mark the
 * collider dirty in the PhysicsWorld instead of touching Bullet objects themselves. CreateShape
 * turns the stored sizes and a scale into a Bullet shape, while closest-point and volume queries
 * work from the same fields by plain geometry. A collider joins the PhysicsWorld when attached and
 * leaves it when detached or, if still registered, when destroyed.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/transform/Transform.h"

namespace engine {

using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

namespace {
// Shapes thinner than this are thickened: Bullet needs a little volume.
constexpr float kMinExtent = 1e-4f;
// Bullet's default collision margin, reduced for small boxes.
constexpr float kBoxMargin = 0.04f;

// Signs are dropped so that mirrored scales still give positive sizes: (-3, 1, 2) yields 3.
float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Only logs; the setters do the check and return early, so the previous value stays in force.
bool RefuseNonFinite(const Component* c, const char* what) {
    Log::Error(std::string("[Collider] Refused a non-finite ") + what + " for '" +
                   (c->gameObject() ? c->gameObject()->name() : c->name()) + "'",
               c);
    return false;
}
}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
    if (registered_) {
        // Instance() can be null, so teardown and change notices check it, while OnAttached uses
        // Get().
        if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Remove(this);
    }
}

void Collider::OnAttached() {
    // Template copies get no physics tag and are never added from here.
    if (gameObject()->isTemplateAsset()) return;
    tag_ = std::make_unique<detail::PhysicsTag>();
    PhysicsWorld::Get().Add(this);
}

void Collider::OnHierarchyActiveChanged(bool) {
    // Gaining and losing activity are treated alike: the collider is just marked dirty.
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkDirty(this);
}

void Collider::OnDetaching() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Remove(this);
}

void Collider::OnEnabledChanged() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkDirty(this);
}

void Collider::MarkShapeDirty() {
    // Set only for changes to the geometry. Trigger, enabled and active changes mark the collider
    // dirty but leave this flag alone.
    shapeDirty_ = true;
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkDirty(this);
}

void Collider::isTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkDirty(this);
}

void Collider::center(const Vector3& value) {
    if (!detail::IsFinite(value)) {
        RefuseNonFinite(this, "centre");
        return;
    }
    center_ = value;
    MarkShapeDirty();
}

Rigidbody* Collider::attachedRigidbody() const {
    // The stored owner counts only while the collider is placed and not dirty. Otherwise the
    // nearest Rigidbody is looked up from this object upwards, so a call made right after a change
    // does not get a stale answer.
    if (placement_ != Placement::None && !dirty_) return owner_;
    for (Transform* t = transform(); t; t = t->parent()) {
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
    }
    return nullptr;
}

// The pose holds no scale; shapes and closest-point code receive the scale separately and apply it
// to their dimensions.
void Collider::ShapePose(Vector3& pos, Quaternion& rot) const {
    const Transform* t = transform();
    rot = t->rotation();
    pos = t->TransformPoint(center_);
}

Bounds Collider::bounds() const {
    // With no placed shape the result is an empty box at the object's position, ignoring center_.
    if (placement_ == Placement::None || !shape_) return Bounds(transform()->position(), Vector3::zero());
    Vector3 p;
    Quaternion q;
    ShapePose(p, q);
    btVector3 mn, mx;
    shape_->getAabb(ToBt(p, q), mn, mx);
    Bounds b;
    b.SetMinMax(FromBt(mn), FromBt(mx));
    return b;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    if (!detail::IsFinite(position)) return position;
    Vector3 p;
    Quaternion q;
    ShapePose(p, q);
    // Undoes position and rotation but not scale, which is why lossyScale is passed along; the
    // return line applies the same pose forwards.
    const Vector3 local = Quaternion::Inverse(q) * (position - p);
    return p + q * ClosestPointLocal(local, transform()->lossyScale());
}

// ---- box ----

void BoxCollider::size(const Vector3& value) {
    if (!detail::IsFinite(value)) {
        RefuseNonFinite(this, "size");
        return;
    }
    size_ = value;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    // Size 2 with scale -3 gives a half extent of 3, and a zero side becomes kMinExtent.
    const Vector3 half{std::max(std::fabs(size_.x * scale.x) * 0.5f, kMinExtent),
                       std::max(std::fabs(size_.y * scale.y) * 0.5f, kMinExtent),
                       std::max(std::fabs(size_.z * scale.z) * 0.5f, kMinExtent)};
    // btBoxShape takes half extents. The margin set next is 0.025 for a smallest half extent of
    // 0.1 and stays at 0.04 from 0.16 upwards.
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // The margin sits inside the box; small boxes get a smaller one.
    box->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
    return box;
}

Vector3 BoxCollider::ClosestPointLocal(const Vector3& p, const Vector3& scale) const {
    // No minimum thickness here, so a flat box clamps exactly onto its plane. Points inside come
    // back unchanged.
    const Vector3 half{std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                       std::fabs(size_.z * scale.z) * 0.5f};
    return Vector3{std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y),
                   std::clamp(p.z, -half.z, half.z)};
}

float BoxCollider::Volume(const Vector3& scale) const {
    return std::fabs(size_.x * scale.x * size_.y * scale.y * size_.z * scale.z);
}

// ---- sphere ----

void SphereCollider::radius(float value) {
    // A negative radius is accepted, as its sign is dropped wherever it is used.
    if (!std::isfinite(value)) {
        RefuseNonFinite(this, "radius");
        return;
    }
    radius_ = value;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    // The largest axis scale keeps the sphere round: radius 0.5 under scale (1, 2, -3) becomes
    // 1.5.
    return std::make_unique<btSphereShape>(std::max(std::fabs(radius_) * MaxAbs(scale), kMinExtent));
}

Vector3 SphereCollider::ClosestPointLocal(const Vector3& p, const Vector3& scale) const {
    const float r = std::fabs(radius_) * MaxAbs(scale);
    const float d2 = p.sqrMagnitude();
    // Also catches d2 == 0, so the division below never sees zero. Outside, a point 4 away from a
    // sphere of radius 1 is scaled by 0.25.
    if (d2 <= r * r) return p;
    return p * (r / std::sqrt(d2));
}

float SphereCollider::Volume(const Vector3& scale) const {
    const float r = std::fabs(radius_) * MaxAbs(scale);
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

// ---- capsule ----

void CapsuleCollider::radius(float value) {
    if (!std::isfinite(value)) {
        RefuseNonFinite(this, "radius");
        return;
    }
    radius_ = value;
    MarkShapeDirty();
}

void CapsuleCollider::height(float value) {
    if (!std::isfinite(value)) {
        RefuseNonFinite(this, "height");
        return;
    }
    height_ = value;
    MarkShapeDirty();
}

void CapsuleCollider::direction(int value) {
    // direction_ indexes Vector3 components in Scaled, so nothing outside 0 to 2 may be stored.
    if (value < 0 || value > 2) {
        Log::Error("[CapsuleCollider] Direction must be 0 (x), 1 (y) or 2 (z); got " + std::to_string(value), this);
        return;
    }
    direction_ = value;
    MarkShapeDirty();
}

void CapsuleCollider::Scaled(const Vector3& scale, float& radius, float& halfLine) const {
    const float axisScale = std::fabs(scale[direction_]);
    const float sideScale =
        std::max(std::fabs(scale[(direction_ + 1) % 3]), std::fabs(scale[(direction_ + 2) % 3]));
    radius = std::max(std::fabs(radius_) * sideScale, kMinExtent);
    // The height includes both caps, so halfLine is half the distance between the cap centres.
    // Height 2 and radius 0.5 at unit scale give 1 - 0.5 = 0.5; a height below the diameter gives
    // 0, a sphere.
    halfLine = std::max(std::fabs(height_) * axisScale * 0.5f - radius, 0.0f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    float r, h;
    Scaled(scale, r, h);
    switch (direction_) {
        // Bullet's capsules also take the length between cap centres, hence 2h and not the full
        // height.
        case 0: return std::make_unique<btCapsuleShapeX>(r, 2.0f * h);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, 2.0f * h);
        default: return std::make_unique<btCapsuleShape>(r, 2.0f * h);
    }
}

Vector3 CapsuleCollider::ClosestPointLocal(const Vector3& p, const Vector3& scale) const {
    float r, h;
    Scaled(scale, r, h);
    Vector3 onLine;
    // Picks the nearest point on the axis segment, after which the capsule acts as a sphere around
    // it. With r and h 0.5 along y, (2, 0.3, 0) gives (0, 0.3, 0) on the line and (0.5, 0.3, 0) on
    // the surface.
    onLine[direction_] = std::clamp(p[direction_], -h, h);
    const Vector3 d = p - onLine;
    const float d2 = d.sqrMagnitude();
    if (d2 <= r * r) return p;
    return onLine + d * (r / std::sqrt(d2));
}

float CapsuleCollider::Volume(const Vector3& scale) const {
    float r, h;
    Scaled(scale, r, h);
    // A cylinder of length 2h plus two half-sphere caps; r and h of 0.5 give about 0.785 + 0.524 =
    // 1.309.
    return Mathf::PI * r * r * (2.0f * h) + 4.0f / 3.0f * Mathf::PI * r * r * r;
}

}  // namespace engine
