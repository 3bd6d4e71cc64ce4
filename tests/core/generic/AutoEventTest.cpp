// The event with persistent and one-shot listeners: who runs on which raise,
// in what order, and raises that re-enter, re-subscribe or destroy the event.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/generic/AutoEvent.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::AutoEvent;

namespace {

class AutoEventTest : public testing_support::EngineFixture {};

// The one-shot listener is subscribed before the others, so its place after them comes from the
// kind of list and not from the order of subscription.
TEST_F(AutoEventTest, OneShotListenersRunOnTheNextRaiseOnlyAfterThePersistentOnes) {
    AutoEvent<int> event;
    std::vector<std::string> calls;
    event._pOnNextEvent().Add([&](int v) { calls.push_back("next" + std::to_string(v)); });
    event._pOnEvent().Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event._pOnEvent().Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.OnEvent(1);
    // The second raise shows that the one-shot list was emptied by the first: there is no "next2"
    // among the calls.
    event.OnEvent(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "next1", "a2", "b2"}));
    EXPECT_TRUE(event._pOnNextEvent().Empty());
}

// Checks argument lists of none, two and four types; the results are built from every argument, so
// a swapped or dropped one changes the text.
TEST_F(AutoEventTest, EveryArityPassesItsArguments) {
    int zero = 0;
    AutoEvent<> e0;
    e0._pOnEvent().Add([&] { ++zero; });
    e0._pOnNextEvent().Add([&] { ++zero; });
    e0.OnEvent();
    EXPECT_EQ(zero, 2);

    std::string seen;
    AutoEvent<int, const std::string&> e2;
    // Building the text in the reverse order of the parameters gives "x3" from (3, "x").
    e2._pOnNextEvent().Add([&](int n, const std::string& s) { seen = s + std::to_string(n); });
    e2.OnEvent(3, "x");
    EXPECT_EQ(seen, "x3");

    AutoEvent<int, float, char, bool> e4;
    e4._pOnEvent().Add([&](int a, float b, char c, bool d) {
        seen = std::to_string(a) + std::to_string(static_cast<int>(b)) + c + (d ? "T" : "F");
    });
    e4.OnEvent(1, 2.0f, 'c', true);
    EXPECT_EQ(seen, "12cT");
}

// Each list gives out its own handles, and a handle is taken back through the list that issued it.
TEST_F(AutoEventTest, RemovedListenersNoLongerRun) {
    AutoEvent<> event;
    int persistent = 0, oneShot = 0;
    const engine::EventHandle p = event._pOnEvent().Add([&] { ++persistent; });
    const engine::EventHandle n = event._pOnNextEvent().Add([&] { ++oneShot; });
    EXPECT_TRUE(event._pOnEvent().Remove(p));
    EXPECT_TRUE(event._pOnNextEvent().Remove(n));
    event.OnEvent();
    EXPECT_EQ(persistent + oneShot, 0);
}

TEST_F(AutoEventTest, AOneShotListenerThatSubscribesAgainRunsOnTheFollowingRaise) {
    AutoEvent<> event;
    int runs = 0;
    // Kept in a named std::function because the lambda subscribes itself through a reference to
    // that variable, which has to outlive both raises.
    std::function<void()> again = [&] {
        ++runs;
        event._pOnNextEvent().Add(again);
    };
    event._pOnNextEvent().Add(again);
    event.OnEvent();
    // The listener's new subscription goes to the following raise. If it joined the running one,
    // the raise would call it again and again without end.
    EXPECT_EQ(runs, 1);  // not again inside the same raise
    event.OnEvent();
    EXPECT_EQ(runs, 2);
    // Each run uses up one subscription and adds one, so the count stays at one instead of
    // growing.
    EXPECT_EQ(event._pOnNextEvent().Count(), 1u);
}

// Raising 1 runs the persistent listener, which raises 11 from inside. The inner raise takes the
// one-shot listener and calls it with 11, and the outer raise then finds none left, so 1 is not
// delivered to it.
TEST_F(AutoEventTest, ARaiseFromAListenerRunsEachOneShotListenerOnce) {
    AutoEvent<int> event;
    std::vector<int> oneShot;
    bool nested = false;
    event._pOnEvent().Add([&](int v) {
        // Without this guard the listener would raise the event from inside itself without end.
        if (nested) return;
        nested = true;
        event.OnEvent(v + 10);  // the one-shot list is still full here: the inner raise takes it
    });
    event._pOnNextEvent().Add([&](int v) { oneShot.push_back(v); });
    event.OnEvent(1);
    EXPECT_EQ(oneShot, (std::vector<int>{11}));
    // The guard is still set, so this raise does not nest, and with the one-shot list empty
    // nothing is added.
    event.OnEvent(2);
    EXPECT_EQ(oneShot, (std::vector<int>{11}));
}

TEST_F(AutoEventTest, AListenerMayDestroyTheEventItRunsFrom) {
    // Under ASan this also shows that nothing of the event is touched afterwards.
    struct Case {
        const char* what;
        bool fromOneShot;
    };
    for (const Case c : {Case{"persistent", false}, Case{"one-shot", true}}) {
        SCOPED_TRACE(c.what);
        auto event = std::make_unique<AutoEvent<>>();
        int later = 0;
        // Resets the owning pointer while the event is still in its own OnEvent, so the raise has
        // to finish without reading its members.
        auto destroy = [&] { event.reset(); };
        if (c.fromOneShot)
            event->_pOnNextEvent().Add(destroy);
        else
            event->_pOnEvent().Add(destroy);
        // Subscribed after the destroying listener in the one-shot case and run after the
        // persistent ones in the other, so in both it would be next in line.
        event->_pOnNextEvent().Add([&] { ++later; });
        event->OnEvent();
        EXPECT_EQ(event, nullptr);
        EXPECT_EQ(later, 0);  // the rest of that raise is dropped
    }
}

// An exception is caught per listener, in both lists, and written to the log; the caller of
// OnEvent does not see it.
TEST_F(AutoEventTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    AutoEvent<> event;
    int ran = 0;
    event._pOnEvent().Add([] { throw std::runtime_error("boom"); });
    event._pOnEvent().Add([&] { ++ran; });
    event._pOnNextEvent().Add([] { throw std::runtime_error("bang"); });
    event._pOnNextEvent().Add([&] { ++ran; });
    event.OnEvent();
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(HasLog(engine::LogType::Exception, "[AutoEvent] Exception: boom"));
    EXPECT_TRUE(HasLog(engine::LogType::Exception, "[AutoEvent] Exception: bang"));
    // One-shot listeners are used up even when one of them throws.
    EXPECT_TRUE(event._pOnNextEvent().Empty());
}

}  // namespace
