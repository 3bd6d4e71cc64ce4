/*
 * Places points and directions by delegating the turning to a Rotation3d and adding the position
 * itself. Points are rotated and then moved, directions are only rotated, and the inverse calls
 * undo those steps in the opposite order. Changing the rotation refreshes the cached axes that the
 * other methods read, while changing the position touches nothing else.
 */
#pragma once
// A rigid transform (position and rotation, no scale) usable without engine
// objects. Default-constructed it is the identity.

#include <string>

#include "core/maths/Rotation3d.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace TrelkEngine {

class SimpleTransform {
public:
    SimpleTransform() = default;
    SimpleTransform(const engine::Vector3& position, const engine::Quaternion& rotation)
        : _position(position), _rotation(rotation) {}
    // The transform's world position and rotation; implicit, so a transform
    // can be passed wherever a rigid placement is asked for.
    SimpleTransform(const engine::Transform& t)  // NOLINT(google-explicit-constructor)
        : _position(t.position()), _rotation(t.rotation()) {}

    void SetIdentity() {
        _position = engine::Vector3::zero();
        _rotation.SetIdentity();
    }

    // The getters that return a reference expose the live member: it follows later changes and
    // must not outlive this object.
    const engine::Vector3& position() const { return _position; }
    void position(const engine::Vector3& p) { _position = p; }
    const engine::Quaternion& rotation() const { return _rotation._pQuaternion(); }
    void rotation(const engine::Quaternion& q) { _rotation._pQuaternion(q); }
    const Rotation3d& rotation3d() const { return _rotation; }
    const engine::Vector3& right() const { return _rotation._pRight(); }
    const engine::Vector3& up() const { return _rotation._pUp(); }
    const engine::Vector3& forward() const { return _rotation._pForward(); }

    // Reaches the three axes only; index 3 gives zero, not the position.
    engine::Vector3 operator[](int i) const { return _rotation[i]; }
    float operator()(int i, int j) const { return _rotation(i, j); }

    // With position (5, 0, 0) and a quarter turn that takes x to y, the point (1, 0, 0) becomes
    // (0, 1, 0) and then (5, 1, 0).
    engine::Vector3 TransformPoint(const engine::Vector3& p) const { return _position + _rotation.RotateVector(p); }
    engine::Vector3 TransformDirection(const engine::Vector3& d) const { return _rotation.RotateVector(d); }
    // The position comes off before the rotation is undone: (5, 1, 0) from the example above gives
    // (0, 1, 0) and then (1, 0, 0). This is an exact inverse only for a unit quaternion.
    engine::Vector3 InverseTransformPoint(const engine::Vector3& p) const {
        return _rotation.InverseRotateVector(p - _position);
    }
    engine::Vector3 InverseTransformDirection(const engine::Vector3& d) const {
        return _rotation.InverseRotateVector(d);
    }

    std::string ToString() const {
        return "[" + right().ToString() + "," + up().ToString() + "," + forward().ToString() + "," +
               _position.ToString() + "]";
    }

private:
    engine::Vector3 _position;
    Rotation3d _rotation;
};

}  // namespace TrelkEngine
