#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.
//
// World values are cached: each transform keeps its world matrix, position,
// rotation and scale (and the matrix's inverse, made when first asked for) with a
// dirty flag. Any change of a local value or of the parent marks the transform and
// every descendant dirty; a query recomputes from the parent's cache only what is
// dirty, in the same order of operations as a walk up the parents would, so the
// values are exactly those of the uncached derivation.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    // ---- local ----
    const Vector3& localPosition() const { return localPosition_; }
    void localPosition(const Vector3& v);
    const Quaternion& localRotation() const { return localRotation_; }
    void localRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void localScale(const Vector3& v);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void localEulerAngles(const Vector3& e) { localRotation(Quaternion::Euler(e)); }

    // ---- world ----
    // A dirty root reads its local pose (which is its world pose exactly) without
    // recomputing the cache; a clean transform reads the cache.
    Vector3 position() const { return worldDirty_ && !parent_ ? localPosition_ : worldPose().position; }
    void position(const Vector3& v);
    Quaternion rotation() const { return worldDirty_ && !parent_ ? localRotation_ : worldPose().rotation; }
    void rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void eulerAngles(const Vector3& e) { rotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const { return worldDirty_ && !parent_ ? localScale_ : worldPose().scale; }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void right(const Vector3& v) { rotation(Quaternion::FromToRotation(Vector3::right(), v)); }
    void up(const Vector3& v) { rotation(Quaternion::FromToRotation(Vector3::up(), v)); }
    void forward(const Vector3& v) { rotation(Quaternion::LookRotation(v)); }

    Matrix4x4 localToWorldMatrix() const { return worldPose().matrix; }
    Matrix4x4 worldToLocalMatrix() const { return worldInverse(); }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& t, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

    // ---- hierarchy ----
    Transform* parent() const { return parent_; }
    void parent(Transform* p) { SetParent(p, true); }
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void SetParent(Transform* p, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Direct child by name, or a "a/b/c" path below this transform.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;  // true for itself too
    void DetachChildren();

    // Bumps whenever the world pose is recomputed: what a reader derived from the pose
    // stays true while this number does.
    std::uint32_t worldVersion() const {
        worldPose();
        return worldVersion_;
    }

    bool hasChanged() const { return hasChanged_; }
    void hasChanged(bool v) { hasChanged_ = v; }

protected:
    virtual void OnTransformChanged() {}
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class World;
    void MarkChanged();
    void RemoveChild(Transform* child);

    struct WorldPose {
        Matrix4x4 matrix;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // The world pose, recomputed first if dirty (parents before children).
    const WorldPose& worldPose() const { return worldDirty_ ? RecomputeWorld() : world_; }
    const WorldPose& RecomputeWorld() const;
    const Matrix4x4& worldInverse() const;
    // Dirty here and below. A dirty transform's descendants are all dirty already,
    // since one is only made clean after its parent: the walk stops there.
    void InvalidateWorld();

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool hasChanged_ = true;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable std::uint32_t worldVersion_ = 0;
    mutable WorldPose world_;
    mutable Matrix4x4 worldInverse_;
};

}  // namespace engine
