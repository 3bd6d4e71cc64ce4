/*
 * Reads and writes a rotation straight through to an engine transform, keeping no copy of its own.
 * Each axis setter rebuilds the whole rotation from the axis it is given plus one the transform
 * currently has, so when two axes are set in turn the later call can move the earlier one.
 */
#pragma once
// IRotation3D over an engine transform's world rotation, with the same axis
// recipes as Rotation3d.

#include "core/maths/IRotation3D.h"
#include "engine/transform/Transform.h"

namespace TrelkEngine {

class KelvoTransformRotationWrapper : public IRotation3D {
public:
    explicit KelvoTransformRotationWrapper(engine::Transform* transform) : _transform(transform) {}

    engine::Quaternion _pQuaternion() const override { return _transform->rotation(); }
    void _pQuaternion(const engine::Quaternion& q) override { _transform->rotation(q); }
    engine::Vector3 _pRight() const override { return _transform->right(); }
    engine::Vector3 _pUp() const override { return _transform->up(); }
    engine::Vector3 _pForward() const override { return _transform->forward(); }
    // Up is derived again as f x r, so r is kept exactly even when the current up is not
    // perpendicular to it.
    void _pRight(const engine::Vector3& r) override {
        engine::Vector3 f = engine::Vector3::Cross(r, _transform->up());
        _transform->rotation(engine::Quaternion::LookRotation(f, engine::Vector3::Cross(f, r)));
    }
    void _pUp(const engine::Vector3& u) override {
        _transform->rotation(engine::Quaternion::LookRotation(engine::Vector3::Cross(_transform->right(), u), u));
    }
    void _pForward(const engine::Vector3& f) override {
        _transform->rotation(engine::Quaternion::LookRotation(f, _transform->up()));
    }

    engine::Transform* transform() const { return _transform; }

private:
    // Not owned: it must be non-null and outlive the wrapper.
    engine::Transform* _transform;
};

}  // namespace TrelkEngine
