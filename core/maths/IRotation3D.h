#pragma once
// One interface for reading and writing a rotation by quaternion or by axis.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace TrelkEngine {

class IRotation3D {
public:
    virtual ~IRotation3D() = default;
    virtual engine::Quaternion _pQuaternion() const = 0;
    virtual void _pQuaternion(const engine::Quaternion& q) = 0;
    virtual engine::Vector3 _pRight() const = 0;
    virtual void _pRight(const engine::Vector3& r) = 0;
    virtual engine::Vector3 _pUp() const = 0;
    virtual void _pUp(const engine::Vector3& u) = 0;
    virtual engine::Vector3 _pForward() const = 0;
    virtual void _pForward(const engine::Vector3& f) = 0;
};

}  // namespace TrelkEngine
