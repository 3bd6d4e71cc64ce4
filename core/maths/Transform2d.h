/*
 * Maps points and directions between a local 2D frame and its parent through two cached axis
 * vectors. The axes depend on the rotation and the mirror flag, so each setter of those two ends
 * in UpdateAxes, and the transforms never call sine or cosine. The inverse calls use the
 * transposed axes, which works because the axes are perpendicular and of unit length in both the
 * mirrored and the plain case.
 */
#pragma once
// A 2D placement: position, rotation in radians and a mirror flag, with the
// axes cached and a fast path for a plain translation. Default-constructed it
// is the identity.

#include <cmath>
#include <string>

#include "engine/math/Vector2.h"

namespace TrelkEngine {

class Transform2d {
public:
    // The field initialisers have already run here, so the axes are built from rotation 0 and no
    // mirroring.
    Transform2d() { UpdateAxes(); }
    Transform2d(engine::Vector2 position, float rotation) : _position(position), _rotation(rotation) { UpdateAxes(); }

    // Position (0,0), rotation 0, not mirrored.
    static Transform2d Identity() { return Transform2d(); }
    // Position and rotation to zero; the mirror flag is kept.
    void SetIdentity() {
        _position = engine::Vector2::zero();
        _rotation = 0.0f;
        UpdateAxes();
    }

    engine::Vector2 Position() const { return _position; }
    void Position(engine::Vector2 p) { _position = p; }
    float Rotation() const { return _rotation; }
    void Rotation(float radians) {
        _rotation = radians;
        UpdateAxes();
    }
    bool IsRightHanded() const { return _isRightHanded; }
    void IsRightHanded(bool value) { _setIsRightHanded(value); }
    bool IsRotated() const { return _rotation != 0.0f; }
    // false clears the rotation; true does nothing.
    void IsRotated(bool value) {
        if (!value) Rotation(0.0f);
    }

    // Cancels the negated x axis of the mirrored case: at rotation 0 _xaxis is (-1, 0), yet Right
    // still gives (1, 0).
    engine::Vector2 Right() const { return _isRightHanded ? -_xaxis : _xaxis; }
    engine::Vector2 Left() const { return _isRightHanded ? _xaxis : -_xaxis; }
    engine::Vector2 Up() const { return _yaxis; }

    engine::Vector2 operator[](int i) const {
        return i == 0 ? _xaxis : (i == 1 ? _yaxis : engine::Vector2::zero());
    }
    float operator()(int i, int j) const { return (*this)[i][j]; }

    engine::Vector2 TransformPoint(engine::Vector2 p) const {
        if (IsPlainTranslation()) return _position + p;
        return _position + _xaxis * p.x + _yaxis * p.y;
    }
    engine::Vector2 TransformDirection(engine::Vector2 d) const {
        if (IsPlainTranslation()) return d;
        return _xaxis * d.x + _yaxis * d.y;
    }
    // Subtracts the position first, since TransformPoint adds it last.
    engine::Vector2 InverseTransformPoint(engine::Vector2 p) const {
        if (IsPlainTranslation()) return p - _position;
        return _transposedXaxis() * (p.x - _position.x) + _transposedYaxis() * (p.y - _position.y);
    }
    engine::Vector2 InverseTransformDirection(engine::Vector2 d) const {
        if (IsPlainTranslation()) return d;
        return _transposedXaxis() * d.x + _transposedYaxis() * d.y;
    }

    // "[position,rotation]" with the rotation in shortest round-trip form.
    std::string ToString() const;

    // Can be written directly, because the axes do not depend on it.
    engine::Vector2 _position;

private:
    // The flag has to be tested as well: mirrored at rotation 0, the point (2, 3) maps to (-2, 3)
    // plus the position. The comparison is exact, so a full turn of 2 pi takes the general path.
    bool IsPlainTranslation() const { return _rotation == 0.0f && !_isRightHanded; }
    void _setIsRightHanded(bool value) {
        _isRightHanded = value;
        UpdateAxes();
    }
    // Must run after every change of _rotation or _isRightHanded, or the transforms keep using the
    // old axes.
    void UpdateAxes() {
        float c = std::cos(_rotation), s = std::sin(_rotation);
        if (_isRightHanded) {
            _xaxis = {-c, s};
            _yaxis = {s, c};
        } else {
            _xaxis = {c, s};
            _yaxis = {-s, c};
        }
    }
    // The x components of both axes, a row of the matrix whose columns are the axes.
    engine::Vector2 _transposedXaxis() const { return {_xaxis.x, _yaxis.x}; }
    engine::Vector2 _transposedYaxis() const { return {_xaxis.y, _yaxis.y}; }

    engine::Vector2 _xaxis;
    engine::Vector2 _yaxis;
    float _rotation = 0.0f;
    bool _isRightHanded = false;
};

}  // namespace TrelkEngine
