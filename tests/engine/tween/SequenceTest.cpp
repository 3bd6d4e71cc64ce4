/*
 * Drives sequences through simulated ticks and checks the animated floats, the order of callbacks
 * and which handles are still alive. A sequence lays tweens, pauses and callbacks on one timeline,
 * and after that its children move with its clock and not on their own. Callbacks write to a log
 * held by the fixture, so order is checked by comparing lists of strings. Timelines are built
 * before the first tick, because a started one takes no more entries. Captured locals must outlive
 * the ticks that use them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/TweenTestSupport.h"

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;
using engine::Tweens;

namespace tweentest {
namespace {

// The log belongs to the fixture, and gtest builds a new fixture for each test, so entries never
// carry over.
class SequenceTest : public TweenTest {
protected:
    std::vector<std::string> log;
    void Note(const std::string& s) { log.push_back(s); }
};

TEST_F(SequenceTest, PopupFadeInHoldFadeOutEndsAfterFiveSeconds) {
    float alpha = 1.0f;
    int completes = 0;
    Sequence seq = Tweens::Sequence();
    // FromTo has only a setter and an explicit start, so the fade begins at 0 although alpha holds
    // 1.
    seq.Append(Tweens::FromTo([&](float a) { alpha = a; }, 0.0f, 1.0f, 1.0f).SetEase(Ease::InOutQuad))
        .AppendInterval(3.0f)
        .Append(FloatTo(alpha, 0.0f, 1.0f).SetEase(Ease::InOutQuad));
    seq.OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(seq.Duration(), 5.0f);
    // A quarter into the fade in, InOutQuad gives 2 * 0.25 * 0.25 = 0.125.
    Tick(0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.125f);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    Tick(1.5f);  // t = 2: holding
    EXPECT_EQ(alpha, 1.0f);
    Tick(2.5f);  // t = 4.5: the fade out read its start (1) when it began
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    EXPECT_EQ(completes, 0);
    Tick(0.5f);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
    // The finished sequence must not leave its child tweens behind as active ones.
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(SequenceTest, LeverPullPausesThenMovesWithQuinticEaseIn) {
    const float off = 0.27f, on = -0.27f;
    float handleY = off;
    bool fired = false;
    Sequence pull = Tweens::Sequence();
    pull.AppendInterval(0.2f).Append(FloatTo(handleY, on, 0.75f).SetEase(Ease::InQuint));
    pull.OnComplete([&] { fired = true; });
    Tick(0.2f);
    EXPECT_EQ(handleY, off);
    // Half of 0.75 s. InQuint at 0.5 is 0.03125, so the handle has moved 0.54 * 0.03125 from 0.27,
    // to about 0.2531.
    Tick(0.375f);  // half of the move
    EXPECT_NEAR(handleY, off + (on - off) * 0.03125f, 1e-6f);
    // Time is now 0.949 of 0.95 s, just short of the end; the next tick crosses it.
    Tick(0.374f);
    EXPECT_FALSE(fired);
    Tick(0.002f);
    EXPECT_TRUE(fired);
    EXPECT_EQ(handleY, on);
}

TEST_F(SequenceTest, JoinInsertAndCallbacksRunAtTheirTimes) {
    float a = 0, b = 0, c = 0;
    Sequence seq = Tweens::Sequence();
    // Join places b at the start of a, not after it. So a covers 0 to 1, b covers 0 to 2, c covers
    // 0.5 to 1, and the appended callback sits at 2, the end of the longest entry.
    seq.Append(FloatTo(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { Note("a done"); }))
        .Join(FloatTo(b, 1.0f, 2.0f).SetEase(Ease::Linear).OnStart([&] { Note("b start"); }))
        .Insert(0.5f, FloatTo(c, 1.0f, 0.5f).SetEase(Ease::Linear).OnStart([&] { Note("c start"); }))
        .InsertCallback(0.0f, [&] { Note("cb 0"); })
        .AppendCallback([&] { Note("cb end"); });
    seq.OnComplete([&] { Note("seq done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.125f);
    EXPECT_EQ(c, 0.0f);
    // Both entries sit at time 0 and run in the order they were added, so b starts before the
    // callback.
    EXPECT_EQ(log, (std::vector<std::string>{"b start", "cb 0"}));
    Tick(0.5f);  // 0.75
    // c began at 0.5 and lasts 0.5 s, so at 0.75 it is half way.
    EXPECT_FLOAT_EQ(c, 0.5f);
    Tick(0.5f);  // 1.25
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"b start", "cb 0", "c start", "a done"}));
    Tick(0.75f);
    EXPECT_EQ(b, 1.0f);
    // The sequence reports completion after a callback placed at its very end.
    EXPECT_EQ(log.back(), "seq done");
    EXPECT_EQ(log[log.size() - 2], "cb end");
}

TEST_F(SequenceTest, OneLongTickPlaysEverythingInOrder) {
    float v = 0;
    Sequence seq = Tweens::Sequence();
    seq.Append(FloatTo(v, 1.0f, 1.0f).OnComplete([&] { Note("1"); }))
        .AppendCallback([&] { Note("cb@" + std::to_string(v)); })
        .Append(FloatTo(v, 5.0f, 1.0f).OnStart([&] { Note("2 from " + std::to_string(v)); }));
    seq.OnComplete([&] { Note("done"); });
    // One tick spans the whole 2 s timeline. The first tween must reach 1 before the callback runs
    // and before the second reads its start; otherwise the log would show another number.
    Tick(10.0f);
    EXPECT_EQ(v, 5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"1", "cb@" + std::to_string(1.0f), "2 from " + std::to_string(1.0f),
                                             "done"}));
}

TEST_F(SequenceTest, RestartLoopsRewindToTheFirstStartAndYoyoRunsBack) {
    float v = 0;
    int cbs = 0;
    Sequence seq = Tweens::Sequence();
    seq.Append(FloatTo(v, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Append(FloatTo(v, 3.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [&] { ++cbs; });
    seq.SetLoops(2);
    Tick(1.5f);
    EXPECT_FLOAT_EQ(v, 2.0f);
    // The second tween started from 1 in the first loop, yet the new loop must begin from 0 again.
    // At 2.25 s that gives 0.25, not a value carried over from 3.
    Tick(0.75f);  // 0.25 into the second loop
    EXPECT_FLOAT_EQ(v, 0.25f);
    EXPECT_EQ(cbs, 1);
    Tick(0.5f);
    EXPECT_EQ(cbs, 2);  // callbacks run once per loop
    Tick(2.0f);
    EXPECT_EQ(v, 3.0f);
    EXPECT_FALSE(seq.IsActive());

    float w = 0;
    Sequence yoyo = Tweens::Sequence();
    yoyo.Append(FloatTo(w, 1.0f, 1.0f).SetEase(Ease::Linear)).Append(FloatTo(w, 3.0f, 1.0f).SetEase(Ease::Linear));
    yoyo.SetLoops(2, LoopType::Yoyo);
    Tick(2.0f);
    EXPECT_EQ(w, 3.0f);
    // 0.5 s into the way back is position 1.5 on the timeline, half way between 1 and 3, so w is
    // 2. One second later the position is 0.5 and w is 0.5.
    Tick(0.5f);
    EXPECT_FLOAT_EQ(w, 2.0f);
    Tick(1.0f);
    EXPECT_FLOAT_EQ(w, 0.5f);
    Tick(0.5f);
    EXPECT_EQ(w, 0.0f);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsChildrenAndStopsItsTimeline) {
    float a = 0, b = 0;
    Tween ta = FloatTo(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnKill([&] { Note("a kill"); });
    Tween tb = FloatTo(b, 1.0f, 1.0f).SetEase(Ease::Linear);
    Sequence seq = Tweens::Sequence();
    seq.Append(ta).Append(tb).AppendCallback([&] { Note("late callback"); });
    seq.OnKill([&] { Note("seq kill"); });
    Tick(0.5f);
    EXPECT_EQ(TweenManager::ActiveCount(), 1);  // children are driven by the sequence
    // The refused call is reported as a problem and leaves the child running, since the sequence
    // owns its lifetime.
    ta.Kill();  // a child is not killed on its own
    EXPECT_TRUE(ta.IsActive());
    EXPECT_EQ(problems.size(), 1u);
    seq.Kill();
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    // The child's kill callback comes before the sequence's own, and the pending timeline callback
    // is dropped.
    EXPECT_EQ(log, (std::vector<std::string>{"a kill", "seq kill"}));
    Tick(5.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.0f);
}

TEST_F(SequenceTest, CompletingTheSequenceRunsTheRestOfItsTimeline) {
    float a = 0, b = 0;
    Sequence seq = Tweens::Sequence();
    seq.Append(FloatTo(a, 1.0f, 1.0f)).AppendCallback([&] { Note("cb"); }).Append(FloatTo(b, 2.0f, 1.0f));
    seq.OnComplete([&] { Note("done"); });
    Tick(0.5f);
    // Complete plays what is left instead of jumping over it: a ends, the callback runs, b starts
    // and ends, and then the sequence completes.
    seq.Complete();
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"cb", "done"}));
}

TEST_F(SequenceTest, CallbackInsideTheTimelineMayKillTheSequence) {
    float a = 0, b = 0;
    Sequence seq = Tweens::Sequence();
    seq.Append(FloatTo(a, 1.0f, 1.0f))
        .AppendCallback([&] { seq.Kill(); })
        .Append(FloatTo(b, 1.0f, 1.0f).OnStart([&] { Note("b started"); }));
    Tick(3.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, MisuseIsReportedAndIgnored) {
    float a = 0, b = 0, c = 0;
    Tween running = FloatTo(a, 1.0f, 1.0f);
    Tick(0.1f);
    Sequence first = Tweens::Sequence();
    first.Append(running);  // already started: stays on its own
    EXPECT_EQ(first.Duration(), 0.0f);
    Tween child = FloatTo(b, 1.0f, 1.0f);
    first.Append(child);
    Sequence second = Tweens::Sequence();
    second.Append(child);  // belongs to `first`
    second.Append(second);
    Tween forever = FloatTo(c, 1.0f, 1.0f).SetLoops(-1);
    second.Append(forever);  // played once inside a sequence
    // Just the endless tween was accepted here, and it counts as one pass of 1 s. The child of the
    // first sequence and the sequence itself add nothing.
    EXPECT_FLOAT_EQ(second.Duration(), 1.0f);
    Tick(0.1f);
    first.Append(FloatTo(c, 1.0f, 1.0f));  // started timelines are locked
    EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
    // One report for each refused or adjusted call: the running tween, the child already owned,
    // the sequence added to itself, the endless loop and the late append.
    EXPECT_EQ(problems.size(), 5u);
    EXPECT_TRUE(running.IsActive());
    Tick(1.0f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(SequenceTest, NestedSequencesAndChildDelays) {
    float a = 0, b = 0;
    Sequence inner = Tweens::Sequence();
    inner.Append(FloatTo(a, 1.0f, 1.0f).SetEase(Ease::Linear));
    Sequence outer = Tweens::Sequence();
    // The child's delay takes up room on the timeline: 0.5 + 1 for b, then 1 for the inner
    // sequence, 2.5 in all. The inner one therefore starts at 1.5.
    outer.Append(FloatTo(b, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f)).Append(inner);
    EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
    Tick(0.75f);
    EXPECT_FLOAT_EQ(b, 0.25f);
    Tick(1.25f);  // 2.0: inner half way
    EXPECT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Tick(0.5f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

// With no entries the duration is zero, and completion still arrives through a tick.
TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstTick) {
    int done = 0;
    Sequence seq = Tweens::Sequence();
    seq.OnComplete([&] { ++done; });
    Tick(0.016f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(seq.IsActive());
}

}  // namespace
}  // namespace tweentest
