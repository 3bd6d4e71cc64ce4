/*
 * Drives ActionQueue through its public calls and compares the order of what it reports and the
 * counts it keeps. Queue events and action bodies write into one list of strings, so a test checks
 * a whole interleaving in a single comparison. A test that wants start and end events has to
 * attach the handlers before its first action starts. Ids come from a counter shared by the queues
 * and reset before each test, which is why expected strings can hold literal ids such as start:0.
 * Where the queue answers with a message and not an event, the captured log is compared.
 */
#include "core/actions/ActionQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/core/io/LogCapture.h"

namespace TrelkEngine {
namespace {

using State = ActionQueue::EActionState;
using Start = ActionQueue::EActionStart;
using Policy = ActionQueue::EActionRemovePolicy;

// Records the queue's events as "start:<id>", "end:<id>", "all".
class ActionQueueTest : public ::testing::Test {
protected:
    // The id counter is static, so without this reset the first id of a test would depend on the
    // tests run before it, and literals such as "end:0" would fail.
    void SetUp() override { ActionQueue::ResetStaticsForTests(); }

    // The handlers capture the fixture, which outlives the queues declared inside a test body.
    void Watch(ActionQueue& q) {
        q._pOnActionStarted().Add([this](std::int32_t id) { events.push_back("start:" + std::to_string(id)); });
        q._pOnActionEnded().Add([this](std::int32_t id) { events.push_back("end:" + std::to_string(id)); });
        q._pOnAllActionsEnded().Add([this] { events.push_back("all"); });
    }
    // The label is captured by value, since the action may run long after this call has returned.
    ActionQueue::DAction Mark(const std::string& what) {
        return [this, what] { events.push_back("run:" + what); };
    }

    // Shared by Watch and Mark, so the place of a "run" entry between "start" and "end" is checked
    // as well.
    std::vector<std::string> events;
    testing::LogCapture log;
};

TEST_F(ActionQueueTest, IdsAreSharedAcrossQueuesAndNeverReused) {
    ActionQueue a("a");
    ActionQueue b("b");
    EXPECT_EQ(a.AddAction([] {}), 0);
    EXPECT_EQ(b.AddAction([] {}), 1);
    EXPECT_EQ(a.AddAction(nullptr), -1);  // refused, no id used up
    EXPECT_EQ(a.AddAction([] {}), 2);
    // Reset empties this queue but leaves the shared counter alone: the next id is 3, not 0.
    a.Reset();
    EXPECT_EQ(a.AddAction([] {}), 3);

    SimpleIntegerIdGenerator gen;
    EXPECT_EQ(gen._pNew(), 0);
    EXPECT_EQ(gen._pNew(), 1);
    // Unlike a queue's Reset, the generator's own Reset does start again from 0.
    gen.Reset();
    EXPECT_EQ(gen._pNew(), 0);
}

TEST_F(ActionQueueTest, NowRunsInsideTheCallAndEmptiesTheQueue) {
    ActionQueue q;
    Watch(q);
    // The whole life of the action passes before AddAction returns, so a handler sees the id
    // earlier than the caller does.
    const int id = q.AddAction(Mark("a"), nullptr, false, "a", {}, Start::NOW);
    EXPECT_EQ(events, (std::vector<std::string>{"start:0", "run:a", "end:0", "all"}));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(q._pTotalCount(), 0);  // ON_ALL_ENDED cleared it
    EXPECT_TRUE(q._pIsAllActionsEnded());
}

TEST_F(ActionQueueTest, StartModesOrderTheQueue) {
    ActionQueue q;
    q.AddAction(Mark("a"));
    q.AddAction(Mark("b"));
    // NEXT puts c ahead of both waiting actions; a and b keep their order behind it.
    q.AddAction(Mark("c"), nullptr, false, std::nullopt, {}, Start::NEXT);
    EXPECT_EQ(q._pTotalCount(), 3);
    EXPECT_TRUE(events.empty());  // nothing starts before DoActions
    q.DoActions();
    EXPECT_EQ(events, (std::vector<std::string>{"run:c", "run:a", "run:b"}));
}

TEST_F(ActionQueueTest, NextFromARunningActionGoesAheadOfTheWaitingOnes) {
    ActionQueue q;
    q.AddAction([&] {
        events.push_back("run:a");
        // NEXT counts from the running action, so this one lands between a and b, and the
        // DoActions call already in progress picks it up.
        q.AddAction(Mark("inserted"), nullptr, false, std::nullopt, {}, Start::NEXT);
    });
    q.AddAction(Mark("b"));
    q.DoActions();
    EXPECT_EQ(events, (std::vector<std::string>{"run:a", "run:inserted", "run:b"}));
}

TEST_F(ActionQueueTest, AsyncActionStaysActiveUntilReported) {
    ActionQueue q;
    Watch(q);
    // The third argument marks the action asynchronous: returning from its body does not end it,
    // OnActionComplete does.
    const int id = q.AddAction(Mark("a"), nullptr, true);
    q.DoActions();
    EXPECT_EQ(q._pActiveCount(), 1);
    EXPECT_FALSE(q._pIsAllActionsEnded());
    EXPECT_EQ(events, (std::vector<std::string>{"start:0", "run:a"}));
    q.OnActionComplete(id);
    EXPECT_EQ(q._pActiveCount(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"start:0", "run:a", "end:0", "all"}));
    // Reported again: it is gone now.
    q.OnActionComplete(id);
    // The default policy emptied the list when everything had ended, so the lookup fails with a
    // warning and no second "end" is sent.
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"[ActionQueue:unnamed queue] Failed to find action 0"}));
}

