/*
 * Checks how the 4x4 matrices are built, inverted, indexed and applied to points. Most
 * expectations come from identities between operations, such as a matrix times its inverse or a
 * TRS against the product of its three parts, compared entry by entry with a tolerance. The rest
 * are single points followed by hand, which fix the conventions: column vectors, translation in
 * the last column and view space looking down -z.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"

using namespace engine;

namespace {
::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-4f) {
    // Walks the entries by flat index, so the storage order plays no part.
    for (int i = 0; i < 16; ++i)
        if (std::abs(a[i] - b[i]) > tol) return ::testing::AssertionFailure() << "\n" << a.ToString() << "vs\n" << b.ToString();
    return ::testing::AssertionSuccess();
}
}  // namespace

TEST(Matrix4x4, InverseTimesTrsIsIdentity) {
    struct Case { Vector3 t; Vector3 euler; Vector3 s; };
    // Beyond plain poses the cases hold a mirrored x axis and scales from 0.01 to 50, which
    // magnify rounding; hence the looser tolerance of 1e-3 below.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {10, 20, 30}, {1, 1, 1}},
        {{-5, 0.5f, 100}, {90, 0, 45}, {2, 3, 0.5f}},
        {{0, 0, 0}, {0, 180, 0}, {-1, 1, 1}},
        {{3, 3, 3}, {300, 17, 250}, {0.01f, 50, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t.ToString() + c.euler.ToString() + c.s.ToString());
        Matrix4x4 m = Matrix4x4::TRS(c.t, Quaternion::Euler(c.euler), c.s);
        EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity(), 1e-3f));
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity(), 1e-3f));
    }
    // A zero scale can't be undone. The inverse is then the zero matrix rather than infinities or
    // NaN.
    EXPECT_TRUE(NearMatrix(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero()));
}

TEST(Matrix4x4, TrsScalesThenRotatesThenMoves) {
    Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Forward (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and moves to (12, 0, 0). Another
    // order would give another point. MultiplyVector leaves out the move and stops at (2, 0, 0).
    EXPECT_TRUE(Near3(m.MultiplyPoint3x4(Vector3::forward()), {12, 0, 0}));
    EXPECT_TRUE(Near3(m.MultiplyPoint(Vector3::forward()), {12, 0, 0}));
    EXPECT_TRUE(Near3(m.MultiplyVector(Vector3::forward()), {2, 0, 0}));
    // Either operator== or the tolerance check may accept the product, so rounding in the
    // multiplications doesn't fail the test.
    EXPECT_TRUE(m == Matrix4x4::Translate({10, 0, 0}) * Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) *
                         Matrix4x4::Scale({2, 2, 2}) ||
                NearMatrix(m, Matrix4x4::Translate({10, 0, 0}) * Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) *
                                  Matrix4x4::Scale({2, 2, 2})));
    EXPECT_TRUE(Near3(m.GetPosition(), {10, 0, 0}));
    EXPECT_TRUE(Near3(m.lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(SameRotation(m.rotation(), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(m.ValidTRS());
}

TEST(Matrix4x4, ColumnsRowsAndTranspose) {
    Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(m.GetColumn(3), (Vector4{1, 2, 3, 1}));
    EXPECT_EQ(m.GetRow(0), (Vector4{1, 0, 0, 1}));
    // Arguments are row, then column. The flat index runs down the columns, so the same entry is 3
    // * 4 + 1 = 13.
    EXPECT_EQ(m(1, 3), 2.0f);
    EXPECT_EQ(m[13], 2.0f);
    m.SetColumn(0, {5, 6, 7, 8});
    EXPECT_EQ(m(3, 0), 8.0f);
    EXPECT_EQ(m.transpose()(0, 3), 8.0f);
    m.SetRow(2, {1, 1, 1, 1});
    EXPECT_EQ(m.GetRow(2), (Vector4{1, 1, 1, 1}));
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
}

TEST(Matrix4x4, ProjectionsMapTheFrustumToClipSpace) {
    Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1, 100);
    // View space looks down -z: near plane maps to -1, far to +1.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-4f);
    // 90 degrees vertical: top edge at y = -z; aspect 2 widens x.
    EXPECT_NEAR(p.MultiplyPoint({0, 5, -5}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({10, 0, -5}).x, 1.0f, 1e-4f);
    // Near and far are distances, so near 0.5 lies at z = -0.5 in view space and maps to -1.
    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10);
    EXPECT_TRUE(Near3(o.MultiplyPoint({4, 2, -0.5f}), {1, 1, -1}));
    EXPECT_TRUE(Near3(o.MultiplyPoint({-4, -2, -10}), {-1, -1, 1}));
    // Edges at 1 on a near plane 1 away open 45 degrees to each side, the same view as 90 degrees
    // with aspect 1.
    Matrix4x4 f = Matrix4x4::Frustum(-1, 1, -1, 1, 1, 100);
    EXPECT_TRUE(NearMatrix(f, Matrix4x4::Perspective(90, 1, 1, 100)));
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    // This places an object rather than building a view matrix: local +z points at the target, so
    // one unit forward from z = -10 is z = -9.
    Matrix4x4 m = Matrix4x4::LookAt({0, 0, -10}, {0, 0, 0}, Vector3::up());
    EXPECT_TRUE(Near3(m.MultiplyPoint3x4({0, 0, 1}), {0, 0, -9}));
    Matrix4x4 side = Matrix4x4::LookAt({0, 0, 0}, {5, 0, 0}, Vector3::up());
    // Taken as a direction, so the position has no say in the result.
    EXPECT_TRUE(Near3(side.MultiplyVector(Vector3::forward()), Vector3::right()));
}
