/*
 * Holds the transform tree and computes world poses only when they are read. Setters store local
 * values and call MarkChanged, which flags the subtree as dirty; RecomputeWorld later builds the
 * pose from the parent's, and worldInverse caches the inverse on top of it. World-space setters
 * convert through the parent and end in the same local values. SetParent relinks the tree in a
 * fixed order, because the pose, the scene and the hooks of derived classes each rely on the steps
 * before them.
 */
#include "engine/transform/Transform.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"

namespace engine {

// The pose is flagged before the hook runs, so an override that reads world values gets them from
// the new local ones.
void Transform::MarkChanged() {
    hasChanged_ = true;
    InvalidateWorld();
    OnTransformChanged();
}

// Stopping at a dirty node is right only while its whole subtree is dirty too. That holds because
// RecomputeWorld asks the parent for its pose first, so no node becomes clean under a dirty
// parent. Code that relinks nodes has to keep this true.
void Transform::InvalidateWorld() {
    if (worldDirty_) return;
    worldDirty_ = true;
    for (Transform* c : children_) c->InvalidateWorld();
}

// Rotation and scale are carried down beside the matrix instead of being extracted from it. The
// scale is a plain product per axis, so it can't express the shear that a rotated child gets under
// an unevenly scaled parent; the matrix does.
const Transform::WorldPose& Transform::RecomputeWorld() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        const WorldPose& p = parent_->worldPose();
        world_.matrix = p.matrix * local;
        world_.position = p.matrix.MultiplyPoint3x4(localPosition_);
        world_.rotation = p.rotation * localRotation_;
        world_.scale = Vector3::Scale(p.scale, localScale_);
    } else {
        world_.matrix = local;
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    worldDirty_ = false;
    inverseDirty_ = true;
    // Counts recomputations, not writes: several writes between two reads raise it once.
    ++worldVersion_;
    return world_;
}

const Matrix4x4& Transform::worldInverse() const {
    // Has to come before the test below, since a recomputation sets inverseDirty_.
    const WorldPose& w = worldPose();
    if (inverseDirty_) {
        worldInverse_ = w.matrix.inverse();
        inverseDirty_ = false;
    }
    return worldInverse_;
}

void Transform::localPosition(const Vector3& v) {
    localPosition_ = v;
    MarkChanged();
}
void Transform::localRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    MarkChanged();
}
void Transform::localScale(const Vector3& v) {
    localScale_ = v;
    MarkChanged();
}

void Transform::position(const Vector3& v) {
    localPosition(parent_ ? parent_->worldInverse().MultiplyPoint3x4(v) : v);
}

void Transform::rotation(const Quaternion& q) {
    localRotation(parent_ ? Quaternion::Inverse(parent_->worldPose().rotation) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // Both locals derive from the parent alone, so one change mark serves both.
    localPosition_ = parent_ ? parent_->worldInverse().MultiplyPoint3x4(p) : p;
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->worldPose().rotation) * q : q).normalized();
    MarkChanged();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = q.normalized();
    MarkChanged();
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return worldPose().matrix.MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return worldInverse().MultiplyPoint3x4(p); }
Vector3 Transform::TransformDirection(const Vector3& d) const { return worldPose().rotation * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(worldPose().rotation) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return worldPose().matrix.MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return worldInverse().MultiplyVector(v); }

void Transform::Translate(const Vector3& t, Space relativeTo) {
    position(position() + (relativeTo == Space::Self ? TransformDirection(t) : t));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) localRotation(localRotation_ * q);
    else rotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) localRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else rotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    position(point + q * (position() - point));
    rotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    // Closer than about 1e-6 there is no usable direction, so the rotation is left alone.
    if (dir.sqrMagnitude() < 1e-12f) return;
    rotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    // IsChildOf also counts the transform itself. A cycle would keep the upward walks in root and
    // IsChildOf from ending.
    if (p && p->IsChildOf(this)) {
        Log::Error("Cannot make a transform a child of itself or of one of its descendants.", this);
        return;
    }
    // The world pose has to be read while the old parent is still linked; afterwards it could no
    // longer be computed.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = p;
    if (p) p->children_.push_back(this);
    InvalidateWorld();  // before anything below can read this pose
    if (worldPositionStays) {
        localPosition_ = p ? p->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = p ? (Quaternion::Inverse(p->rotation()) * worldRot).normalized() : worldRot;
        if (p) {
            const Vector3 ps = p->lossyScale();
            // A parent axis scaled to 0 can't be divided out, so the world scale is used as the
            // local one there. Otherwise a world scale of 6 under a parent scale of 2 gives 3.
            auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
            localScale_ = Vector3(div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z));
        } else {
            localScale_ = worldScale;
        }
    }
    GameObject* go = gameObject();
    if (p && p->gameObject()->sceneHandle() != go->sceneHandle())
        World::Get().MoveToScene(go, p->gameObject()->sceneHandle());
    // The order matters to RectTransform: its OnTransformChanged first derives the anchored
    // position from the new local position, then OnParentChanged lays it out in the new parent's
    // rectangle. The other way round, Refresh would overwrite the position kept above.
    MarkChanged();
    OnParentChanged();
    World::Get().OnActiveChanged(go);
}

// Only unlinks. The child's world pose isn't flagged here, so the caller has to invalidate it, as
// SetParent does.
void Transform::RemoveChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    if (child->parent_ == this) child->parent_ = nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds", this);
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

// Roots have no shared child list, so their index is the number of living roots of the same scene
// that come earlier in the World's object list.
int Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& c = parent_->children_;
        return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
    }
    int index = 0;
    const int scene = gameObject()->sceneHandle();
    for (GameObject* go : World::Get().objects()) {
        if (go == gameObject()) return index;
        if (go->IsAlive() && go->sceneHandle() == scene && !go->transform()->parent()) ++index;
    }
    return index;
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;  // root order is creation order
    auto& c = parent_->children_;
    auto it = std::find(c.begin(), c.end(), this);
    if (it == c.end()) return;
    c.erase(it);
    // The index applies to the list without this transform, so it is clamped after the erase.
    // Moving A in A, B, C to 2 leaves B, C and inserts at the end. SetAsLastSibling passes the
    // full count, 3, and relies on the clamp.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
    MarkChanged();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Each part of the path is looked up among direct children only, and the first living match is
// final: if it lacks the next part, a later sibling of the same name isn't tried. Returns null
// when a part has no match.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    std::size_t start = 0;
    while (cur && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->IsAlive() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Each SetParent call erases the child from children_, which ends the loop; a range-for over the
// list would be invalidated by that.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace engine
