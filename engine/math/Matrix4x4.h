#pragma once
// 4x4 float matrix, column-major: m[col * 4 + row]. Vectors are columns, so
// (A * B) * v applies B first. Projection matrices follow the OpenGL clip
// convention (view space looks down -z, depth maps to [-1, 1]).

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() { return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    // Column-major index, 0..15.
    constexpr float& operator[](int index) { return m[index]; }
    constexpr float operator[](int index) const { return m[index]; }

    constexpr Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    constexpr Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    constexpr void SetColumn(int col, const Vector4& v) {
        m[col * 4] = v.x; m[col * 4 + 1] = v.y; m[col * 4 + 2] = v.z; m[col * 4 + 3] = v.w;
    }
    constexpr void SetRow(int row, const Vector4& v) { m[row] = v.x; m[4 + row] = v.y; m[8 + row] = v.z; m[12 + row] = v.w; }

    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s);
    void SetTRS(const Vector3& pos, const Quaternion& q, const Vector3& s) { *this = TRS(pos, q, s); }

    // fov is the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world matrix of something placed at from, looking at to.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    // General inverse; a singular matrix gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;
    static Matrix4x4 Inverse(const Matrix4x4& a) { return a.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& a) { return a.transpose(); }
    static float Determinant(const Matrix4x4& a) { return a.determinant(); }

    // Rotation and scale of a TRS matrix.
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    bool ValidTRS() const;

    // Full projective transform (divides by w).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform: ignores the bottom row.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Direction: ignores translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    std::string ToString() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

}  // namespace engine
