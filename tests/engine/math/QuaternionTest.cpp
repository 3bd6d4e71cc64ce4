/*
 * Builds rotations from Euler angles, look directions, an angle with an axis, or pairs of
 * directions, turns known vectors with them and checks where they land. One rotation can have
 * several Euler triples and two quaternions, so many checks use SameRotation instead of comparing
 * numbers. Angles are in degrees, and the tests share no state.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"

using namespace engine;

TEST(Quaternion, EulerAppliesZThenXThenY) {
    struct Case { Vector3 euler; Vector3 in; Vector3 out; };
    // The last two rows tell the orders apart. With {0, 90, 90} the roll takes right to up and the
    // yaw leaves it there; yaw first would end at back. With {90, 90, 0} the pitch takes up to
    // forward and the yaw takes that to right; yaw first would end at forward.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // yaw turns forward to the right
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},   // pitch down
        {{0, 0, 90}, Vector3::right(), Vector3::up()},       // roll
        // z first, then x, then y: right -> up (z) -> forward (x) -> right (y).
        {{90, 90, 90}, Vector3::right(), Vector3::right()},
        {{90, 90, 90}, Vector3::up(), Vector3::forward()},
        {{0, 90, 90}, Vector3::right(), Vector3::up()},
        {{90, 90, 0}, Vector3::up(), Vector3::right()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.euler.ToString() + " * " + c.in.ToString());
        EXPECT_TRUE(Near3(Quaternion::Euler(c.euler) * c.in, c.out));
    }
    Quaternion q = Quaternion::Euler(10, 20, 30);
    // The rightmost factor acts first, so this reads from right to left: roll 30, pitch 10, yaw
    // 20.
    Quaternion composed = Quaternion::Euler(0, 20, 0) * Quaternion::Euler(10, 0, 0) * Quaternion::Euler(0, 0, 30);
    EXPECT_TRUE(SameRotation(q, composed));
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case { Vector3 in; Vector3 out; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 720 + 15, -15}, {0, 15, 345}},
        {{350, 10, 200}, {350, 10, 200}},
        {{100, 0, 0}, {80, 180, 180}},  // past straight down flips yaw and roll
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.ToString());
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // The bound is strict: a full turn reads as 0, and a tiny negative angle must not
            // round up to 360 when wrapped.
            EXPECT_LT(e[i], 360.0f);
        }
        EXPECT_TRUE(Near3(e, c.out, 2e-3f));
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in)));
    }
    // Straight down: the rotation still round-trips.
    Quaternion down = Quaternion::Euler(90, 30, 0);
    // At pitch 90 yaw and roll turn about the same line and only their difference counts: {90, 30,
    // 0} and {90, 0, 330} are one rotation. So the angles are not compared, just the rotation.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(down.eulerAngles()), down));
    Quaternion up = Quaternion::Euler(-90, 0, 40);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(up.eulerAngles()), up));
}

TEST(Quaternion, LookRotationAimsForwardAndKeepsUp) {
    struct Case { Vector3 forward; Vector3 up; };
    const Case cases[] = {
        {Vector3::forward(), Vector3::up()},
        {Vector3::right(), Vector3::up()},
        {Vector3::back(), Vector3::up()},
        {{1, 1, 1}, Vector3::up()},
        {{0, 0, 5}, Vector3::right()},
        {Vector3::up(), Vector3::up()},     // parallel up: still aims forward
        {Vector3::down(), Vector3::up()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward.ToString() + " up " + c.up.ToString());
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near3(q * Vector3::forward(), c.forward.normalized()));
        Vector3 upOut = q * Vector3::up();
        // The up passed in is a hint. For forward {1, 1, 1} it is not at right angles to forward,
        // yet the resulting up must be.
        EXPECT_NEAR(Vector3::Dot(upOut, c.forward.normalized()), 0.0f, 1e-4f);
        // The last two rows have up along forward, so the cross product is zero and up gives no
        // side to lean to.
        if (Vector3::Cross(c.up, c.forward).magnitude() > 1e-3f) {
            EXPECT_GT(Vector3::Dot(upOut, c.up), 0.0f);
        }
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
}

TEST(Quaternion, AngleAxisAndBack) {
    Quaternion q = Quaternion::AngleAxis(90, Vector3::up());
    EXPECT_TRUE(Near3(q * Vector3::forward(), Vector3::right()));
    float angle;
    Vector3 axis;
    Quaternion::AngleAxis(70, {1, 2, 3}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(Near3(axis, Vector3{1, 2, 3}.normalized()));
    // The identity turns about no axis in particular, so just its length is checked: 1, not zero
    // or NaN.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 0.0f, 1e-3f);
    EXPECT_NEAR(axis.magnitude(), 1.0f, 1e-5f);
}

TEST(Quaternion, FromToRotationIncludingOpposites) {
    const Vector3 pairs[][2] = {
        {Vector3::right(), Vector3::up()},
        {{1, 2, 3}, {-3, 0.5f, 2}},
        {Vector3::forward(), Vector3::back()},
        {Vector3::right(), Vector3::left()},
        {Vector3::up(), Vector3::up()},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p[0].ToString() + " -> " + p[1].ToString());
        Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
        // For opposite directions the cross product is zero and names no axis. Any perpendicular
        // axis will do for the half turn, so the check looks at where p[0] lands.
        EXPECT_TRUE(Near3(q * p[0].normalized(), p[1].normalized()));
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(Quaternion, InterpolationAndAngles) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, b, 0.5f)), 45.0f, 1e-2f);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::SlerpUnclamped(a, b, 2.0f)), 180.0f, 1e-2f);
    // The negated quaternion is the same rotation: interpolation takes the short way.
    Quaternion nb{-b.x, -b.y, -b.z, -b.w};
    // As four-component vectors a and nb are 135 degrees apart, a turn of 270. Half of that would
    // read 135 here; taking the short way gives 45.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, nb, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30.0f, 1e-3f);
    EXPECT_TRUE(Quaternion::RotateTowards(a, b, 120) == b);
    EXPECT_TRUE(Quaternion::Inverse(b) * b == Quaternion::identity());
    EXPECT_TRUE(Near3(Quaternion::Inverse(b) * (b * Vector3{1, 2, 3}), {1, 2, 3}));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(Quaternion{} == Quaternion::identity());
    // Four zeros have no length to divide by, so the identity must come back instead of NaN.
    EXPECT_TRUE(SameRotation(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity()));
}