TEST_F(ActionQueueTest, AsyncActionKeepsItsCapturesUntilItEnds) {
    ActionQueue q;
    auto token = std::make_shared<int>(5);
    std::weak_ptr<int> watch = token;
    const int id = q.AddAction([token] {}, nullptr, true);
    // From here on the lambda's copy is the sole owner, so watch tells whether the queue still
    // holds the action.
    token.reset();
    q.DoActions();
    EXPECT_FALSE(watch.expired());
    q.OnActionComplete(id);
    EXPECT_TRUE(watch.expired());
}

TEST_F(ActionQueueTest, CancellingAWaitingActionEndsItAtOnceWithoutLaterAllEnded) {
    ActionQueue q;
    Watch(q);
    const int a = q.AddAction(Mark("a"));
    // An action that never started still reports its end, but without a "start" before it and
    // without "all", although nothing is left to run.
    q.CancelAction(a);
    EXPECT_EQ(events, (std::vector<std::string>{"end:0"}));
    q.DoActions();  // skips it silently
    EXPECT_EQ(events, (std::vector<std::string>{"end:0"}));
    EXPECT_TRUE(q._pIsEmpty());
    q.CancelAction(999);  // unknown id: silent
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ActionQueueTest, ACancelledAsyncActionMayStillReport) {
    ActionQueue q;
    Watch(q);
    // Keeps the cancelled action in the list, so the late report finds it. Under the default
    // policy "all" would have emptied the list and the report would log a warning.
    q.SetActionRemovePolicy(Policy::UNMANAGED);
    const int a = q.AddAction(Mark("a"), nullptr, true);
    q.DoActions();
    q.CancelAction(a);
    // Cancelling gives up the active place at once, without waiting for the late report.
    EXPECT_EQ(q._pActiveCount(), 0);
    q.OnActionComplete(a);  // late report: ignored silently
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"start:0", "run:a", "end:0", "all"}));
}

TEST_F(ActionQueueTest, ACompletedActionIsNeverEndedTwice) {
    ActionQueue q;
    Watch(q);
    q.SetActionRemovePolicy(Policy::UNMANAGED);
    const int a = q.AddAction(Mark("a"), nullptr, false, std::nullopt, "g");
    q.DoActions();
    // Drops the events of the normal run, so whatever appears afterwards could only come from a
    // second end.
    events.clear();
    q.CancelAction(a);
    q.CancelActions("g");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(q._pActiveCount(), 0);
    // Completing a synchronous action that is not active is an error, not a second end.
    q.OnActionComplete(a);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"[ActionQueue:unnamed queue] Unexpected action state: COMPLETE"}));
    EXPECT_TRUE(events.empty());
}

TEST_F(ActionQueueTest, ActionCancellingItselfEndsOnce) {
    ActionQueue q;
    Watch(q);
    int self = -1;
    // self is captured by reference because the id is known only after AddAction returns. This
    // relies on the later start: with Start::NOW the body would still read -1.
    self = q.AddAction([&] { q.CancelAction(self); });
    q.DoActions();
    // The cancel inside the body ends the action, and the return from the body must not end it
    // again.
    EXPECT_EQ(events, (std::vector<std::string>{"start:0", "end:0", "all"}));
    EXPECT_EQ(q._pActiveCount(), 0);
}

