/*
 * Checks vector arithmetic on hand-worked cases, from normalising and angles to interpolation,
 * smoothing and text. The sign checks fix a left-handed frame with y up. Angles are read in
 * degrees, but the turning step of RotateTowards is in radians. Near3 takes an explicit tolerance
 * where one is needed, since == is itself approximate.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"

using namespace engine;

TEST(Vector, NormalisingTinyVectorsGivesZero) {
    struct Case { Vector3 in; Vector3 out; };
    // The cut-off lies between 9e-6 and 2e-5: anything shorter becomes zero, so rounding noise is
    // not blown up into a direction.
    const Case cases[] = {
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
        {{1e-6f, 0, 0}, Vector3::zero()},
        {{9e-6f, 0, 0}, Vector3::zero()},
        {{2e-5f, 0, 0}, {1, 0, 0}},
        {Vector3::zero(), Vector3::zero()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.ToString(7));
        EXPECT_TRUE(Near3(c.in.normalized(), c.out));
        Vector3 v = c.in;
        v.Normalize();
        EXPECT_TRUE(Near3(v, c.out));
    }
    EXPECT_EQ((Vector2{1e-6f, 0}.normalized()), Vector2::zero());
    EXPECT_FLOAT_EQ((Vector2{0, 5}.normalized().y), 1.0f);
}

TEST(Vector, EqualityIsApproximate) {
    // Equality does not chain: four steps of 5e-6 join equal neighbours, yet their ends, 2e-5
    // apart, differ.
    EXPECT_TRUE((Vector3{1, 2, 3} == Vector3{1 + 5e-6f, 2, 3}));
    EXPECT_FALSE((Vector3{1, 2, 3} == Vector3{1 + 2e-5f, 2, 3}));
    EXPECT_TRUE((Vector2{1, 2} != Vector2{1, 2.1f}));
}

TEST(Vector, AxesAreLeftHandedYUp) {
    // right x up = forward... in a left-handed frame the cross of up and forward is right.
    EXPECT_TRUE(Near3(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right()));
    EXPECT_TRUE(Near3(Vector3::Cross(Vector3::forward(), Vector3::up()), Vector3::left()));
    EXPECT_TRUE(Near3(-Vector3::forward(), Vector3::back()));
}

TEST(Vector, AnglesInDegrees) {
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::left()), 180.0f, 1e-3f);
    // A zero vector has no direction; the answer is 0 and not NaN from dividing by its length.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    // Turning forward to right about up is clockwise seen from above: positive.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::up()), -90.0f, 1e-4f);
    // In 2D the sign runs the other way from the case above: counterclockwise, right to up, is
    // positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
}

TEST(Vector, ProjectionsAndReflection) {
    Vector3 v{3, 4, 5};
    // The axis need not be a unit vector: the dot product 8 over the squared length 4 gives 2, and
    // 2 * {0, 2, 0} = {0, 4, 0}.
    EXPECT_TRUE(Near3(Vector3::Project(v, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(Near3(Vector3::ProjectOnPlane(v, {0, 2, 0}), {3, 0, 5}));
    EXPECT_TRUE(Near3(Vector3::Project(v, Vector3::zero()), Vector3::zero()));
    EXPECT_TRUE(Near3(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    EXPECT_TRUE(Near3(Vector3::ClampMagnitude({0, 10, 0}, 2), {0, 2, 0}));
    EXPECT_TRUE(Near3(Vector3::ClampMagnitude({0, 1, 0}, 2), {0, 1, 0}));
}

TEST(Vector, MoveTowardsStopsAtTarget) {
    EXPECT_TRUE(Near3(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
    EXPECT_TRUE(Near3(Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 3), {10, 0, 0}));
    EXPECT_TRUE(Near3(Vector2::MoveTowards({0, 0}, {0, 10}, 3), {0, 3, 0}));
}

TEST(Vector, SlerpAndRotateTowardsKeepArcAndLength) {
    // Direction and length are blended apart: the direction turns half of 90 degrees while the
    // length goes from 2 to 3 on its way to 4.
    Vector3 mid = Vector3::Slerp(Vector3::right() * 2.0f, Vector3::forward() * 4.0f, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 3.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::right()), 45.0f, 1e-3f);
    // Opposite vectors still turn (through some orthogonal direction).
    Vector3 half = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    // A straight blend would pass through zero here, so the length check shows that the vector
    // really turned.
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::right()), 0.0f, 1e-4f);

    // Two limits apply at once: the direction may turn 30 of the 90 degrees, and the length may
    // grow by 1, from 1 to 2, though the target's is 3.
    Vector3 r = Vector3::RotateTowards(Vector3::right(), Vector3::forward() * 3.0f, 30.0f * Mathf::Deg2Rad, 1.0f);
    EXPECT_NEAR(Vector3::Angle(r, Vector3::right()), 30.0f, 1e-3f);
    EXPECT_NEAR(r.magnitude(), 2.0f, 1e-4f);
    Vector3 done = Vector3::RotateTowards(Vector3::right(), Vector3::forward(), Mathf::PI, 1.0f);
    EXPECT_TRUE(Near3(done, Vector3::forward()));
}

TEST(Vector, SmoothDampConverges) {
    Vector3 vel;
    Vector3 p;
    // 600 steps of 1/60 s make 10 s, fifty times the smoothing time. The velocity must be kept
    // between calls, as each step continues from the last one's speed.
    for (int i = 0; i < 600; ++i) p = Vector3::SmoothDamp(p, {5, 0, -5}, vel, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_TRUE(Near3(p, {5, 0, -5}, 1e-3f));
    Vector2 v2;
    Vector2 q;
    for (int i = 0; i < 600; ++i) q = Vector2::SmoothDamp(q, {1, 2}, v2, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_TRUE(q == (Vector2{1, 2}));
}

TEST(Vector, ToStringUsesTwoDecimals) {
    EXPECT_EQ((Vector3{1, 2.499f, -3.126f}.ToString()), "(1.00, 2.50, -3.13)");
    EXPECT_EQ((Vector2{0.004f, 10}.ToString()), "(0.00, 10.00)");
    EXPECT_EQ((Vector4{1, 2, 3, 4}.ToString()), "(1.00, 2.00, 3.00, 4.00)");
}

TEST(Vector, ConversionsAndIndexing) {
    Vector3 v = Vector2{1, 2};
    EXPECT_EQ(v.z, 0.0f);
    Vector2 w = Vector3{4, 5, 6};
    EXPECT_EQ(w.y, 5.0f);
    Vector3 a{7, 8, 9};
    a[1] = 1;
    EXPECT_EQ(a[0] + a[1] + a[2], 17.0f);
    EXPECT_TRUE(Near3(Vector3::Scale({1, 2, 3}, {2, 2, 2}), {2, 4, 6}));
    EXPECT_TRUE(Near3(Vector3::Min({1, 5, 3}, {2, 2, 2}), {1, 2, 2}));
    EXPECT_TRUE(Near3(Vector3::Max({1, 5, 3}, {2, 2, 2}), {2, 5, 3}));
    Vector3 n{0, 5, 0}, t{1, 1, 0};
    // Order matters: n keeps its direction and is scaled to length 1, then t loses its part along
    // n, so {1, 1, 0} becomes {1, 0, 0}.
    Vector3::OrthoNormalize(n, t);
    EXPECT_TRUE(Near3(n, Vector3::up()));
    EXPECT_TRUE(Near3(t, Vector3::right()));
}
