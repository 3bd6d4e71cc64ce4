/*
 * Checks easing curves, the repeating wave built on them and the fade factor applied to it. Ease
 * takes a type, the elapsed time, the duration, then the start and end values; Wave adds a cycle
 * count and a fade. Most curves are sampled with duration 1 from 0 to 1, so the result is the
 * curve's own value. Tests that expect logged errors run on the engine fixture, which supplies the
 * log count.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"
#include "core/maths/Easing.h"

using TrelkEngine::Easing;
using ET = Easing::EaseType;


class EasingLog : public testing_support::EngineFixture {};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so the types must stay contiguous from 0 to kEaseTypeCount - 1 for
    // the casts to be valid curves.
    for (int32_t i = 0; i < Easing::kEaseTypeCount; ++i) {
        SCOPED_TRACE(i);
        auto type = static_cast<ET>(i);
        EXPECT_NEAR(Easing::Ease(type, 0.0f, 2.0f, 0.0f, 1.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Easing::Ease(type, 2.0f, 2.0f, 0.0f, 1.0f), 1.0f, 1e-5f);
        // Scaled to another range and duration.
        EXPECT_NEAR(Easing::Ease(type, 0.0f, 0.5f, 10.0f, -10.0f), 10.0f, 1e-4f);
        EXPECT_NEAR(Easing::Ease(type, 0.5f, 0.5f, 10.0f, -10.0f), -10.0f, 1e-4f);
    }
}

TEST(Easing, KnownMidpointsAndOvershoots) {
    struct Case { ET type; float t; float c; };
    // The quadratic rows can be worked by hand: EaseIn at 0.5 is 0.5 * 0.5 = 0.25, EaseOut mirrors
    // it as 1 - 0.25, and EaseInOut at 0.25 is 2 * 0.0625 = 0.125. The exponential value 0.03125
    // is 2^-5.
    const Case cases[] = {
        {ET::Linear, 0.25f, 0.25f},
        {ET::EaseIn, 0.5f, 0.25f},
        {ET::EaseOut, 0.5f, 0.75f},
        {ET::EaseInOut, 0.5f, 0.5f},
        {ET::EaseInOut, 0.25f, 0.125f},
        {ET::EaseInOutSine, 0.5f, 0.5f},
        {ET::EaseOutBounce, 0.5f, 0.765625f},
        {ET::EaseInBounce, 0.5f, 1.0f - 0.765625f},
        {ET::EaseInOutBounce, 0.5f, 0.5f},
        {ET::EaseInExpo, 0.5f, 0.03125f},
        {ET::EaseOutExpo, 0.5f, 1.0f - 0.03125f},
        {ET::EaseInOutCircle, 0.5f, 0.5f},
        {static_cast<ET>(12345), 0.3f, 0.3f},  // unknown types are linear
        {static_cast<ET>(-1), 0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " at " << c.t);
        EXPECT_NEAR(Easing::Ease(c.type, c.t, 1.0f, 0.0f, 1.0f), c.c, 1e-4f);
    }
    float peak = 0.0f;
    // Samples 101 points and keeps the highest, so the test need not know when the overshoot
    // peaks.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Easing::Ease(ET::EaseOutBack, i / 100.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_GT(peak, 1.09f);
    // EaseInBack pulls back below the start before it moves forward.
    EXPECT_LT(Easing::Ease(ET::EaseInBack, 0.3f, 1.0f, 0.0f, 1.0f), 0.0f);
}

TEST(Easing, ColourAndRotationClampTheOvershoot) {
    // At 0.6 this curve is already past 1, at about 1.1, so an unclamped blend would go beyond
    // white, and the rotation below beyond 90 degrees.
    engine::Color c = Easing::Ease(ET::EaseOutBack, 0.6f, 1.0f, engine::Color::black(), engine::Color::white());
    EXPECT_EQ(c, engine::Color::white());
    engine::Quaternion a = engine::Quaternion::identity(), b = engine::Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(Easing::Ease(ET::EaseOutBack, 0.6f, 1.0f, a, b) == b);
    // Vectors do overshoot.
    engine::Vector3 v = Easing::Ease(ET::EaseOutBack, 0.6f, 1.0f, engine::Vector3::zero(), engine::Vector3::one());
    EXPECT_GT(v.x, 1.0f);
    // EaseIn gives 0.25 at half time, and 8 * 0.25 = 2.
    EXPECT_NEAR(Easing::Ease(ET::EaseIn, 0.5f, 1.0f, engine::Vector2{0, 0}, engine::Vector2{4, 8}).y, 2.0f, 1e-5f);
}

TEST(Easing, WaveRisesAndFalls) {
    struct Case { float t; int cycles; Easing::FadeType fade; float v; };
    // With duration 2 and one cycle, the value climbs for 1 and falls for 1, so t = 1.5 is halfway
    // down at 5. Two cycles halve these times: the peaks move to 0.5 and 1.5. At t = 1 the wave is
    // at 10 and either fade halves it to 5. At t = 3, past the duration, the wave repeats and is
    // at its peak again.
    const Case cases[] = {
        {0.0f, 1, Easing::FadeType::None, 0.0f},  {1.0f, 1, Easing::FadeType::None, 10.0f},
        {1.5f, 1, Easing::FadeType::None, 5.0f},  {2.0f, 1, Easing::FadeType::None, 0.0f},
        {0.5f, 2, Easing::FadeType::None, 10.0f}, {1.5f, 2, Easing::FadeType::None, 10.0f},
        {1.0f, 2, Easing::FadeType::None, 0.0f},  {1.0f, 1, Easing::FadeType::Out, 5.0f},
        {1.0f, 1, Easing::FadeType::In, 5.0f},    {3.0f, 1, Easing::FadeType::None, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t << " cycles " << c.cycles);
        EXPECT_NEAR(Easing::Wave(ET::Linear, c.t, 2.0f, 0.0f, 10.0f, c.cycles, c.fade), c.v, 1e-4f);
    }
    EXPECT_NEAR(Easing::Wave(ET::Linear, 1.0f, 2.0f, engine::Vector3::zero(), engine::Vector3::one() * 10.0f).y, 10.0f,
                1e-4f);
    EXPECT_EQ(Easing::Wave(ET::Linear, 1.0f, 2.0f, engine::Color::black(), engine::Color::white()),
              engine::Color::white());
}

TEST(Easing, FadeMultiplier) {
    // InOut climbs to 1 at the middle of the duration and falls again, so 0.5 and 1.5 out of 2
    // both give 0.5. An unknown fade type acts like None.
    EXPECT_FLOAT_EQ(Easing::FadeMultiplier(Easing::FadeType::InOut, 1.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Easing::FadeMultiplier(Easing::FadeType::InOut, 0.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Easing::FadeMultiplier(Easing::FadeType::InOut, 1.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Easing::FadeMultiplier(Easing::FadeType::None, 1.5f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Easing::FadeMultiplier(static_cast<Easing::FadeType>(9), 1.5f, 2.0f), 1.0f);
}

TEST_F(EasingLog, WaveWithoutAPositiveCycleLogsAndGivesStart) {
    struct Case { float duration; int cycles; };
    // NaN has its own row because it compares false with everything, so a plain "<= 0" test would
    // let it through.
    const Case cases[] = {{0.0f, 1}, {-2.0f, 1}, {2.0f, -1}, {std::nanf(""), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " / " << c.cycles);
        EXPECT_EQ(Easing::Wave(ET::Linear, 1.0f, c.duration, 3.0f, 10.0f, c.cycles), 3.0f);
    }
    // One error per refused call, four rows in all.
    EXPECT_EQ(CountLogs(engine::LogType::Error), 4);
    // A time far beyond the cycle length finishes (repeated subtraction would stall).
    float v = Easing::Wave(ET::Linear, 1e12f, 2.0f, 0.0f, 10.0f);
    // Near 1e12 neighbouring floats are 65536 apart, so subtracting 2 leaves the value unchanged.
    // The phase is therefore not meaningful and only the range is checked.
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 10.0f);
}
