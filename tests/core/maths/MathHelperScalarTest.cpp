/*
 * Pins down the scalar maths helpers with fixed numbers: rounding, half-life smoothing, wrapping,
 * range checks, the quadratic solver, the spring step, NaN logging and linear maps. Cases that
 * share a shape sit in local tables, with a scoped trace naming the row that failed. Plain tests
 * call the helpers directly with explicit time steps. The two fixture classes serve the tests that
 * read captured logs or need a frame delta from the engine clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "tests/support/EngineFixture.h"
#include "core/maths/MathHelperScalar.h"
#include "engine/loop/Time.h"

namespace MH = TrelkEngine::MathHelper;
using engine::Vector3;


// Has its own suite name because GoogleTest refuses to mix TEST and TEST_F under one name. The
// fixture supplies the captured log list.
class MathHelperScalarLog : public testing_support::EngineFixture {};

// The float overload sends halves away from zero, so 2.5f gives 3 and -2.5f gives -3. The double
// overload, tested further down, sends them to the even neighbour.
TEST(MathHelperScalar, FloatRoundingHalvesAwayFromZero) {
    struct Case { float in; int places; float out; };
    // The row with 9 places is near the upper limit: 1.23456789 scaled by 1e9 is about 1.23e9,
    // which still fits in 32 bits. For -0.004 at 2 places the scaled value is -0.4, which rounds
    // to zero.
    const Case cases[] = {
        {2.345f, 2, 2.35f}, {-2.5f, 0, -3.0f}, {2.5f, 0, 3.0f}, {0.0f, 3, 0.0f},
        {1.23456789f, 9, 1.23456789f}, {-0.004f, 2, 0.0f}, {123.456f, 1, 123.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in << " @" << c.places);
        EXPECT_FLOAT_EQ(MH::RoundToPrecision(c.in, c.places), c.out);
    }
    EXPECT_TRUE((MH::RoundVector3ToPrecision({1.006f, -1.006f, 2.0f}, 2) == Vector3{1.01f, -1.01f, 2.0f}));
}

TEST(MathHelperScalar, FloatRoundingLeavesUnrepresentableValuesUnchanged) {
    // Scaled values beyond the 32-bit range, and non-finite ones, come back as given.
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { float in; int places; };
    // The limit applies to the scaled value, not the input: 5.0 at 9 places becomes 5e9, above
    // 2147483647, and -2.2 becomes -2.2e9, below -2147483648. Both therefore come back untouched.
    const Case cases[] = {{3e9f, 0}, {-3e9f, 0}, {5.0f, 9}, {-2.2f, 9}, {1e30f, 2}, {inf, 0}, {-inf, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in << " @" << c.places);
        EXPECT_EQ(MH::RoundToPrecision(c.in, c.places), c.in);
    }
    // NaN never equals itself, so it cannot be a row in the table above.
    EXPECT_TRUE(std::isnan(MH::RoundToPrecision(std::numeric_limits<float>::quiet_NaN(), 2)));
    // Just inside the range still rounds.
    EXPECT_FLOAT_EQ(MH::RoundToPrecision(2.1f, 9), 2.1f);
    EXPECT_EQ(MH::RoundToPrecision(2.0e9f, 0), 2.0e9f);
}

// Float accepts 0 to 9 places and double accepts up to 15; one step outside throws instead of
// clamping.
TEST(MathHelperScalar, RoundingRejectsBadDecimalPlaces) {
    EXPECT_THROW(MH::RoundToPrecision(1.0f, 10), std::out_of_range);
    EXPECT_THROW(MH::RoundToPrecision(1.0f, -1), std::out_of_range);
    EXPECT_THROW(MH::RoundToPrecision(1.0, 16), std::out_of_range);
    EXPECT_NO_THROW(MH::RoundToPrecision(1.0, 15));
}

// The literal's type picks the overload, so dropping or adding an f suffix changes the expected
// result: 2.5 gives 2 here, while 2.5f gives 3.
TEST(MathHelperScalar, DoubleRoundingHalvesToEven) {
    EXPECT_DOUBLE_EQ(MH::RoundToPrecision(2.5, 0), 2.0);
    EXPECT_DOUBLE_EQ(MH::RoundToPrecision(3.5, 0), 4.0);
    EXPECT_DOUBLE_EQ(MH::RoundToPrecision(-2.5, 0), -2.0);
    EXPECT_DOUBLE_EQ(MH::RoundToPrecision(1.23456, 3), 1.235);
    // At 1e17 a double has no fractional digits left, so rounding to 2 places has to return the
    // same value.
    EXPECT_DOUBLE_EQ(MH::RoundToPrecision(1e17, 2), 1e17);
}

TEST(MathHelperScalar, HalfLifeSmoothing) {
    EXPECT_FLOAT_EQ(MH::LambdaDecay(0.5f, 0.5f), 0.5f);
    // A first argument of zero or below yields exactly 1, whatever the second one is, so there is
    // no division by zero to handle in callers.
    EXPECT_FLOAT_EQ(MH::LambdaDecay(0.0f, 0.3f), 1.0f);
    EXPECT_FLOAT_EQ(MH::LambdaDecay(-1.0f, 123.0f), 1.0f);
    EXPECT_FLOAT_EQ(MH::LambdaDecay(10.0f, 0.5f, 0.5f), 5.0f);
    // The last two arguments are half-life and time step. One half-life covers half the gap, so 0
    // moves to 5 on the way to 10.
    EXPECT_FLOAT_EQ(MH::LambdaApproach(0.0f, 10.0f, 1.0f, 1.0f), 5.0f);
    EXPECT_FLOAT_EQ(MH::LambdaApproach(0.0f, 10.0f, 1.0f, -1.0f), 0.0f);  // negative dt leaves it
    // Frame-rate independence: two half steps equal one whole step.
    float a = MH::LambdaApproach(MH::LambdaApproach(0.0f, 10.0f, 0.3f, 0.05f), 10.0f, 0.3f, 0.05f);
    // Both routes leave 2^(-1/3), about 0.794, of the gap and end near 2.06. The tolerance only
    // absorbs float rounding.
    EXPECT_NEAR(a, MH::LambdaApproach(0.0f, 10.0f, 0.3f, 0.1f), 1e-5f);
    EXPECT_TRUE((MH::LambdaApproach(Vector3{0, 0, 0}, Vector3{2, 4, -8}, 1.0f, 1.0f) == Vector3{1, 2, -4}));
    engine::Quaternion half = MH::LambdaApproach(engine::Quaternion::identity(), engine::Quaternion::Euler(0, 90, 0), 1, 1);
    EXPECT_NEAR(engine::Quaternion::Angle(half, engine::Quaternion::identity()), 45.0f, 0.1f);
    // A half-life of zero means arriving at once, so the target rotation comes back whole.
    EXPECT_TRUE(MH::LambdaApproach(engine::Quaternion::identity(), engine::Quaternion::Euler(0, 90, 0), 0, 1) ==
                engine::Quaternion::Euler(0, 90, 0));
}

TEST(MathHelperScalar, EaseTowardsIsTheLinearApproximation) {
    EXPECT_NEAR(MH::EaseTowards(0.0f, 10.0f, 1.0f, 0.5f), 3.426f, 1e-3f);
    // The step grows in proportion to dt with no upper limit: four times the dt above gives 4 x
    // 3.426 = 13.704, past the target of 10. An exact half-life curve would give about 2.93 for
    // the first call and could not pass the target.
    EXPECT_NEAR(MH::EaseTowards(0.0f, 10.0f, 1.0f, 2.0f), 13.704f, 1e-3f);  // overshoots, as documented
    float v = 0.0f;
    // The Ref form writes the result back into its first argument and must match the returning
    // form.
    MH::EaseTowardsRef(v, 10.0f, 1.0f, 0.5f);
    EXPECT_NEAR(v, 3.426f, 1e-3f);
}

TEST(MathHelperScalar, Wrapping) {
    struct FCase { float v, lo, hi, out; };
    // Ranges are half-open, so hi itself maps to lo: 540 - 360 = 180, which becomes -180. The last
    // row guards a rounding trap: -1e-8f + 360 is exactly 360 in float, which would equal the
    // excluded upper bound.
    const FCase f[] = {{370, 0, 360, 10}, {-10, 0, 360, 350}, {360, 0, 360, 0}, {0, 0, 360, 0},
                       {190, -180, 180, -170}, {180, -180, 180, -180}, {-190, -180, 180, 170},
                       {540, -180, 180, -180}, {2.25f, 0, 1, 0.25f}, {-1e-8f, 0, 360, 0}};
    for (const FCase& c : f) {
        SCOPED_TRACE(testing::Message() << c.v << " in [" << c.lo << ", " << c.hi << ")");
        float r = MH::Wrap(c.v, c.lo, c.hi);
        EXPECT_NEAR(r, c.out, 1e-4f);
        // The bounds are checked exactly because the tolerance above would accept -1e-8 as 0.
        EXPECT_GE(r, c.lo);
        EXPECT_LT(r, c.hi);
    }
    struct ICase { int32_t v, lo, hi, out; };
    // An empty range (3 to 3) returns the input. In the last two rows plain 32-bit arithmetic
    // would overflow: the width from INT32_MIN to INT32_MAX is 4294967295. INT32_MIN in [0,
    // INT32_MAX) needs two widths added, giving 2147483646.
    const ICase i[] = {{-1, 0, 4, 3}, {5, 3, 3, 5}, {4, 0, 4, 0}, {9, 0, 4, 1}, {-9, -2, 2, -1},
                       {INT32_MIN, 0, INT32_MAX, INT32_MAX - 1}, {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN}};
    for (const ICase& c : i) {
        SCOPED_TRACE(testing::Message() << c.v << " in [" << c.lo << ", " << c.hi << ")");
        EXPECT_EQ(MH::Wrap(c.v, c.lo, c.hi), c.out);
    }
    EXPECT_NEAR(MH::Wrap01(-0.25f), 0.75f, 1e-6f);
    EXPECT_TRUE((MH::WrapAngles({180, 190, -190}) == Vector3{-180, -170, 170}));
}

TEST(MathHelperScalar, RangesAndSides) {
    EXPECT_FALSE(MH::IsBetween01(0.0f));
    EXPECT_FALSE(MH::IsBetween01(1.0f));
    EXPECT_TRUE(MH::IsBetween01(0.5f));
    EXPECT_TRUE(MH::IsInClosedRange(1, 1, 2));
    EXPECT_FALSE(MH::IsInOpenRange(1, 1, 2));
    // Zero lies on neither side, so both SameSideOfZero and OppositeSidesOfZero are false when an
    // argument is zero. One is not the negation of the other.
    EXPECT_FALSE(MH::SameSideOfZero(0, 1));
    EXPECT_TRUE(MH::SameSideOfZero(-2, -1));
    EXPECT_FALSE(MH::OppositeSidesOfZero(0, -1));
    EXPECT_TRUE(MH::OppositeSidesOfZero(2.0f, -1.0f));
    EXPECT_EQ(MH::Square(-3), 9);
}

TEST(MathHelperScalar, SolveQuadratic) {
    struct Case { float a, b, c; bool ok; float r1, r2; };
    // Root order follows the sign of a: x^2 - 3x + 2 gives 1 then 2, while -x^2 + 1 gives 1 then
    // -1. A zero a is refused even though x + 1 = 0 has a solution, and a double root succeeds
    // with both outputs equal.
    const Case cases[] = {{1, -3, 2, true, 1, 2}, {0, 1, 1, false, 0, 0}, {-1, 0, 1, true, 1, -1},
                          {1, 0, 1, false, 0, 0}, {1, 2, 1, true, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "x^2 + " << c.b << "x + " << c.c);
        // Starting at 99 shows that a failed solve still writes zero to both outputs.
        float r1 = 99, r2 = 99;
        EXPECT_EQ(MH::SolveQuadratic(c.a, c.b, c.c, r1, r2), c.ok);
        EXPECT_FLOAT_EQ(r1, c.r1);
        EXPECT_FLOAT_EQ(r2, c.r2);
    }
}

TEST(MathHelperScalar, SpringStep) {
    float pos = 1.0f, vel = 2.0f;
    // With the three force coefficients at zero the body just drifts: 1 + 2 x 0.5 = 2, with the
    // velocity unchanged.
    EXPECT_FLOAT_EQ(MH::StepSpring(pos, vel, 0, 0, 0, 1, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(pos, 2.0f);
    EXPECT_FLOAT_EQ(vel, 2.0f);
    // A spring pulls back towards zero and loses no energy to damping it does not have.
    pos = 1.0f;
    vel = 0.0f;
    float dE = MH::StepSpring(pos, vel, 10, 0, 0, 1, 0.01f);
    EXPECT_LT(pos, 1.0f);
    EXPECT_LT(vel, 0.0f);
    EXPECT_NEAR(dE, 0.0f, 0.01f);
}

TEST_F(MathHelperScalarLog, CheckNanLogsEachBadComponent) {
    MH::CheckNan(1.0f, "fine");
    EXPECT_TRUE(logs().empty());
    // Infinity is reported too, under the same "NaN" text.
    MH::CheckNan(std::numeric_limits<float>::infinity(), "speed");
    MH::CheckNan(Vector3{std::nanf(""), 0, std::nanf("")}, "pos");
    MH::CheckNan(engine::Vector2{0, std::nanf("")}, "uv");
    // One entry per bad component: one for the scalar, two for x and z of the first vector, one
    // for y of the second. This has to be an ASSERT because the indexing below relies on the size.
    ASSERT_EQ(logs().size(), 4u);
    EXPECT_EQ(logs()[0].message, "NaN: speed");
    EXPECT_EQ(logs()[1].message, "NaN: vec.x: pos");
    EXPECT_EQ(logs()[2].message, "NaN: vec.z: pos");
    EXPECT_EQ(logs()[3].message, "NaN: vec.y: uv");
    EXPECT_EQ(CountLogs(engine::LogType::Error), 4);
}

TEST(MathHelperScalar, LinearMapsAndApproxEquals) {
    // Arguments run x0, y0, x1, y1, x: the line through (0, 10) and (1, 20) reaches 30 at x = 2.
    EXPECT_FLOAT_EQ(MH::Lerp(0.0f, 10.0f, 1.0f, 20.0f, 2.0f), 30.0f);  // not clamped
    EXPECT_DOUBLE_EQ(MH::Lerp(1.0, 1.0, 3.0, 5.0, 2.0), 3.0);
    EXPECT_TRUE((MH::LerpVector3(0, Vector3{0, 0, 0}, 2, Vector3{2, 4, 6}, 1) == Vector3{1, 2, 3}));
    EXPECT_TRUE((MH::LerpVector2(0, {0, 0}, 2, {2, 4}, 3) == engine::Vector2{3, 6}));
    // In float, 1.1f - 1.0f comes out slightly above 0.1f, hence the small slack on the tolerance.
    EXPECT_TRUE(MH::ApproxEquals(1.0f, 1.1f, 0.1f + 1e-6f));
    // Vectors compare by distance, here 5 for a 3-4-5 triangle. A per-component check would pass
    // at 4.9, since the largest difference is 4. The next line shows that the limit itself counts
    // as equal.
    EXPECT_FALSE(MH::ApproxEquals(Vector3{0, 0, 0}, Vector3{3, 4, 0}, 4.9f));
    EXPECT_TRUE(MH::ApproxEquals(Vector3{0, 0, 0}, Vector3{3, 4, 0}, 5.0f));
}

class MathHelperFrame : public testing_support::EngineFixture {};

TEST_F(MathHelperFrame, FrameTimeFormsUseTheFrameDelta) {
    SetFrameTime(0.25);
    Step();
    // The forms without a dt argument read this delta, so the test stops here if the step did not
    // apply it.
    ASSERT_FLOAT_EQ(engine::Time::deltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(MH::LambdaApproach(0.0f, 10.0f, 0.25f), 5.0f);
    EXPECT_TRUE(MH::LambdaApproach(Vector3{0, 0, 0}, Vector3{2, 2, 2}, 0.25f) == Vector3(1, 1, 1));
    // 0.25 / 0.5 is the same ratio as the 0.5 / 1 used with an explicit dt earlier, so the same
    // 3.426 is expected.
    EXPECT_NEAR(MH::EaseTowards(0.0f, 10.0f, 0.5f), 3.426f, 1e-3f);
    float v = 0.0f;
    MH::EaseTowardsRef(v, 10.0f, 0.5f);
    EXPECT_NEAR(v, 3.426f, 1e-3f);
}

// The points are random, so the test checks properties over 100 draws instead of fixed values:
// unit length within a tolerance, and z exactly zero.
TEST_F(MathHelperFrame, RandomOnUnitCircleStaysOnTheCircle) {
    for (int i = 0; i < 100; ++i) {
        Vector3 p = MH::RandomOnUnitCircle();
        ASSERT_NEAR(p.magnitude(), 1.0f, 1e-5f);
        ASSERT_EQ(p.z, 0.0f);
    }
}
