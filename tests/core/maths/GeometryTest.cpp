/*
 * Checks the vector, rotation and closest-point helpers and the linear equation solver on inputs
 * whose answers can be worked by hand. Degenerate input, such as parallel lines, zero directions
 * or a target straight ahead, gets as much attention as the regular cases, because callers depend
 * on the fallback values. Output arguments are often preset to odd numbers so that a helper that
 * forgets to write them is noticed. The solver tests that count logged errors use the engine
 * fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/EngineFixture.h"
#include "core/maths/MathHelperGeometry.h"

namespace MH = TrelkEngine::MathHelper;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;


class SimEqSolverLog : public testing_support::EngineFixture {};

TEST(MathHelperGeometry, Angles) {
    // The third argument decides the sign: x to y turns counter-clockwise about +z, so +z gives
    // +90 and -z gives -90.
    EXPECT_NEAR(MH::GetAngle({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(MH::GetAngle({1, 0, 0}, {0, 1, 0}, {0, 0, -1}), -90.0f, 1e-4f);
    Vector3 axis;
    // Parallel vectors have a zero cross product and so define no axis; the angle is 0 and the
    // axis must still be a usable unit vector.
    EXPECT_EQ(MH::GetAxisAndAngle({2, 0, 0}, {5, 0, 0}, axis), 0.0f);
    EXPECT_TRUE((axis == Vector3{1, 0, 0}));
    // This angle is in radians, unlike GetAngle, and the inputs need not have unit length.
    EXPECT_NEAR(MH::GetAxisAndAngle({1, 0, 0}, {0, 3, 0}, axis), engine::Mathf::PI / 2, 1e-5f);
    EXPECT_TRUE((axis == Vector3{0, 0, 1}));
}

TEST(MathHelperGeometry, TurningCircles) {
    // Facing +z from the origin; destination to the right and ahead.
    Quaternion rot = Quaternion::identity();
    Vector3 dest{10, 0, 10};
    // The target is sqrt(200) away at 45 degrees, where sine and cosine cancel, so the radius
    // equals the distance.
    float r = MH::GetCircleRadius(Vector3::zero(), rot, dest);
    EXPECT_NEAR(r, std::sqrt(200.0f), 1e-3f);  // |d cos 45 / sin 45|
    // A target straight ahead lies on no finite turning circle, so both the radius and the arc are
    // infinite.
    EXPECT_TRUE(std::isinf(MH::GetCircleRadius(Vector3::zero(), rot, {0, 0, 5})));
    EXPECT_TRUE(std::isinf(MH::GetArcDistance(Vector3::zero(), rot, {0, 0, 5})));
    // An infinite radius is treated as 10000, which keeps the speed finite: sqrt(10000 * 1 * 9.81)
    // is about 313.2.
    EXPECT_NEAR(MH::GetMaxSpeed(engine::Mathf::Infinity, 1.0f, 9.81f), MH::GetMaxSpeed(10000.0f, 1.0f, 9.81f), 1e-4f);
    EXPECT_NEAR(MH::GetMaxSpeed(10000.0f, 1.0f, 9.81f), 313.2f, 0.1f);
    // Speed squared over the other two: 100 / (0.5 * 10) = 20.
    EXPECT_NEAR(MH::GetCircleRadius(10.0f, 0.5f, 10.0f), 20.0f, 1e-4f);
    // Speed is never below 1.
    EXPECT_GE(MH::GetMaxSpeed(Vector3::zero(), rot, dest, 0.0f, 0.0f, 0.0f, 9.81f), 1.0f);
}

TEST(MathHelperGeometry, ProjectRotateAndPerpendiculars) {
    // The dot product is 8 and it scales the axis as given, (0, 2, 0), to 16. Callers who want a
    // true projection, here (0, 4, 0), must pass a unit axis.
    EXPECT_TRUE((MH::ProjectVector3({3, 4, 5}, {0, 2, 0}) == Vector3{0, 16, 0}));  // axis not normalised
    EXPECT_TRUE((MH::ClipVector3({3, 4, 5}, {0, 1, 0}) == Vector3{3, 0, 5}));
    EXPECT_TRUE((MH::ClipVector2({3, 4}, {1, 0}) == Vector2{0, 4}));
    Vector3 r = MH::RotateVector3({1, 0, 0}, {0, 0, 1}, engine::Mathf::PI / 2);
    EXPECT_TRUE((r == Vector3{0, 1, 0})) << r.ToString();
    EXPECT_TRUE((MH::RotateVector2({1, 0}, engine::Mathf::PI / 2) == Vector2{0, 1}));
    // Extents are half sizes and stay positive: a quarter turn swaps them, where turning (1, 2) as
    // a vector would give (-2, 1).
    EXPECT_TRUE((MH::RotateExtents2({1, 2}, engine::Mathf::PI / 2) == Vector2{2, 1}));
    EXPECT_FLOAT_EQ(MH::Vector2Cross({1, 0}, {0, 1}), 1.0f);
    EXPECT_TRUE((MH::Vector2Perp({1, 2}) == Vector2{-2, 1}));
    // The three axes are included because a perpendicular built by crossing with one fixed axis
    // would collapse to zero for the vector parallel to it.
    const Vector3 vs[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3}, {-5, 0.1f, 0.2f}};
    for (const Vector3& v : vs) {
        Vector3 p = MH::GeneratePerpVector3(v);
        EXPECT_NEAR(p.magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(p, v), 0.0f, 1e-5f);
    }
    Vector3 a{1, 2, 3}, b{-1, 0.5f, 2}, c{0, 4, -1};
    EXPECT_TRUE(MH::TripleProduct(a, b, c) == Vector3::Cross(a, Vector3::Cross(b, c)));
    // The argument is a unit surface normal. The result has to lie in the surface, hence the zero
    // dot product, and point upwards.
    Vector3 uphill = MH::GetUphillVector(Vector3{1, 1, 0}.normalized());
    EXPECT_GT(uphill.y, 0.0f);
    EXPECT_NEAR(Vector3::Dot(uphill, Vector3{1, 1, 0}.normalized()), 0.0f, 1e-5f);
}

TEST(MathHelperGeometry, QuaternionHelpers) {
    Quaternion from = Quaternion::Euler(0, 30, 0), to = Quaternion::Euler(0, 100, 0);
    // The relative rotation is multiplied on the right of from; the order matters because
    // quaternion products don't commute in general.
    EXPECT_TRUE(from * MH::GetRelativeQuaternion(from, to) == to);
    Vector3 axis;
    float angle = -1;
    // Identity turns about no particular axis, so x is the fallback and the angle becomes exactly
    // 0.
    MH::QuaternionToAxisAngleRad(Quaternion::identity(), axis, angle);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE((axis == Vector3{1, 0, 0}));
    MH::QuaternionToAxisAngleRad(Quaternion::AngleAxis(90, {0, 1, 0}), axis, angle);
    EXPECT_NEAR(angle, engine::Mathf::PI / 2, 1e-5f);
    EXPECT_TRUE((axis == Vector3{0, 1, 0}));
}

TEST(MathHelperGeometry, ClosestPoints) {
    struct SegCase { Vector3 p; Vector3 out; };
    const Vector3 s0{0, 0, 0}, s1{10, 0, 0};
    // Points beyond an end are clamped to it: x = 15 gives s1 and x = -4 gives s0. Between the
    // ends the point drops straight onto the segment. z is 0 throughout, so the 2D variant must
    // agree.
    const SegCase seg[] = {{{15, 3, 0}, s1}, {{-4, 1, 0}, s0}, {{5, 7, 0}, {5, 0, 0}}, {{0, 2, 0}, s0}};
    for (const SegCase& c : seg) {
        SCOPED_TRACE(c.p.ToString());
        EXPECT_TRUE(MH::ClosestPointOnLineSegment(c.p, s0, s1) == c.out);
        EXPECT_TRUE(Vector3(MH::ClosestPointOnLineSegment2D(c.p, s0, s1)) == c.out);
    }
    float ca = 9, cb = 9;
    // Each line is a point followed by a direction, and the coefficients scale the directions.
    // Going -1 along z from (0, 1, 1) reaches (0, 1, 0), which is nearest to the origin of the
    // first line.
    EXPECT_TRUE(MH::ClosestPointOnLines({0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 0, 1}, ca, cb));
    EXPECT_NEAR(ca, 0.0f, 1e-6f);
    EXPECT_NEAR(cb, -1.0f, 1e-6f);
    // Parallel lines have no single closest pair: the call returns false and sets both
    // coefficients to 0. A zero direction is rejected too.
    EXPECT_FALSE(MH::ClosestPointOnLines({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, ca, cb));
    EXPECT_EQ(ca, 0.0f);
    EXPECT_EQ(cb, 0.0f);
    EXPECT_FALSE(MH::ClosestPointOnLines({0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {2, 0, 0}, ca, cb));
    float coeff = 9;
    EXPECT_FALSE(MH::ClosestPointOnLine({1, 1, 1}, {0, 0, 0}, Vector3::zero(), coeff));
    EXPECT_EQ(coeff, 0.0f);
    EXPECT_TRUE(MH::ClosestPointOnLine({3, 5, 0}, {0, 0, 0}, {2, 0, 0}, coeff));
    // The coefficient counts lengths of the direction, not distance: 3 / 2 = 1.5.
    EXPECT_FLOAT_EQ(coeff, 1.5f);
}

TEST(SimEqSolver, SolvesAndRejects) {
    MH::SimEqSolver solver;
    MH::FloatMatrix m(2, 3);
    // Each row holds the factors of one equation and then its right side: 2x + y = 5 and x + 3y =
    // 10, so x = 1 and y = 3.
    float vals[2][3] = {{2, 1, 5}, {1, 3, 10}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) m(r, c) = vals[r][c];
    const std::vector<float>* s = solver.Solve(m);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR((*s)[0], 1.0f, 1e-5f);
    EXPECT_NEAR((*s)[1], 3.0f, 1e-5f);

    MH::FloatMatrix singular(2, 3);
    // The second row is twice the first, so there is no unique solution and the solver returns
    // null.
    float sv[2][3] = {{1, 2, 3}, {2, 4, 6}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) singular(r, c) = sv[r][c];
    EXPECT_EQ(solver.Solve(singular), nullptr);

    // A pivot that needs a column swap: x2 alone in the first equation.
    MH::FloatMatrix swap(3, 4);
    float w[3][4] = {{0, 0, 2, 4}, {1, 1, 0, 3}, {0, 3, 1, 8}};  // z = 2, y = 2, x = 1
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) swap(r, c) = w[r][c];
    s = solver.Solve(swap);
    ASSERT_NE(s, nullptr);
    // Swapping columns reorders the unknowns inside the solver; the results must still come back
    // in the order x, y, z.
    EXPECT_NEAR((*s)[0], 1.0f, 1e-5f);
    EXPECT_NEAR((*s)[1], 2.0f, 1e-5f);
    EXPECT_NEAR((*s)[2], 2.0f, 1e-5f);
}

TEST_F(SimEqSolverLog, TooFewColumnsIsRefusedNotReadPast) {
    MH::SimEqSolver solver;
    // n equations need at least n + 1 columns, so 6x6 is one short. With 2x0 the fill loop below
    // writes nothing.
    const int shapes[][2] = {{2, 2}, {3, 1}, {2, 0}, {6, 6}};
    for (const auto& sh : shapes) {
        SCOPED_TRACE(testing::Message() << sh[0] << "x" << sh[1]);
        MH::FloatMatrix m(sh[0], sh[1]);
        for (int r = 0; r < sh[0]; ++r)
            for (int c = 0; c < sh[1]; ++c) m(r, c) = 1.0f + r + 2 * c;
        EXPECT_EQ(solver.Solve(m), nullptr);
    }
    EXPECT_EQ(CountLogs(engine::LogType::Error), 4);
    // More columns than needed: the extra unknown columns stay out of the pivot search.
    MH::FloatMatrix wide(1, 3);
    wide(0, 0) = 2;
    wide(0, 1) = 7;
    wide(0, 2) = 4;
    const std::vector<float>* s = solver.Solve(wide);
    ASSERT_NE(s, nullptr);
    // The last column is the right side, so 2x = 4. Had 7 been picked as the pivot for being
    // larger, x would not be 2.
    EXPECT_NEAR((*s)[0], 2.0f, 1e-5f);  // 2x + 7y = 4 with y left out
}
