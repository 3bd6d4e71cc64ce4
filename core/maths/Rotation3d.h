#pragma once
// A rotation that keeps its three axis vectors cached, so turning a vector is
// three multiply-adds. Setting an axis rebuilds the quaternion by a look
// rotation. Default-constructed it is the identity.

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/transform/Transform.h"

namespace TrelkEngine {

class Rotation3d {
public:
    static constexpr const char* LOG_TAG = "[Rotation3d] ";

    Rotation3d() { SetIdentity(); }
    explicit Rotation3d(const engine::Quaternion& q) { _pQuaternion(q); }
    // The transform's world rotation.
    explicit Rotation3d(const engine::Transform& t) { _pQuaternion(t.rotation()); }

    void SetIdentity() { _pQuaternion(engine::Quaternion::identity()); }

    const engine::Quaternion& _pQuaternion() const { return _quat; }
    void _pQuaternion(const engine::Quaternion& q) {
        _quat = q;
        UpdateAxes();
    }

    const engine::Vector3& _pRight() const { return _right; }
    const engine::Vector3& _pUp() const { return _up; }
    const engine::Vector3& _pForward() const { return _forward; }
    // Keeps up as close as possible; forward becomes f.
    void _pForward(const engine::Vector3& f) { _pQuaternion(engine::Quaternion::LookRotation(f, _up)); }
    // Keeps right as close as possible; up becomes u.
    void _pUp(const engine::Vector3& u) {
        _pQuaternion(engine::Quaternion::LookRotation(engine::Vector3::Cross(_right, u), u));
    }
    // Keeps up as close as possible; right becomes r.
    void _pRight(const engine::Vector3& r) {
        engine::Vector3 f = engine::Vector3::Cross(r, _up);
        _pQuaternion(engine::Quaternion::LookRotation(f, engine::Vector3::Cross(f, r)));
    }

    // Axis i (right, up, forward); zero for any other index.
    engine::Vector3 operator[](int i) const {
        switch (i) {
            case 0: return _right;
            case 1: return _up;
            case 2: return _forward;
            default: return engine::Vector3::zero();
        }
    }
    // Component j of axis i.
    float operator()(int i, int j) const { return (*this)[i][j]; }

    engine::Vector3 RotateVector(const engine::Vector3& v) const { return _right * v.x + _up * v.y + _forward * v.z; }
    // The transpose, which undoes the rotation of a unit quaternion.
    engine::Vector3 InverseRotateVector(const engine::Vector3& v) const {
        return _pTransposedRight() * v.x + _pTransposedUp() * v.y + _pTransposedForward() * v.z;
    }

    std::string ToString() const {
        return "[" + _right.ToString() + "," + _up.ToString() + "," + _forward.ToString() + "]";
    }

    // The axes of a quaternion (the columns of its rotation matrix; no normalisation).
    static void AxesOf(const engine::Quaternion& q, engine::Vector3& right, engine::Vector3& up,
                       engine::Vector3& forward) {
        float x2 = q.x * 2.0f, y2 = q.y * 2.0f, w2 = q.w * 2.0f;
        right = {1.0f - q.y * y2 - q.z * (q.z * 2.0f), x2 * q.y + q.z * w2, x2 * q.z - q.y * w2};
        up = {x2 * q.y - q.z * w2, 1.0f - q.x * x2 - q.z * (q.z * 2.0f), y2 * q.z + q.x * w2};
        forward = {x2 * q.z + q.y * w2, y2 * q.z - q.x * w2, 1.0f - q.x * x2 - q.y * y2};
    }

private:
    void UpdateAxes() { AxesOf(_quat, _right, _up, _forward); }
    engine::Vector3 _pTransposedRight() const { return {_right.x, _up.x, _forward.x}; }
    engine::Vector3 _pTransposedUp() const { return {_right.y, _up.y, _forward.y}; }
    engine::Vector3 _pTransposedForward() const { return {_right.z, _up.z, _forward.z}; }

    engine::Vector3 _right;
    engine::Vector3 _up;
    engine::Vector3 _forward;
    engine::Quaternion _quat;
};

}  // namespace TrelkEngine
