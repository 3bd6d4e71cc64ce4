/*
 * Checks how a curve turns a time into a value and how its list of keys is kept. Evaluation is
 * tested at the keys, between them by cubic Hermite interpolation, and outside them by the wrap
 * modes. The editing tests rest on one invariant that evaluation shares: keys are sorted by time
 * and no two have the same time. Expected values are small enough to work out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// With no keys the result is 0. A single key gives its value at any time, before or after its own.
TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.3f), 0.0f);
    AnimationCurve one({Keyframe(2.0f, 7.0f)});
    EXPECT_EQ(one.Evaluate(-10.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(10.0f), 7.0f);
}

TEST(AnimationCurve, PassesThroughEveryKey) {
    // The last curve has a middle key whose in and out tangents differ, so the value at the join
    // must not depend on which segment is used.
    const AnimationCurve curves[] = {
        AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 5.0f),
        AnimationCurve::EaseInOut(0.5f, -1.0f, 1.5f, 3.0f),
        AnimationCurve({Keyframe(0.0f, 0.0f, 0.0f, 4.0f), Keyframe(0.3f, 2.0f, -1.0f, 3.0f), Keyframe(1.0f, -2.0f)}),
    };
    for (const AnimationCurve& c : curves)
        for (const Keyframe& k : c.keys()) EXPECT_FLOAT_EQ(c.Evaluate(k.time), k.value) << k.time;
}

// With s = (t - t0) / dt the value is h00 * v0 + h10 * dt * m0 + h01 * v1 + h11 * dt * m1, where
// m0 is the left key's out tangent and m1 the right key's in tangent.
TEST(AnimationCurve, HermiteBetweenKeys) {
    // t is in curve time, not a fraction of the segment.
    struct Case {
        AnimationCurve curve;
        float t;
        float expected;
    };
    // For the two keys at 0 and 2 s, t = 1 gives s = 0.5, h10 = 0.125 and h11 = -0.125. Tangents 1
    // and 1 cancel out to 0, while 1 and 0 leave 0.125 * 2 * 1 = 0.25.
    const Case cases[] = {
        // Straight line: tangents equal to the slope.
        {AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f), 0.5f, 1.0f},
        {AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f), 1.5f, 3.0f},
        // Flat ends: smoothstep, 3s^2 - 2s^3.
        {AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.25f, 0.15625f},
        {AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.5f, 0.5f},
        {AnimationCurve::EaseInOut(1.0f, 10.0f, 3.0f, 20.0f), 2.0f, 15.0f},
        // Steep start: h10 * m0 + h01 = 0.125 * 2 + 0.5.
        {AnimationCurve({Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(1.0f, 1.0f, 0.0f, 0.0f)}), 0.5f, 0.75f},
        // Tangents scale with the segment's length (value per second).
        {AnimationCurve({Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(2.0f, 0.0f, 1.0f, 0.0f)}), 1.0f, 0.0f},
        {AnimationCurve({Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(2.0f, 0.0f, 0.0f, 0.0f)}), 1.0f, 0.25f},
        // An infinite tangent is a step holding the left value.
        {AnimationCurve({Keyframe(0.0f, 1.0f, 0.0f, kInf), Keyframe(1.0f, 5.0f)}), 0.99f, 1.0f},
        {AnimationCurve({Keyframe(0.0f, 1.0f, 0.0f, kInf), Keyframe(1.0f, 5.0f)}), 1.0f, 5.0f},
        {AnimationCurve::Constant(0.0f, 1.0f, 3.0f), 0.4f, 3.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.t;
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    // The span is 1 to 3 s and the value is t - 1, so each result shows directly which time inside
    // the span was read.
    AnimationCurve c = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 2.0f);
    EXPECT_EQ(c.Evaluate(0.0f), 0.0f);  // clamped by default
    EXPECT_EQ(c.Evaluate(5.0f), 2.0f);
    c.postWrapMode(WrapMode::Loop);
    c.preWrapMode(WrapMode::Loop);
    // Loop shifts by whole spans of 2 s: 3.5 reads 1.5, and 0.5 reads 2.5.
    EXPECT_NEAR(c.Evaluate(3.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(0.5f), 1.5f, 1e-5f);  // 1.5 s before the end of the span
    c.postWrapMode(WrapMode::PingPong);
    // 3.5 is 0.5 s past the end and is mirrored to 2.5. 5.5 is 2.5 s past it: 2 s back to the
    // start, then 0.5 s forward to 1.5.
    EXPECT_NEAR(c.Evaluate(3.5f), 1.5f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(5.5f), 0.5f, 1e-5f);
    c.postWrapMode(WrapMode::Clamp);
    EXPECT_EQ(c.Evaluate(100.0f), 2.0f);
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::infinity()), 2.0f);
    // NaN gives 0, which here is also the value of the first key.
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(AnimationCurve, AddMoveAndRemoveKeysKeepThemSorted) {
    AnimationCurve c;
    // AddKey returns the position after sorting, so the second key also gets 0 and pushes the
    // first one to 1.
    EXPECT_EQ(c.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(2.0f, 0.0f), 2);
    EXPECT_EQ(c.AddKey(1.0f, 99.0f), -1);  // time taken
    EXPECT_EQ(c.AddKey(std::nanf(""), 1.0f), -1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c[1].value, 10.0f);
    // The middle key got smooth tangents from its neighbours: (0 - 0) / 2.
    EXPECT_EQ(c[1].inTangent, 0.0f);
    EXPECT_EQ(c[1].outTangent, 0.0f);
    c.AddKey(3.0f, 3.0f);
    EXPECT_EQ(c[3].inTangent, 0.0f);  // an end key is flat
    // The slope between the two neighbours is (3 - 10) / (3 - 1) = -3.5; the key's own value plays
    // no part.
    c.SmoothTangents(2);              // neighbours (1, 10) and (3, 3)
    EXPECT_FLOAT_EQ(c[2].inTangent, -3.5f);
    EXPECT_FLOAT_EQ(c[2].outTangent, -3.5f);

    // The key is taken out and put back by its new time, which moves the other keys down by one.
    EXPECT_EQ(c.MoveKey(0, Keyframe(5.0f, 1.0f)), 3);  // now last
    EXPECT_EQ(c[3].time, 5.0f);
    // Time 1 belongs to key 0, so only the value is taken over and the key stays at 5 s.
    EXPECT_EQ(c.MoveKey(3, Keyframe(1.0f, 4.0f)), 3);  // time taken: keeps its own
    EXPECT_EQ(c[3].value, 4.0f);
    EXPECT_EQ(c.MoveKey(7, Keyframe()), -1);
    c.RemoveKey(0);
    // An index outside the list is ignored, so only the call before it shortens the curve from 4
    // keys to 3.
    c.RemoveKey(42);
    EXPECT_EQ(c.length(), 3);
    for (int i = 1; i < c.length(); ++i) EXPECT_LT(c[i - 1].time, c[i].time);
}

TEST(AnimationCurve, KeysReplacedInAnyOrderAreSortedWithoutDuplicates) {
    AnimationCurve c;
    c.keys({Keyframe(2.0f, 2.0f), Keyframe(0.0f, 0.0f), Keyframe(2.0f, 9.0f), Keyframe(1.0f, 1.0f)});
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c[0].time, 0.0f);
    EXPECT_EQ(c[2].value, 2.0f);  // the first key given for a time wins
}

TEST(AnimationCurve, CopiesAreIndependent) {
    AnimationCurve original = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve copy = original;
    // The new key lies on the copy only, so at 0.5 the original still reads its straight line.
    copy.AddKey(0.5f, 5.0f);
    copy.postWrapMode(WrapMode::Loop);
    EXPECT_EQ(original.length(), 2);
    EXPECT_NEAR(original.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(copy.Evaluate(0.5f), 5.0f, 1e-6f);
    EXPECT_FALSE(original == copy);

    // Replacing one curve's keys by copies of another's keeps the curve its own.
    AnimationCurve target;
    target.keys(original.keys());
    EXPECT_TRUE(target == original);
    // Emptying the source shows that target holds keys of its own.
    original.ClearKeys();
    EXPECT_EQ(target.length(), 2);
}

}  // namespace
