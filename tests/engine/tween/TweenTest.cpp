/*
 * Exercises single tweens and the manager that advances them: timing, loops, kill and complete,
 * callbacks that change tweens during a tick, and reuse of pooled records. Tests build tweens
 * through the fixture's helpers, push time in by hand with Tick or Update, and read the animated
 * variables and handles afterwards. A Tween is a handle to a pooled record, so it can outlive the
 * animation and then reads as inactive. The animated variables and captured locals have to live as
 * long as the tweens that write to them. Misuse and thrown exceptions show up in the fixture's
 * problem list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/tween/TweenTestSupport.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenManager;
using engine::Tweens;

namespace tweentest {
namespace {

// ---- timing ----------------------------------------------------------------

TEST_F(TweenTest, ScaledTweenFollowsGameTimeAndLandsExactlyOnItsEnd) {
    float v = 0.0f;
    int completes = 0;
    Tween t = FloatTo(v, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    // The first argument is game time and the second real time; a tween follows game time unless
    // told otherwise.
    TweenManager::Update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(v, 2.5f);
    TweenManager::Update(0.0f, 5.0f);  // real time alone does not move it
    EXPECT_FLOAT_EQ(v, 2.5f);
    EXPECT_TRUE(t.IsActive());
    TweenManager::Update(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(v, 7.5f);
    TweenManager::Update(0.5f, 0.0f);  // overshoots the duration
    // 1.25 s of game time went into a 1 s tween. The comparison is exact because the end value
    // must be written as given, not interpolated past or near it.
    EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    Tick(1.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, FramesThatAddUpToTheDurationCompleteOnTheLastFrame) {
    // Float frame times do not sum exactly; the tween must not need an extra frame.
    const float dts[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.1f};
    for (float dt : dts) {
        float v = 0.0f;
        bool done = false;
        FloatTo(v, 1.0f, 1.0f).OnComplete([&] { done = true; });
        // Rounded rather than truncated, since 1 / dt in float may fall just under a whole number.
        // This gives 60, 30 and 10 frames.
        const int frames = static_cast<int>(std::lround(1.0f / dt));
        Tick(dt, frames - 1);
        // Guards the other side: whatever slack absorbs the rounding must stay well below one
        // frame, or the tween would end early.
        EXPECT_FALSE(done) << dt;
        Tick(dt);
        EXPECT_TRUE(done) << dt;
        EXPECT_EQ(v, 1.0f);
    }
}

TEST_F(TweenTest, UnscaledTweenFollowsRealTimeOnly) {
    float scaled = 0.0f, unscaled = 0.0f;
    FloatTo(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    // Passing true to SetUpdate moves this tween to real time.
    FloatTo(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // Game time paused (time scale 0): only the unscaled tween moves.
    TweenManager::Update(0.0f, 0.4f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.4f);
    TweenManager::Update(0.3f, 0.0f);
    EXPECT_FLOAT_EQ(scaled, 0.3f);
    EXPECT_FLOAT_EQ(unscaled, 0.4f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCanBeChanged) {
    EXPECT_EQ(TweenManager::DefaultEase(), Ease::OutQuad);
    float a = 0.0f;
    FloatTo(a, 1.0f, 1.0f);
    Tick(0.5f);
    // At half way OutQuad gives 1 - 0.5 * 0.5 = 0.75, while a linear tween would give 0.5.
    EXPECT_FLOAT_EQ(a, 0.75f);

    // Applies to tweens made from here on, so b is created after the change.
    TweenManager::SetDefaultEase(Ease::Linear);
    float b = 0.0f;
    FloatTo(b, 1.0f, 1.0f);
    Tick(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    TweenManager::ResetForTests();
    EXPECT_EQ(TweenManager::DefaultEase(), Ease::OutQuad);
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValueWhenItStarts) {
    float v = 0.0f;
    std::vector<std::string> events;
    FloatTo(v, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { events.push_back("start@" + std::to_string(v)); })
        .OnComplete([&] { events.push_back("complete"); });
    Tick(0.4f);
    EXPECT_TRUE(events.empty());
    v = 5.0f;  // changed while the tween waits: the tween starts from here
    // 0.6 s have passed, 0.1 of them after the delay. The start was read as 5, so v is 5 + (10 -
    // 5) * 0.1 = 5.5. OnStart still sees 5 because it runs before the first write.
    Tick(0.2f);  // 0.1 s into the tween
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "start@" + std::to_string(5.0f));
    EXPECT_FLOAT_EQ(v, 5.5f);
    Tick(0.9f);
    EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(events.back(), "complete");
}

TEST_F(TweenTest, ZeroDurationAndBadNumbersAreSafe) {
    float v = 0.0f;
    int completes = 0;
    FloatTo(v, 3.0f, 0.0f).OnComplete([&] { ++completes; });
    float w = 1.0f;
    FloatTo(w, 2.0f, -1.0f);  // negative duration reads as zero
    float x = 0.0f;
    // A NaN delay must neither finish the tween at once nor remove it; the test asks just that it
    // stays active.
    Tween slow = FloatTo(x, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(std::nanf(""));
    Tick(0.016f);
    EXPECT_EQ(v, 3.0f);
    EXPECT_EQ(w, 2.0f);
    EXPECT_EQ(completes, 1);
    const float before = x;
    // Neither a NaN nor a negative time step may reach a tween's clock, because one NaN added to
    // the elapsed time would stay there.
    TweenManager::Update(std::nanf(""), -1.0f);  // ignored
    EXPECT_EQ(x, before);
    EXPECT_TRUE(slow.IsActive());
}

// ---- loops -----------------------------------------------------------------

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    float r = 0.0f, y = 0.0f;
    int rDone = 0;
    Tween restart = FloatTo(r, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { ++rDone; });
    Tween yoyo = FloatTo(y, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
    // Both are a quarter into their second loop: the restarting one is at 2.5 again, the yoyo at
    // 10 - 2.5 = 7.5.
    Tick(1.25f);
    EXPECT_FLOAT_EQ(r, 2.5f);
    EXPECT_FLOAT_EQ(y, 7.5f);  // on its way back
    EXPECT_EQ(restart.CompletedLoops(), 1);
    Tick(0.75f);
    EXPECT_EQ(r, 10.0f);
    EXPECT_EQ(rDone, 1);
    EXPECT_FALSE(restart.IsActive());
    EXPECT_FLOAT_EQ(y, 0.0f);
    // Total time is 3.5 s, past the three loops. An odd number of yoyo loops ends on the end
    // value, an even number back at the start.
    Tick(1.5f);  // the third loop runs forwards again and ends on the end value
    EXPECT_EQ(y, 10.0f);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(TweenTest, InfiniteLoopRunsUntilCompletedAtTheEndOfItsLoop) {
    float v = 0.0f;
    int completes = 0;
    Tween t = FloatTo(v, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++completes; });
    Tick(0.1f, 100);  // 20 loops
    EXPECT_TRUE(t.IsActive());
    // A loop boundary reads as the start of the next loop. The tolerance covers the rounding of a
    // hundred added steps of 0.1.
    EXPECT_NEAR(v, 0.0f, 1e-3f);
    Tick(0.1f);
    // An endless tween has no last loop, so Complete ends the one in progress: v goes from about
    // 0.2 to 1 and the completion callback runs once.
    t.Complete();
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

// ---- kill, complete, pause, targets -----------------------------------------

TEST_F(TweenTest, KillStopsWhereItIsCompleteJumpsToTheEnd) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::vector<std::string> events;
    Tween ta = FloatTo(a, 10.0f, 1.0f).SetEase(Ease::Linear)
                   .OnComplete([&] { events.push_back("a complete"); })
                   .OnKill([&] { events.push_back("a kill"); });
    Tween tb = FloatTo(b, 10.0f, 1.0f).SetEase(Ease::Linear)
                   .OnComplete([&] { events.push_back("b complete"); })
                   .OnKill([&] { events.push_back("b kill"); });
    Tween tc = FloatTo(c, 10.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { events.push_back("c complete"); });
    Tick(0.5f);
    ta.Kill();
    // Kill(true) completes first and kills second, which fixes the order of b's two entries in the
    // log.
    tb.Kill(true);
    tc.Complete();  // still in its delay: starts and ends at once
    EXPECT_EQ(events, (std::vector<std::string>{"a kill", "b complete", "b kill", "c complete"}));
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(c, 10.0f);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    Tick(1.0f);
    EXPECT_FLOAT_EQ(a, 5.0f);
    // Calls on dead handles do nothing.
    ta.Kill(true);
    // The chain still works on a dead handle, and the callback passed to it is never stored for a
    // later run.
    ta.SetEase(Ease::InQuad).OnComplete([&] { events.push_back("late"); });
    tb.Complete();
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(TweenTest, KillByTargetKillsOnlyThatTargetsTweens) {
    int ownerA = 0, ownerB = 0;
    float a1 = 0, a2 = 0, b1 = 0;
    // The target serves as a key compared by address; the integer behind it is not animated.
    FloatTo(a1, 1.0f, 1.0f).SetTarget(&ownerA);
    Tween second = FloatTo(a2, 1.0f, 1.0f).SetTarget(&ownerA);
    Tween other = FloatTo(b1, 1.0f, 1.0f).SetTarget(&ownerB);
    EXPECT_TRUE(Tweens::IsTweening(&ownerA));
    EXPECT_EQ(second.Target(), &ownerA);
    EXPECT_EQ(Tweens::Kill(&ownerA), 2);
    EXPECT_FALSE(Tweens::IsTweening(&ownerA));
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tweens::Complete(&ownerB), 1);
    EXPECT_EQ(b1, 1.0f);
    // Completing has already removed the tween, so there is nothing left to count.
    EXPECT_EQ(Tweens::Kill(&ownerB), 0);
}

TEST_F(TweenTest, PausedTweenHoldsItsPositionUntilPlayed) {
    float v = 0.0f;
    Tween t = FloatTo(v, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tick(0.25f);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Tick(0.5f);
    EXPECT_FLOAT_EQ(v, 0.25f);
    t.Play();
    Tick(0.25f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    // Elapsed time leaves out the pause: 0.25 before it and 0.25 after.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
}

// ---- re-entrant callbacks ---------------------------------------------------

TEST_F(TweenTest, TweenCreatedInACallbackStartsOnTheNextTick) {
    float first = 0.0f, second = 0.0f;
    Tween made;
    FloatTo(first, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        made = FloatTo(second, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Tick(0.5f);
    EXPECT_EQ(first, 1.0f);
    EXPECT_TRUE(made.IsActive());
    EXPECT_EQ(second, 0.0f);  // not given this tick's time
    Tick(0.25f);
    EXPECT_FLOAT_EQ(second, 0.25f);
}

TEST_F(TweenTest, CallbackMayKillLaterTweensItselfOrEverything) {
    float a = 0, b = 0, c = 0;
    int updatesOfC = 0, kills = 0;
    Tween tc;
    // Captures the handle by reference because tc is assigned further down. Tweens run in creation
    // order, so a kills c before c has had its turn in this tick.
    Tween ta = FloatTo(a, 1.0f, 1.0f).OnUpdate([&] { tc.Kill(); });
    Tween tb = FloatTo(b, 1.0f, 1.0f).OnKill([&] { ++kills; });
    // The lambda holds its own copy of the handle, and both copies refer to the same record. The
    // kill ends the tween while its callback is still on the stack, and its kill callback must run
    // exactly once.
    tb.OnUpdate([tb] { tb.Kill(); });  // kills itself from its own callback
    tc = FloatTo(c, 1.0f, 1.0f).OnUpdate([&] { ++updatesOfC; });
    Tick(0.1f);
    EXPECT_EQ(updatesOfC, 0);
    EXPECT_FALSE(tc.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(ta.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
    // Replaces the earlier callback. Killing everything from inside the loop over the tweens must
    // also end the one being run.
    ta.OnUpdate([] { Tweens::KillAll(); });
    Tick(0.1f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, ManyTweensCreatedInsideCallbacksKeepTheTickSound) {
    // Growth of the pool during a tick must not disturb the tween being run.
    std::vector<float> values(500, 0.0f);
    float driver = 0.0f;
    int spawned = 0;
    FloatTo(driver, 1.0f, 1.0f).OnUpdate([&] {
        // Adds 100 tweens per tick, so the five ticks below make all 500. The last batch gets no
        // time until the 1 s tick, which is longer than its 0.5 s duration.
        for (int i = 0; i < 100 && spawned < 500; ++i, ++spawned)
            FloatTo(values[spawned], 1.0f, 0.5f).SetEase(Ease::Linear);
    });
    Tick(0.1f, 5);
    EXPECT_EQ(spawned, 500);
    Tick(1.0f);
    for (float v : values) EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(driver, 1.0f);
}

TEST_F(TweenTest, CallbackMayReplaceItselfAndCompleteItsOwnTween) {
    float v = 0.0f;
    std::vector<std::string> events;
    Tween t;
    t = FloatTo(v, 1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        events.push_back("first");
        // Overwrites the callback that is running. The running function has to stay alive until it
        // returns, and the new one takes over on the next tick.
        t.OnUpdate([&] { events.push_back("second"); });
    });
    Tick(0.1f);
    Tick(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
    // Completing from its own update must not lead to a second completion when the tick carries on
    // with this tween.
    t.OnUpdate([&] { t.Complete(); }).OnComplete([&] { events.push_back("complete"); });
    Tick(0.1f);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(events.back(), "complete");
    EXPECT_EQ(std::count(events.begin(), events.end(), "complete"), 1);
}

TEST_F(TweenTest, ThrowingCallbackEndsOnlyItsOwnTweenAndIsLogged) {
    float a = 0.0f, b = 0.0f;
    Tween bad = FloatTo(a, 1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    Tween good = FloatTo(b, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tick(0.5f);
    // The exception is caught inside the tick: it ends the tween that threw, and the one after it
    // still gets its full 0.5 s.
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
    EXPECT_FLOAT_EQ(b, 0.5f);
    // An ASSERT, so the test stops before indexing an empty list.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("boom"), std::string::npos);
}

TEST_F(TweenTest, UpdateFromInsideACallbackIsRefused) {
    float v = 0.0f;
    // Were the nested call accepted, it would add a full second and finish the tween; v staying at
    // 0.25 shows that it added no time.
    FloatTo(v, 1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([] { TweenManager::Update(1.0f, 1.0f); });
    Tick(0.25f);
    EXPECT_FLOAT_EQ(v, 0.25f);
    EXPECT_FALSE(problems.empty());
}

// ---- pool --------------------------------------------------------------------

TEST_F(TweenTest, RecordsAreReusedAndOldHandlesToAReusedSlotReadDead) {
    TweenManager::Reserve(4);
    EXPECT_EQ(TweenManager::PoolSize(), 4);
    float v[4] = {};
    // This handle is kept past the end of its tween to test it against a reused record.
    Tween old = FloatTo(v[0], 1.0f, 0.1f);
    for (int i = 1; i < 4; ++i) FloatTo(v[i], 1.0f, 0.1f);
    Tick(0.2f);  // all complete and go back to the pool
    EXPECT_FALSE(old.IsActive());
    Tween fresh;
    for (int i = 0; i < 4; ++i) fresh = FloatTo(v[i], 0.0f, 1.0f);
    // Four new tweens without growth mean that the four old records were taken again, including
    // the one this old handle points to.
    EXPECT_EQ(TweenManager::PoolSize(), 4);
    EXPECT_FALSE(old.IsActive());
    old.Kill();  // must not reach the new tween in its old slot
    EXPECT_EQ(TweenManager::ActiveCount(), 4);
    // A default handle belongs to no record and reads as dead.
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, GenericValueTypesTween) {
    // Shows what a value type has to offer to be tweened: adding, subtracting and scaling by a
    // float, enough to compute start + (end - start) * fraction.
    struct V2 {
        float x, y;
        V2 operator+(const V2& o) const { return {x + o.x, y + o.y}; }
        V2 operator-(const V2& o) const { return {x - o.x, y - o.y}; }
        V2 operator*(float s) const { return {x * s, y * s}; }
    };
    V2 p{0, 0};
    Tweens::ToValue<V2>([&] { return p; }, [&](const V2& q) { p = q; }, V2{2, 4}, 1.0f).SetEase(Ease::Linear);
    Tick(0.5f);
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    double d = 0.0;
    Tweens::FromToValue<double>([&](double x) { d = x; }, 10.0, 20.0, 1.0f).SetEase(Ease::Linear);
    Tick(0.25f);
    // 10 + (20 - 10) * 0.25 = 12.5, checked in double precision, so the value must not pass
    // through a float with a loss.
    EXPECT_DOUBLE_EQ(d, 12.5);
}

}  // namespace
}  // namespace tweentest
