/*
 * Checks the easing curves as plain functions from progress to an eased fraction, with no tween or
 * clock involved. One table of curves drives the checks on end points and clamping. Separate tests
 * then pin sample values, the symmetry of the in-out curves, the overshoot of the back and elastic
 * ones, and the curve names. The tests share no changing state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseEvaluate;

namespace {

// Kept by hand: a curve added to the enum gets the end point checks once it is listed here.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,       Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart,      Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint, Ease::InExpo,       Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,    Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutsideProgress) {
    for (Ease e : kAll) {
        SCOPED_TRACE(engine::EaseName(e));
        // Exact equality is intended at both ends, since a tween that finishes has to land on its
        // end value without a rounding remainder.
        EXPECT_EQ(EaseEvaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseEvaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(EaseEvaluate(e, -3.0f), 0.0f);
        EXPECT_EQ(EaseEvaluate(e, 7.0f), 1.0f);
        // NaN fails ordinary range comparisons, so it needs its own expectation: it reads as the
        // start of the curve.
        EXPECT_EQ(EaseEvaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
        // Continuous near the ends: no jump at the pinned end points.
        EXPECT_NEAR(EaseEvaluate(e, 1e-4f), 0.0f, 0.02f);
        EXPECT_NEAR(EaseEvaluate(e, 1.0f - 1e-4f), 1.0f, 0.02f);
    }
}

TEST(Ease, KnownValuesOfTheCurvesTheGameUses) {
    struct Case {
        Ease ease;
        float p;
        float expected;
    };
    // The expected values can be worked out by hand. InQuint at 0.5 is 0.5 to the fifth, 0.03125.
    // InOutQuad is 2 * 0.25 * 0.25 = 0.125 at a quarter and mirrors to 1 - 0.125 = 0.875 at three
    // quarters.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EaseName(c.ease));
        EXPECT_NEAR(EaseEvaluate(c.ease, c.p), c.expected, 1e-5f);
    }
}

TEST(Ease, InOutCurvesAreSymmetricAndMonotoneCurvesNeverStepBack) {
    // The in-out back, elastic and bounce curves are left out because they move backwards on the
    // way, which the second loop forbids.
    const Ease symmetric[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,
                              Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc};
    for (Ease e : symmetric) {
        SCOPED_TRACE(engine::EaseName(e));
        for (float p = 0.05f; p < 1.0f; p += 0.05f) {
            EXPECT_NEAR(EaseEvaluate(e, p) + EaseEvaluate(e, 1.0f - p), 1.0f, 1e-4f);
        }
        // Starting from zero also rejects a first sample below the start value.
        float last = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float v = EaseEvaluate(e, static_cast<float>(i) / 100.0f);
            EXPECT_GE(v, last);
            last = v;
        }
    }
}

TEST(Ease, BackOvershootsItsEndAndElasticSwingsPastIt) {
    float maxOutBack = 0.0f;
    float minInBack = 0.0f;
    // Samples the inside of the curve in hundredths. The true peak may fall between two samples,
    // which the 0.01 tolerance allows for.
    for (int i = 1; i < 100; ++i) {
        const float p = static_cast<float>(i) / 100.0f;
        maxOutBack = std::max(maxOutBack, EaseEvaluate(Ease::OutBack, p));
        minInBack = std::min(minInBack, EaseEvaluate(Ease::InBack, p));
    }
    EXPECT_NEAR(maxOutBack, 1.1f, 0.01f);  // the classic ten percent
    EXPECT_NEAR(minInBack, -0.1f, 0.01f);
    EXPECT_GT(EaseEvaluate(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(Ease, NamesMatchEnumerators) {
    EXPECT_STREQ(engine::EaseName(Ease::InOutQuad), "InOutQuad");
    EXPECT_STREQ(engine::EaseName(Ease::InQuint), "InQuint");
    // A value outside the enum still yields a readable string, so the name can be printed without
    // a check first.
    EXPECT_STREQ(engine::EaseName(static_cast<Ease>(999)), "Unknown");
}

}  // namespace
