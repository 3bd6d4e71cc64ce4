/*
 * Pins down the scalar helpers at the inputs where a plain formula goes wrong: values outside the
 * int range, NaN, equal or reversed ends, angles across the 0/360 seam and negative wrapping. Each
 * test stands alone, and the helpers keep no state between calls except the velocity that
 * SmoothDamp's caller passes in and gets back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

using engine::Mathf;

// Converting an out-of-range or NaN float to int is undefined in C++, so the helpers clamp to the
// int limits and turn NaN into 0.
TEST(Mathf, ToIntConversionsSaturateInsteadOfOverflowing) {
    struct Case { float in; int32_t floor, ceil, round; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {1.5f, 1, 2, 2},
        {2.5f, 2, 3, 2},  // halves go to even
        {-1.5f, -2, -1, -2},
        {-0.2f, -1, 0, 0},
        {3e9f, INT32_MAX, INT32_MAX, INT32_MAX},
        {-3e9f, INT32_MIN, INT32_MIN, INT32_MIN},
        {Mathf::Infinity, INT32_MAX, INT32_MAX, INT32_MAX},
        {Mathf::NegativeInfinity, INT32_MIN, INT32_MIN, INT32_MIN},
        {nan, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil);
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round);
    }
}

TEST(Mathf, SignOfZeroIsOne) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as not negative.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(Mathf, InterpolationClampsAndHandlesEqualEnds) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // Equal ends would divide by zero; the result is 0 instead.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 10, 15), 0.0f);
    // Reversed ends work too: (25 - 20) / (10 - 20) = -0.5, clamped to 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 25), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 1, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 1, 2), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
}

TEST(Mathf, AnglesWrapTheShortWay) {
    struct Case { float a, b, delta; };
    // A half turn comes out as +180, never -180, whichever side it starts from: 0 to 540 and -90
    // to 90 both show it.
    const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 540, 180}, {720, 90, 90}, {-90, 90, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b);
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f);
    }
    // The result isn't wrapped back into a turn: 350 plus half of the 20 degree gap is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // The step exceeds the 20 degrees left, so the target is returned as given, 10 rather than
    // 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f, 1e-4f);
}

TEST(Mathf, RepeatAndPingPong) {
    EXPECT_NEAR(Mathf::Repeat(7, 3), 1, 1e-6f);
    // Wraps upwards, where fmod would give -1.
    EXPECT_NEAR(Mathf::Repeat(-1, 3), 2, 1e-6f);
    // One full swing is twice the length: 4 is 2 short of 6, and 7 is 1 into the next swing.
    EXPECT_NEAR(Mathf::PingPong(4, 3), 2, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(7, 3), 1, 1e-6f);
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
    float v = 0.0f, x = 0.0f;
    float maxSeen = 0.0f;
    // Ten seconds of frames. The velocity has to be carried from call to call, as it holds the
    // motion's state.
    for (int i = 0; i < 600; ++i) {
        x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        maxSeen = std::max(maxSeen, x);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    EXPECT_LE(maxSeen, 10.0f);
    // Max speed caps each step.
    v = 0.0f;
    // A speed of 1 for 0.5 s allows a step of at most 0.5.
    float y = Mathf::SmoothDamp(0.0f, 100.0f, v, 0.1f, 1.0f, 0.5f);
    EXPECT_LE(y, 0.5f + 1e-4f);
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // The tolerance grows with the values: a gap of 0.5 passes at a million, while 1e-30 beside
    // zero does not.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, PowersOfTwo) {
    EXPECT_EQ(Mathf::NextPowerOfTwo(100), 128);
    EXPECT_EQ(Mathf::NextPowerOfTwo(128), 128);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(100), 128);
    // 70 is 6 above 64 and 58 below 128; 100 is nearer to 128.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(70), 64);
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    // Zero needs its own check, as the usual x & (x - 1) test would accept it.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
}