TEST_F(ActionQueueTest, ResetInsideItsOwnActionKeepsTheCountAtZero) {
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "sync");
        ActionQueue q;
        events.clear();
        Watch(q);
        // The id counter runs on between passes: the first uses 0 and 1, so the second starts at
        // 2. That is why the expected string is built from id.
        const int id = q.AddAction([&] { q.Reset(); }, nullptr, async);
        q.DoActions();
        // Reset has already set the count to zero when the body returns; counting the action down
        // once more would give -1.
        EXPECT_EQ(q._pActiveCount(), 0);
        EXPECT_EQ(q._pTotalCount(), 0);
        if (async) q.OnActionComplete(id);  // no longer queued: a warning, no count change
        EXPECT_EQ(q._pActiveCount(), 0);
        // Reset drops actions silently: neither "end" nor "all" follows the start.
        EXPECT_EQ(events, (std::vector<std::string>{"start:" + std::to_string(id)}));

        // The queue works normally afterwards.
        events.clear();
        q.AddAction(Mark("after"), nullptr, false, std::nullopt, {}, Start::NOW);
        EXPECT_EQ(q._pActiveCount(), 0);
        EXPECT_EQ(events.back(), "all");
    }
}

TEST_F(ActionQueueTest, ResetInsideAStartedHandlerDropsTheRest) {
    ActionQueue q;
    // The reset comes after a has been taken up but before its body runs, so a still runs while b
    // is gone.
    q._pOnActionStarted().Add([&](std::int32_t) { q.Reset(); });
    q.AddAction(Mark("a"));
    q.AddAction(Mark("b"));
    q.DoActions();
    EXPECT_EQ(events, (std::vector<std::string>{"run:a"}));
    EXPECT_EQ(q._pActiveCount(), 0);
    EXPECT_EQ(q._pTotalCount(), 0);
}

TEST_F(ActionQueueTest, ActionsQueuedFromTheAllEndedHandlerSurvive) {
    ActionQueue q;
    bool queued = false;
    q._pOnAllActionsEnded().Add([&] {
        // The follow-up's own end raises this event again; without the flag each one would queue
        // another and DoActions would not finish.
        if (queued) return;
        queued = true;
        q.AddAction(Mark("follow-up"));
    });
    q.AddAction(Mark("a"), nullptr, false, std::nullopt, {}, Start::NOW);
    // The two are the ended a and the waiting follow-up: the list is not emptied while the handler
    // has left something to run.
    EXPECT_EQ(q._pTotalCount(), 2);
    EXPECT_TRUE(q._pIsNextAction());
    q.DoActions();
    EXPECT_EQ(events, (std::vector<std::string>{"run:a", "run:follow-up"}));
    EXPECT_EQ(q._pTotalCount(), 0);
}

TEST_F(ActionQueueTest, GroupsCancelInOrderAndReportEnded) {
    ActionQueue q;
    Watch(q);
    const int a = q.AddAction(Mark("a"), nullptr, true, std::nullopt, "net");
    const int b = q.AddAction(Mark("b"), nullptr, false, std::nullopt, "net");
    q.AddAction(Mark("c"), nullptr, false, std::nullopt, 7);
    // A group that no action has used counts as ended.
    EXPECT_TRUE(q.IsAllActionsEnded("never used"));
    EXPECT_FALSE(q.IsAllActionsEnded("net"));
    // Leaves a active and b waiting, so the cancel below meets both states: a ends after its
    // start, b ends without one. There is no "all", since c still waits.
    q.DoActions(1);  // starts a only
    q.CancelActions("net");
    EXPECT_EQ(events, (std::vector<std::string>{"start:" + std::to_string(a), "run:a", "end:" + std::to_string(a),
                                                "end:" + std::to_string(b)}));
    EXPECT_TRUE(q.IsAllActionsEnded("net"));
    EXPECT_FALSE(q.IsAllActionsEnded(7));
    // A null group may be asked about, while CancelActions refuses it with an exception.
    EXPECT_FALSE(q.IsAllActionsEnded(nullptr));
    q.DoActions();
    EXPECT_TRUE(q.IsAllActionsEnded(7));
    EXPECT_THROW(q.CancelActions(nullptr), std::invalid_argument);
    // Object identity works as a group key too.
    const int key = 0;
    q.AddAction(Mark("d"), nullptr, true, std::nullopt, &key);
    EXPECT_FALSE(q.IsAllActionsEnded(&key));
}

