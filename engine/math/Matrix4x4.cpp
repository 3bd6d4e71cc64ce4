/*
 * Builds, inverts, takes apart and applies 4x4 matrices. Vectors are columns multiplied on the
 * right, so in a product the right-hand matrix acts first; translation sits in m[12] to m[14] and
 * each axis takes up four consecutive elements. Builders for placement keep the bottom row at (0,
 * 0, 0, 1), while Perspective and Frustum use it to produce a depth-dependent w. Decomposition
 * reads scale from the axis lengths and then divides it out to find the rotation.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <cstdio>

namespace engine {

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 r = identity();
    r.m[12] = v.x; r.m[13] = v.y; r.m[14] = v.z;
    return r;
}

// Expects a unit quaternion; any other length distorts the axes. A quarter turn about z has z = w
// = 0.7071, so zz and wz are 1 and the x axis becomes (0, 1, 0).
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r = identity();
    r(0, 0) = 1.0f - (yy + zz); r(0, 1) = xy - wz;          r(0, 2) = xz + wy;
    r(1, 0) = xy + wz;          r(1, 1) = 1.0f - (xx + zz); r(1, 2) = yz - wx;
    r(2, 0) = xz - wy;          r(2, 1) = yz + wx;          r(2, 2) = 1.0f - (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 r = identity();
    r.m[0] = v.x; r.m[5] = v.y; r.m[10] = v.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
    Matrix4x4 r = Rotate(q);
    // Scaling the columns equals Rotate(q) * Scale(s) without a full multiplication. A point is
    // therefore scaled first, then rotated, then moved.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= s.x;
        r(row, 1) *= s.y;
        r(row, 2) *= s.z;
    }
    r.m[12] = pos.x; r.m[13] = pos.y; r.m[14] = pos.z;
    return r;
}

// fov is the full vertical angle in degrees. zNear and zFar must differ, and aspect must not be
// zero. Just the non-zero entries are written, so this relies on a default-constructed matrix
// being all zero.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // Together with the next entry this maps view z = -zNear to -1 and -zFar to 1 after the
    // division by w. With planes 1 and 3 the entries are -2 and -3: z = -1 gives -1 / 1 and z = -3
    // gives 3 / 3.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Makes w equal to -z, the depth in front of the camera, which is what shrinks distant points.
    r(3, 2) = -1.0f;
    return r;
}

// Maps the box to [-1, 1] on each axis and leaves w at 1. With left = -2 and right = 6 the x scale
// is 0.25 and the offset -0.5, so the two edges land on -1 and 1. Opposite bounds must differ.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r(0, 0) = 2.0f * zNear / (right - left);
    r(1, 1) = 2.0f * zNear / (top - bottom);
    // These two terms shift an off-centre view; with symmetric bounds they are zero and the matrix
    // has the same form as Perspective.
    r(0, 2) = (right + left) / (right - left);
    r(1, 2) = (top + bottom) / (top - bottom);
    r(2, 2) = -(zFar + zNear) / (zFar - zNear);
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r(3, 2) = -1.0f;
    return r;
}

// Gives the placement of an object at from whose z axis points to to. It is not a view matrix:
// that needs the inverse and a z flip, as in CameraView::worldToCameraMatrix.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion in double, so nearly singular TRS matrices keep precision.
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = m[i];
    double inv[16];
    // The sixteen inv values are signed 3x3 minors, already in transposed position and not yet
    // divided by the determinant. The index pattern must be changed as a whole, since each entry
    // is reused as a cofactor of its counterpart.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands the determinant from cofactors computed above, so no extra minors are needed.
    double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // A singular matrix, such as one with a zero scale on an axis, yields the zero matrix instead
    // of infinities. Callers that need to know must test for it.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
    return r;
}

// Uses the same four cofactors as inverse(), but in float, so for nearly singular matrices the two
// can disagree on whether the result is exactly zero.
float Matrix4x4::determinant() const {
    const float* a = m;
    float c0 = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
               a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    float c1 = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
               a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    float c2 = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
               a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    float c3 = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
               a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    return a[0] * c0 + a[1] * c1 + a[2] * c2 + a[3] * c3;
}

// Exact comparison: a matrix that is off by one rounding step is not the identity.
bool Matrix4x4::isIdentity() const {
    Matrix4x4 id = identity();
    for (int i = 0; i < 16; ++i)
        if (m[i] != id.m[i]) return false;
    return true;
}

Vector3 Matrix4x4::lossyScale() const {
    // Each scale is the length of a transformed axis, which rotation leaves unchanged. Lengths
    // carry no sign, so mirroring has to be recovered from the determinant.
    Vector3 s{Vector3{m[0], m[1], m[2]}.magnitude(), Vector3{m[4], m[5], m[6]}.magnitude(),
              Vector3{m[8], m[9], m[10]}.magnitude()};
    // A mirrored matrix reports its flip on x.
    if (determinant() < 0.0f) s.x = -s.x;
    return s;
}

Quaternion Matrix4x4::rotation() const {
    Vector3 s = lossyScale();
    // A collapsed axis has no direction, and dividing by its scale would give NaN.
    if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) return Quaternion::identity();
    // s.z and s.y are plain lengths, as a flip is put on x alone, so these two axes keep their
    // true directions.
    Vector3 fwd = Vector3{m[8], m[9], m[10]} / s.z;
    Vector3 up = Vector3{m[4], m[5], m[6]} / s.y;
    return Quaternion::LookRotation(fwd, up);
}

// Accepts any finite, invertible matrix with an affine bottom row, sheared ones included. The
// bottom row is compared exactly, so projection matrices fail.
bool Matrix4x4::ValidTRS() const {
    if (m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f) return false;
    for (float v : m)
        if (!std::isfinite(v)) return false;
    return determinant() != 0.0f;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Matrix4x4& a = *this;
    float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
    float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
    float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
    float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    // The perspective divide. For affine matrices w is 1 and this changes nothing; for a
    // projection, points on the camera plane have w = 0 and do not give finite results.
    float inv = 1.0f / w;
    return {x * inv, y * inv, z * inv};
}

// Skips the bottom row and the divide, so it matches MultiplyPoint just for affine matrices.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out the translation column, as a direction has no position. Scale still applies, so a
// unit vector may not stay one.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

std::string Matrix4x4::ToString() const {
    std::string out;
    char buf[96];
    for (int row = 0; row < 4; ++row) {
        const Matrix4x4& a = *this;
        // One matrix row per line, separated by tabs, with a newline after the last row too.
        std::snprintf(buf, sizeof buf, "%.5f\t%.5f\t%.5f\t%.5f\n", static_cast<double>(a(row, 0)),
                      static_cast<double>(a(row, 1)), static_cast<double>(a(row, 2)), static_cast<double>(a(row, 3)));
        out += buf;
    }
    return out;
}

// (a * b) applied to v equals a applied to (b * v). The result is built in a separate matrix, so m
// = m * n does not read entries already overwritten.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
    return r;
}

// Returns homogeneous coordinates without dividing by w, so clip-space tests can still use w.
Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

// Exact, unlike the tolerant comparison of Color; a matrix that contains NaN does not equal even
// itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}

}  // namespace engine
