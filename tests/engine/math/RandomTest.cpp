/*
 * Checks that the random source repeats its sequence for a seed and keeps its values in range. The
 * generator is shared static state, so each test seeds or resets it first, and the order of draws
 * matters.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/loop/Statics.h"
#include "engine/math/Random.h"

using engine::Random;

TEST(Random, SeedsRepeatAndResetsRestoreTheDefault) {
    Random::InitState(42);
    float a = Random::value(), b = Random::value();
    Random::InitState(42);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::value(), b);
    engine::Statics::ResetAll();
    float first = Random::value();
    engine::Statics::ResetAll();
    EXPECT_EQ(Random::value(), first);
}

TEST(Random, RangesStayInside) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float f = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
        int n = Random::Range(0, 4);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 4);
        seen.insert(n);
        int r = Random::Range(5, 2);  // reversed: (2, 5]
        ASSERT_GT(r, 2);
        ASSERT_LE(r, 5);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-4f);
        engine::Quaternion q = Random::rotation();
        ASSERT_NEAR(engine::Quaternion::Dot(q, q), 1.0f, 1e-4f);
    }
    // With 4 excluded, the 2000 draws must have hit each of 0, 1, 2 and 3.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Random::Range(3, 3), 3);
    // The range holds one value, and it sits at the very bottom of int.
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
}
