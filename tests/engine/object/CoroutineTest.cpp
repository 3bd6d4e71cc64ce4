// Routine waits, ownership and failure isolation.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/loop/Time.h"
#include "engine/object/Script.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Adds nothing to Script: the tests need just an object that can own routines and timed invokes.
class Host : public Script {};

class CoroutineTest : public testing_support::EngineFixture {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

// The routine keeps a reference to the vector across its waits, so the vector must outlive it.
// Entries carry the frame number to show in which frame a stretch of code ran.
Coroutine Steps(std::vector<std::string>& out) {
    out.push_back("start:" + std::to_string(Time::frameCount()));
    co_await WaitForNextFrame();
    out.push_back("next:" + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame();
    out.push_back("eof:" + std::to_string(Time::frameCount()));
    co_await WaitForFixedUpdate();
    out.push_back(std::string("fixed:") + (Time::inFixedTimeStep() ? "in" : "out"));
}

TEST_F(CoroutineTest, StartRunsToFirstWaitThenEachWaitResumesAtItsPoint) {
    std::vector<std::string> out;
    Step();  // frame 1
    host->StartCoroutine(Steps(out));
    EXPECT_EQ(out, (std::vector<std::string>{"start:1"}));
    Step();  // frame 2: next frame, then end of frame in the same frame
    EXPECT_EQ(out, (std::vector<std::string>{"start:1", "next:2", "eof:2"}));
    // A frame need not contain a fixed step, so two frames are run to give the last wait one to
    // resume in.
    Step(2);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[3], "fixed:in");
}

Coroutine Delay(float s, bool realtime, int& done) {
    if (realtime) co_await WaitForSecondsRealtime(s);
    else co_await WaitForSeconds(s);
    ++done;
}

TEST_F(CoroutineTest, ScaledDelayFollowsTimeScaleRealDelayDoesNot) {
    int scaled = 0, real = 0;
    Time::timeScale(0.5f);
    host->StartCoroutine(Delay(0.5f, false, scaled));
    host->StartCoroutine(Delay(0.5f, true, real));
    // At half speed 0.55 real seconds are 0.275 game seconds, short of the 0.5 asked for. The
    // second run brings the total to 1.05 real and 0.525 game seconds, which ends the scaled wait.
    StepSeconds(0.55);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    StepSeconds(0.5);
    EXPECT_EQ(scaled, 1);
}

Coroutine Child(int& stage) {
    co_await WaitForSeconds(0.1f);
    stage = 1;
}
Coroutine Parent(Script* s, int& stage, int& parentSaw) {
    co_await s->StartCoroutine(Child(stage));
    parentSaw = stage;
}

TEST_F(CoroutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    // Three outcomes can be told apart: -1 if the parent did not resume, 0 if it resumed before
    // the child finished, 1 if it waited for the end.
    int stage = 0, saw = -1;
    host->StartCoroutine(Parent(host, stage, saw));
    StepSeconds(0.2);
    EXPECT_EQ(saw, 1);
}

Coroutine Until(bool& flag, int& done) {
    co_await WaitUntil([&flag] { return flag; });
    ++done;
}

TEST_F(CoroutineTest, ConditionWaitPollsEachFrame) {
    bool flag = false;
    int done = 0;
    host->StartCoroutine(Until(flag, done));
    Step(3);
    EXPECT_EQ(done, 0);
    // Set between frames, so the next frame's poll is the first to see it.
    flag = true;
    Step();
    EXPECT_EQ(done, 1);
}

// Has no end of its own, so it stops by outside action. It counts one tick as it starts and one
// for each frame it is resumed in.
Coroutine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await WaitForNextFrame();
    }
}

TEST_F(CoroutineTest, RoutineDiesWithDeactivationAndDestruction) {
    int ticks = 0;
    host->StartCoroutine(Forever(ticks));
    Step(2);
    // One tick from the start plus two from the frames.
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(false);
    Step(2);
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(true);
    // The fourth tick comes from this start. Destruction then ends the routine before a frame
    // runs, so the count stays at 4.
    auto h = host->StartCoroutine(Forever(ticks));
    Object::DestroyImmediate(host->gameObject());
    EXPECT_TRUE(h.IsDone());
    Step(2);
    EXPECT_EQ(ticks, 4);
}

TEST_F(CoroutineTest, StartOnInactiveObjectIsRefusedWithError) {
    host->gameObject()->SetActive(false);
    int ticks = 0;
    auto h = host->StartCoroutine(Forever(ticks));
    EXPECT_FALSE(h);
    // Zero shows that the body did not run even up to its first wait, as it would on an active
    // object.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(HasLogContaining(LogType::Error, "inactive"));
}

// Waits first, so the exception is raised while a frame runs and not inside StartCoroutine.
Coroutine Throws(int& after) {
    co_await WaitForNextFrame();
    throw std::runtime_error("boom");
    ++after;
}

TEST_F(CoroutineTest, ExceptionEndsOnlyItsRoutine) {
    int after = 0, ticks = 0;
    host->StartCoroutine(Throws(after));
    host->StartCoroutine(Forever(ticks));
    Step(2);
    EXPECT_EQ(after, 0);
    // One tick at the start and one in each of two frames: the neighbour lost no turn to the
    // throw.
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(HasLogContaining(LogType::Exception, "boom"));
}

// Takes a pointer because the handle is assigned after StartCoroutine returns, by which time the
// body has already run to its first wait. It may be read only after that wait.
Coroutine StopsItself(Script* s, CoroutineHandle* self, int& ticks) {
    ++ticks;
    co_await WaitForNextFrame();
    s->StopCoroutine(*self);  // stopping from inside takes effect at its next wait
    ++ticks;
    co_await WaitForNextFrame();
    ++ticks;
}

TEST_F(CoroutineTest, StopFromInsideEndsAtTheNextWait) {
    CoroutineHandle h;
    int ticks = 0;
    h = host->StartCoroutine(StopsItself(host, &h, ticks));
    Step(3);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(h.IsDone());
}

TEST_F(CoroutineTest, InvokeRepeatingRunsOnGameTimeAndCancels) {
    int n = 0;
    host->InvokeRepeating("tick", [&n] { ++n; }, 0.1f, 0.1f);
    EXPECT_TRUE(host->IsInvoking("tick"));
    // Calls fall due at 0.1, 0.2 and 0.3 s, so 0.35 s holds three of them.
    StepSeconds(0.35);
    EXPECT_EQ(n, 3);
    host->CancelInvoke("tick");
    StepSeconds(0.3);
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(host->IsInvoking());
}

}  // namespace