TEST_F(ActionQueueTest, DoActionsAdmissionRules) {
    ActionQueue q;
    const int first = q.AddAction(Mark("a"), nullptr, true);
    q.AddAction(Mark("b"), nullptr, true);
    q.AddAction(Mark("c"), nullptr, true);
    // The number is a ceiling on active actions, not how many to start.
    q.DoActions(1);
    EXPECT_EQ(q._pActiveCount(), 1);
    q.DoActions(2);  // one active: one more
    EXPECT_EQ(q._pActiveCount(), 2);
    q.DoActions(2);
    EXPECT_EQ(q._pActiveCount(), 2);
    // Frees one of the two places, which the next call gives to c.
    q.OnActionComplete(first);
    q.DoActions(2);
    EXPECT_EQ(q._pActiveCount(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"run:a", "run:b", "run:c"}));

    // A time budget: the fake clock moves one second per ask.
    ActionQueue timed;
    double now = 100.0;
    int ran = 0;
    for (int i = 0; i < 5; ++i) timed.AddAction([&] { ++ran; });
    // The first ask, at 100, fixes the start. Each later ask comes before an action, so a third
    // action would need 3 seconds of a 2.5 second budget.
    timed.DoActions(2.5f, [&] {
        const double t = now;
        now += 1.0;
        return t;
    });
    // Asks at 101 and 102 pass (1 and 2 seconds after the start), 103 does not.
    EXPECT_EQ(ran, 2);

    ActionQueue gated;
    int allowed = 0;
    gated.AddAction(Mark("x"));
    gated.AddAction(Mark("y"));
    // Asked before each action: 0 < 1 lets x run, 1 < 1 stops before y, which stays next in line.
    gated.DoActions([&] { return allowed++ < 1; });
    EXPECT_EQ(events.back(), "run:x");
    EXPECT_TRUE(gated._pIsNextAction());
}

TEST_F(ActionQueueTest, OnOneEndedRemovesEndedActionsAndKeepsTheCursor) {
    ActionQueue q("one");
    q.SetActionRemovePolicy(Policy::ON_ONE_ENDED);
    const int a = q.AddAction(Mark("a"), nullptr, true);
    q.AddAction(Mark("b"));
    q.AddAction(Mark("c"));
    q.DoActions(1);  // a active
    EXPECT_EQ(q._pTotalCount(), 3);
    q.OnActionComplete(a);  // removed from before the cursor
    EXPECT_EQ(q._pTotalCount(), 2);
    // Removing a moved b and c one place forward. If the cursor had not moved with them, this call
    // would skip b.
    q.DoActions();
    EXPECT_EQ(events, (std::vector<std::string>{"run:a", "run:b", "run:c"}));
    EXPECT_EQ(q._pTotalCount(), 0);
    // A cancelled waiting action leaves the list at once.
    const int d = q.AddAction(Mark("d"));
    q.AddAction(Mark("e"));
    // d sits right at the cursor, so e slides into its place and the cursor must stay where it is.
    q.CancelAction(d);
    EXPECT_EQ(q._pTotalCount(), 1);
    q.DoActions();
    EXPECT_EQ(events.back(), "run:e");
}

TEST_F(ActionQueueTest, UnmanagedKeepsEverything) {
    ActionQueue q;
    q.SetActionRemovePolicy(Policy::UNMANAGED);
    q.AddAction([] {});
    q.AddAction([] {});
    q.DoActions();
    EXPECT_EQ(q._pTotalCount(), 2);
    // Empty means that nothing is left to start, not that the list has no entries: both ended
    // actions are still counted above.
    EXPECT_TRUE(q._pIsEmpty());
    EXPECT_TRUE(q._pIsAllActionsEnded());
}

TEST_F(ActionQueueTest, AThrowingActionStaysActive) {
    ActionQueue q;
    // The exception passes through DoActions before the action is ended, so its active place stays
    // taken.
    q.AddAction([] { throw std::runtime_error("boom"); });
    EXPECT_THROW(q.DoActions(), std::runtime_error);
    EXPECT_EQ(q._pActiveCount(), 1);
    EXPECT_EQ(q._pLogTag(), "[ActionQueue:unnamed queue] ");
}

}  // namespace
}  // namespace TrelkEngine
