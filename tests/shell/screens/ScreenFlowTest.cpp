// Screen flows and their two-stage transitions: history, both orders, kept
// layers, redirects and cancels, and the late signals of abandoned moves.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/screens/ScreenFlow.h"
#include "shell/screens/ScreenTransition.h"
#include "tests/shell/screens/ScreenTestSupport.h"

using TrelkEngine::ScreenBase;
using TrelkEngine::ScreenFlow;
using TrelkEngine::ScreenTransition;
using Stage = TrelkEngine::ScreenTransition::EStage;
using Order = TrelkEngine::ScreenTransition::EOrder;
using Strings = std::vector<std::string>;
using engine::LogType;

namespace screens_test {
namespace {

// Drives a ScreenFlow through moves between TraceScreens and checks stage, current screen, history
// and callbacks between the steps. ShowScreen starts a move; a screen made with a tweener then
// holds its stage open until FinishTween ends that tween, while a screen without one completes
// inside the call. TakeTrace hands over the recorded show and exit entries and empties the trace,
// so a test calls it just before the move it wants to study. The fixture's flow and its change
// counter are rebuilt for each test, and some tests add local flows of their own.
class ScreenFlowTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        flow = std::make_unique<ScreenFlow>();
        // Reset keeps this subscription, so the counter goes on working after a test resets the
        // flow.
        flow->_pOnScreenChanged().Add([this] { ++changes; });
    }
    void TearDown() override {
        // Mirrors SetUp: the flow was made after the base set-up and goes before the base
        // tear-down.
        flow.reset();
        ScreenFixture::TearDown();
    }
    // Raw pointers let a test compare the whole history, order included, with a braced list of
    // screens.
    std::vector<ScreenBase*> History() const {
        std::vector<ScreenBase*> h;
        for (const auto& r : flow->_pScreenHistory()) h.push_back(r.get());
        return h;
    }
    static bool Contains(const Strings& t, const std::string& s) { return std::find(t.begin(), t.end(), s) != t.end(); }
    // A string that is not in t yields t.size(), beyond the real indexes, so as the left side of
    // EXPECT_LT a missing entry fails the check.
    static std::ptrdiff_t IndexOf(const Strings& t, const std::string& s) {
        return std::find(t.begin(), t.end(), s) - t.begin();
    }

    std::unique_ptr<ScreenFlow> flow;
    // Counts screen-changed events, which come when a move completes and not when it starts.
    int changes = 0;
};

TEST_F(ScreenFlowTest, FirstScreenRunsOnlyStageInAndCompletesWithTheFullShow) {
    TraceScreen* a = MakeScreen("A", true);
    int done = 0;
    // The first flag clears the history and the second adds the current screen to it. With no
    // current screen there is nothing to add, so the history is still empty at the end.
    flow->ShowScreen(a, false, true, [&] { ++done; });
    EXPECT_TRUE(flow->_pIsTransitioningIn());
    // OUT_IN is the order even with no screen to exit; the move simply begins in its second stage.
    EXPECT_EQ(flow->_pTransitionManager()->_pOrder(), Order::OUT_IN);
    EXPECT_EQ(flow->_pCurrentScreen(), a);  // the screen the move stands on
    EXPECT_EQ(changes, 0);
    FinishTween(a);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(flow->_pIsTransitioning());
    EXPECT_EQ(flow->_pCurrentScreen(), a);
    EXPECT_TRUE(History().empty());
}

// None of these screens has a tweener, so each move is complete when its call returns. The history
// runs {a}, empty, {a}, {a}, empty, {a}.
TEST_F(ScreenFlowTest, HistoryGrowsAndGoingBackReturnsAndRemoves) {
    TraceScreen* a = MakeScreen("A");
    TraceScreen* b = MakeScreen("B");
    TraceScreen* c = MakeScreen("C");
    flow->ShowScreen(a);
    flow->ShowScreen(b);
    EXPECT_EQ(History(), (std::vector<ScreenBase*>{a}));
    EXPECT_FALSE(a->_pIsShowing());
    // A is taken out of the history, and B, the screen being left, is not put in; otherwise the
    // list could not be empty below.
    flow->ShowPreviousScreen();
    EXPECT_EQ(flow->_pCurrentScreen(), a);
    EXPECT_TRUE(History().empty());
    EXPECT_FALSE(b->_pIsShowing());

    int done = 0;
    const int before = changes;
    flow->ShowPreviousScreen([&] { ++done; });  // empty history: only the callback
    EXPECT_EQ(done, 1);
    EXPECT_EQ(changes, before);
    EXPECT_EQ(flow->_pCurrentScreen(), a);

    flow->ShowScreen(b);
    flow->ShowScreen(c, false, false);  // not added
    EXPECT_EQ(History(), (std::vector<ScreenBase*>{a}));
    // The clear flag wins over the add flag: C is current here and the add flag is set, yet the
    // history ends empty.
    flow->ShowScreen(a, true, true);  // cleared, and the current screen is not added
    EXPECT_TRUE(History().empty());
    // Leaving for no screen still records the one that was left, so A enters the history while the
    // current screen becomes null.
    flow->ShowNoScreen();
    EXPECT_EQ(flow->_pCurrentScreen(), nullptr);
    EXPECT_EQ(History(), (std::vector<ScreenBase*>{a}));
}

TEST_F(ScreenFlowTest, OutInWaitsForBlockingExitsAndCompletesWithTheFullShow) {
    TraceScreen* a = MakeScreen("A", true);
    auto* slow = a->gameObject()->AddComponent<ManualTweener>();
    // This tweener still runs in A's exit but does not hold back the second stage, which separates
    // the soft exit (blocking tweens done) from the hard one (the whole exit done).
    slow->blockOut = false;
    TraceScreen* b = MakeScreen("B", true);
    flow->ShowScreen(a);
    // Both tweeners take part in A's show, so both must be ended before the Step can complete it.
    TweenerOf(a)->Finish();
    slow->Finish();
    Step();
    // Drops the entries of A's own show, so the trace read at the end covers only the move from A
    // to B.
    TakeTrace();

    int done = 0;
    flow->ShowScreen(b, false, true, [&] { ++done; });
    EXPECT_TRUE(flow->_pIsTransitioningOut());
    // In OUT_IN the current screen changes with the stage: it is A while stage OUT lasts and B
    // once stage IN begins.
    EXPECT_EQ(flow->_pCurrentScreen(), a);
    EXPECT_FALSE(b->_pIsShowing());
    FinishTween(a);  // the blocking exit tween: the second stage starts, the slow tween goes on
    EXPECT_TRUE(b->_pIsShowing());
    EXPECT_TRUE(a->_pIsShowing());
    EXPECT_EQ(a->_pCurrentTweenType(), ScreenBase::ScreenTweenType::TweenOut);
    EXPECT_TRUE(flow->_pIsTransitioningIn());
    EXPECT_EQ(flow->_pCurrentScreen(), b);
    FinishTween(b);
    EXPECT_EQ(done, 1);  // complete although A has not finished its exit
    EXPECT_EQ(flow->_pCurrentScreen(), b);
    // A's exit runs on by itself after the move is complete; ending its last tween is what finally
    // hides A.
    slow->Finish();
    Step();
    EXPECT_FALSE(a->_pIsShowing());
    const Strings t = TakeTrace();
    // A's soft exit released B's show; A's hard exit came only after B completed.
    EXPECT_TRUE(Contains(t, "A.SoftExit"));
    EXPECT_LT(IndexOf(t, "B.Show"), IndexOf(t, "A.ExitComplete"));
    EXPECT_LT(IndexOf(t, "B.ShowComplete"), IndexOf(t, "A.ExitComplete"));
    EXPECT_FALSE(Contains(t, "B.SoftShow"));  // the second-stage screen never blocked
}

TEST_F(ScreenFlowTest, InOutShowsOverTheOldScreenBothWays) {
    TraceScreen* a = MakeScreen("A", true);
    TraceScreen* b = MakeScreen("B", true);
    auto* slowIn = b->gameObject()->AddComponent<ManualTweener>();
    // Without blockIn this tween keeps B in TweenIn but lets A start leaving. Without autoOut it
    // stays out of B's later exit, so a single FinishTween(b) can hide B at the end.
    slowIn->blockIn = false;
    slowIn->autoOut = false;
    // The flag on the arriving screen selects IN_OUT, so it has to be set before ShowScreen.
    b->_isShowPreviousScreenWhileTweeningIn = true;
    flow->ShowScreen(a);
    FinishTween(a);
    TakeTrace();

    int done = 0;
    flow->ShowScreen(b, false, true, [&] { ++done; });
    EXPECT_EQ(flow->_pTransitionManager()->_pOrder(), Order::IN_OUT);
    EXPECT_TRUE(flow->_pIsTransitioningIn());
    // In IN_OUT the arriving screen is current from the start, while A is still up and idle
    // beneath it.
    EXPECT_EQ(flow->_pCurrentScreen(), b);
    EXPECT_TRUE(a->_pIsShowing());
    EXPECT_EQ(a->_pCurrentTweenType(), ScreenBase::ScreenTweenType::Idle);  // not leaving yet
    TweenerOf(b)->Finish();
    Step();  // B's blocking show is done: soft show completion, A starts leaving
    EXPECT_TRUE(flow->_pIsTransitioningOut());
    EXPECT_EQ(a->_pCurrentTweenType(), ScreenBase::ScreenTweenType::TweenOut);
    EXPECT_EQ(b->_pCurrentTweenType(), ScreenBase::ScreenTweenType::TweenIn);
    FinishTween(a);
    EXPECT_EQ(done, 1);  // the second stage waited for A's whole exit
    EXPECT_FALSE(a->_pIsShowing());
    // Ends the last tween of B's show, so B is idle before the way back begins.
    slowIn->Finish();
    Step();
    const Strings t = TakeTrace();
    EXPECT_TRUE(Contains(t, "B.SoftShow"));
    EXPECT_LT(IndexOf(t, "B.Show"), IndexOf(t, "A.Exit"));
    EXPECT_LT(IndexOf(t, "A.ExitComplete"), IndexOf(t, "B.ShowComplete"));

    // Going back from a screen with the flag also shows the previous one over it.
    flow->ShowPreviousScreen();
    // A does not have the flag; on the way back it is read from B, the screen being left.
    EXPECT_EQ(flow->_pTransitionManager()->_pOrder(), Order::IN_OUT);
    EXPECT_TRUE(a->_pIsShowing());
    EXPECT_TRUE(b->_pIsShowing());
    // A's show is now the first stage, so its end is what sends B out.
    FinishTween(a);
    EXPECT_EQ(b->_pCurrentTweenType(), ScreenBase::ScreenTweenType::TweenOut);
    FinishTween(b);
    EXPECT_EQ(flow->_pCurrentScreen(), a);
    EXPECT_FALSE(b->_pIsShowing());
}

// A layer that both screens list must be neither exited nor shown again by the move, whichever
// stage comes first. The lists hold Kept at different positions, so sharing goes by the screen and
// not by its index.
TEST_F(ScreenFlowTest, SharedLayersStayUpInBothOrders) {
    for (bool inOut : {false, true}) {
        SCOPED_TRACE(inOut ? "IN_OUT" : "OUT_IN");
        // A new flow and new screens for each pass keep the OUT_IN round from affecting the IN_OUT
        // round.
        auto f = std::make_unique<ScreenFlow>();
        TraceScreen* a = MakeScreen("A");
        TraceScreen* b = MakeScreen("B");
        TraceScreen* kept = MakeScreen("Kept", false, 0, true);
        TraceScreen* onlyA = MakeScreen("OnlyA", false, 0, true);
        TraceScreen* onlyB = MakeScreen("OnlyB", false, 0, true);
        b->_isShowPreviousScreenWhileTweeningIn = inOut;
        a->SetLayers({kept, onlyA});
        b->SetLayers({onlyB, kept});
        f->ShowScreen(a);
        EXPECT_TRUE(kept->_pIsShowing());
        EXPECT_TRUE(onlyA->_pIsShowing());
        // Removes the Kept.Show entry of A's own show, which would otherwise fail the check below.
        TakeTrace();
        f->ShowScreen(b);
        const Strings t = TakeTrace();
        EXPECT_FALSE(Contains(t, "Kept.Exit"));
        EXPECT_FALSE(Contains(t, "Kept.Show"));
        EXPECT_TRUE(Contains(t, "OnlyA.Exit"));
        EXPECT_TRUE(Contains(t, "OnlyB.Show"));
        EXPECT_TRUE(kept->_pIsShowing());
        EXPECT_FALSE(onlyA->_pIsShowing());
        EXPECT_TRUE(onlyB->_pIsShowing());
        EXPECT_EQ(f->_pCurrentScreen(), b);
        f->ShowNoScreen();
        // With no next screen to share it, the kept layer leaves as well.
        EXPECT_FALSE(kept->_pIsShowing());
    }
}

TEST_F(ScreenFlowTest, AMoveDuringStageOutIsRedirected) {
    TraceScreen* a = MakeScreen("A", true);
    TraceScreen* b = MakeScreen("B");
    TraceScreen* c = MakeScreen("C");
    flow->ShowScreen(a);
    FinishTween(a);
    int first = 0, second = 0;
    flow->ShowScreen(b, false, true, [&] { ++first; });
    // A is still leaving, so this call changes the target of the running move from B to C. Stage
    // OUT goes on waiting for the same exit tween, and B's callback is dropped together with B.
    flow->ShowScreen(c, false, true, [&] { ++second; });
    EXPECT_TRUE(flow->_pIsTransitioningOut());
    FinishTween(a);
    EXPECT_EQ(flow->_pCurrentScreen(), c);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Contains(TakeTrace(), "B.Show"));
    // Both calls asked for the current screen to be added, yet A is in the history only once.
    EXPECT_EQ(History(), (std::vector<ScreenBase*>{a}));
}

// The kept layers are worked out again for the new target. A has {AB, AC}: towards B the shared
// one is AB, towards C it is AC. A's own tween holds stage OUT open through both calls, and the
// layers have no tweeners, so their exits take effect at once.
TEST_F(ScreenFlowTest, RedirectExitsLayersTheNewScreenDoesNotShareAndShowsThoseItNowShares) {
    TraceScreen* a = MakeScreen("A", true);
    TraceScreen* b = MakeScreen("B");
    TraceScreen* c = MakeScreen("C");
    TraceScreen* ab = MakeScreen("AB", false, 0, true);
    TraceScreen* ac = MakeScreen("AC", false, 0, true);
    a->SetLayers({ab, ac});
    b->SetLayers({ab});
    c->SetLayers({ac});
    flow->ShowScreen(a);
    FinishTween(a);
    flow->ShowScreen(b);  // AC leaves in stage OUT, AB is kept
    EXPECT_FALSE(ac->_pIsShowing());
    EXPECT_TRUE(ab->_pIsShowing());
    flow->ShowScreen(c);  // AB is no longer shared: it leaves too; AC, sent out already, comes back
    EXPECT_FALSE(ab->_pIsShowing());
    FinishTween(a);
    EXPECT_EQ(flow->_pCurrentScreen(), c);
    EXPECT_TRUE(ac->_pIsShowing());
    EXPECT_FALSE(ab->_pIsShowing());
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(ScreenFlowTest, AMoveDuringStageInCancelsTheArrivingScreen) {
    TraceScreen* a = MakeScreen("A", true);
    TraceScreen* b = MakeScreen("B");
    int first = 0, second = 0;
    flow->ShowScreen(a, false, true, [&] { ++first; });
    EXPECT_TRUE(flow->_pIsTransitioningIn());
    // Stage IN of OUT_IN can no longer be redirected, so A's show is cancelled and a new move
    // begins. B has no tweener, so that move is complete when the call returns.
    flow->ShowScreen(b, false, true, [&] { ++second; });
    EXPECT_FALSE(a->_pIsShowing());  // cancelled: out at once
    EXPECT_EQ(flow->_pCurrentScreen(), b);
    EXPECT_EQ(second, 1);
    // Gives a late completion of A two steps in which to appear; its callback must still not run.
    Step(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

// An IN_OUT move is replaced in its second stage, while the old screen is still leaving. The exit
// that ends later belongs to the replaced move and must not count towards the new one.
TEST_F(ScreenFlowTest, LateExitOfAnAbandonedInOutMoveCannotEndTheNewMove) {
    TraceScreen* a = MakeScreen("A", true);
    TraceScreen* b = MakeScreen("B");
    TraceScreen* c = MakeScreen("C", true);
    b->_isShowPreviousScreenWhileTweeningIn = true;
    flow->ShowScreen(a);
    FinishTween(a);
    int toB = 0, toC = 0;
    flow->ShowScreen(b, false, true, [&] { ++toB; });
    EXPECT_TRUE(flow->_pIsTransitioningOut());  // B is up at once; A is leaving (second stage)
    // Stage OUT of an IN_OUT move cannot be cancelled, so the error is logged, and the move to C
    // starts all the same. B exits at once, which leaves the flow in stage IN waiting for C's
    // tween.
    flow->ShowScreen(c, false, true, [&] { ++toC; });
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenTransition] Can only cancel transition in IN stage!"));
    EXPECT_TRUE(flow->_pIsTransitioningIn());
    FinishTween(a);  // A's exit ends now, for the abandoned move: dropped
    // Only the signal to the flow is dropped; A itself still completes its exit and hides.
    EXPECT_FALSE(a->_pIsShowing());
    EXPECT_TRUE(flow->_pIsTransitioningIn());
    EXPECT_EQ(toC, 0);
    FinishTween(c);
    EXPECT_EQ(toC, 1);
    EXPECT_EQ(toB, 0);
    EXPECT_EQ(flow->_pCurrentScreen(), c);
}

TEST_F(ScreenFlowTest, LateReleaseAfterAResetIsDropped) {
    TraceScreen* a = MakeScreen("A", true);
    TraceScreen* c = MakeScreen("C", true);
    flow->ShowScreen(a);
    FinishTween(a);
    flow->ShowNoScreen();  // A blocks stage OUT
    // Drops the transition while A is still tweening out, so A's signal will arrive with a
    // different move running.
    flow->Reset();
    flow->ShowScreen(c);
    // Makes the error count below cover only what A's late release causes.
    ClearLogs();
    FinishTween(a);  // A's soft exit releases a stage that no longer exists
    EXPECT_EQ(CountLogs(LogType::Error), 0);
    EXPECT_TRUE(flow->_pIsTransitioningIn());
    FinishTween(c);
    EXPECT_EQ(flow->_pCurrentScreen(), c);
}

TEST_F(ScreenFlowTest, ScreensThatOutliveTheirFlowFinishSafely) {
    TraceScreen* a = MakeScreen("A", true);
    TraceScreen* b = MakeScreen("B", true);
    TraceScreen* c = MakeScreen("C", true);
    c->_isShowPreviousScreenWhileTweeningIn = true;
    {
        // Both flows are destroyed at the closing brace while their first stage is still open:
        // outIn waits for A's exit and inOut for C's show.
        ScreenFlow outIn;
        outIn.ShowScreen(a);
        FinishTween(a);
        outIn.ShowScreen(b);  // A blocks the first stage
        ScreenFlow inOut;
        // Gives inOut a current screen for C to be shown over; D has no tweener, so it is up at
        // once.
        inOut.ShowScreen(MakeScreen("D"));
        inOut.ShowScreen(c);  // C blocks the first stage of an IN_OUT move
    }
    FinishTween(a);  // the releases reach no transition
    FinishTween(c);
    EXPECT_FALSE(a->_pIsShowing());
    EXPECT_EQ(a->_pScreenFlow(), nullptr);
    // A's link is also cleared by its finished exit, but nothing here asks C to exit, so C's null
    // comes from the end of the flow itself.
    EXPECT_EQ(c->_pScreenFlow(), nullptr);  // the flow handle reads null
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(ScreenFlowTest, EndExitsRaisesEndThenRunsTheCallback) {
    TraceScreen* p = MakeScreen("P", true);
    flow->ShowScreen(p);
    FinishTween(p);
    Strings order;
    flow->_pOnEnd().Add([&] { order.push_back("end"); });
    flow->End([&] { order.push_back("callback"); });
    // End waits for P's exit tween; neither the event nor the callback comes before it is done.
    EXPECT_TRUE(order.empty());
    FinishTween(p);
    EXPECT_EQ(order, (Strings{"end", "callback"}));
    EXPECT_EQ(flow->_pCurrentScreen(), nullptr);
    // Ending a flow records the last screen, as ShowNoScreen does, and the history stays until
    // Reset.
    EXPECT_EQ(History(), (std::vector<ScreenBase*>{p}));
    flow->Reset();
    EXPECT_TRUE(History().empty());
    // Reset removes the listeners of the end event but keeps those of the screen-changed event,
    // such as the counter added in SetUp.
    EXPECT_TRUE(flow->_pOnEnd().Empty());
    EXPECT_FALSE(flow->_pOnScreenChanged().Empty());
}

// A screen remembers its last flow after exiting, so it can still call into a flow that others now
// use. Reset marks the hand-over: calls from a screen shown before it are ignored with a warning.
TEST_F(ScreenFlowTest, StaleEndFlowFromAnEarlierLeaseIsRefused) {
    TraceScreen* first = MakeScreen("First");
    TraceScreen* next = MakeScreen("Next");
    flow->ShowScreen(first);
    first->EndFlow();
    flow->Reset();  // handed on
    flow->ShowScreen(next);
    first->EndFlow();  // a second press on the ended screen's button
    first->NavigateBack();
    EXPECT_EQ(flow->_pCurrentScreen(), next);
    EXPECT_TRUE(next->_pIsShowing());
    EXPECT_TRUE(HasLog(LogType::Warning, "First: EndFlow: its flow has been handed on since; ignored"));
    EXPECT_TRUE(HasLog(LogType::Warning, "First: NavigateBack: its flow has been handed on since; ignored"));
    // Next was shown after the Reset, so its own call is accepted and ends the flow.
    next->EndFlow();
    EXPECT_EQ(flow->_pCurrentScreen(), nullptr);
}

TEST_F(ScreenFlowTest, NavigateWrappersActOnTheLastFlow) {
    TraceScreen* a = MakeScreen("A");
    TraceScreen* b = MakeScreen("B");
    flow->ShowScreen(a);
    a->Navigate(b);
    EXPECT_EQ(flow->_pCurrentScreen(), b);
    // No Reset lies between A's show and this call, so unlike a stale call it is carried out: the
    // history {a} is popped and A returns.
    a->NavigateBack();  // A has exited, but its last flow is kept
    EXPECT_EQ(flow->_pCurrentScreen(), a);
}

TEST_F(ScreenFlowTest, ErrorLines) {
    TraceScreen* a = MakeScreen("A", true);
    ScreenTransition t;
    // The first argument is the screen to exit, and it may not be null.
    t.Init(nullptr, a, Order::OUT_IN, nullptr);
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenTransition] Init: Null screenOut"));
    // A passes the screenOut check, so the order is what gets reported. The transition keeps order
    // NULL, and the four calls that follow are refused because of the state this leaves.
    t.Init(a, nullptr, Order::NULL_, nullptr);
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenTransition] Init: Unexpected order: NULL"));
    t.Modify(a);
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenTransition] Can only modify transition in OUT stage!"));
    t.Cancel();
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenTransition] Can only cancel transition in IN stage!"));
    t.BlockSecondStage();  // order NULL: the first stage is NULL, and there is no counter
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenTransition] BlockSecondStage: Unexpected call"));
    t.UnblockSecondStage();
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenTransition] UnblockSecondStage: Unexpected call"));

    flow->ShowScreen(a);  // stage IN of OUT_IN is the second stage
    ScreenTransition* ft = flow->_pTransitionManager();
    // Blocking and unblocking belong to the first stage. With no earlier screen this move is
    // already in its second, so both calls only log.
    ft->BlockSecondStage();
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenTransition] BlockSecondStage: Unexpected stage: IN"));
    ft->UnblockSecondStage();
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenTransition] UnblockSecondStage: Unexpected stage: IN"));
    FinishTween(a);

    // A null screen is an error; leaving for no screen is what ShowNoScreen is for.
    flow->ShowScreen(nullptr);
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenFlow] Null nextScreen"));
    ScreenFlow other;
    TraceScreen* gone = MakeScreen("Gone");
    other.ShowScreen(gone);
    other.ShowScreen(MakeScreen("Other"));
    // The history entry outlives the destroyed object and reads null, which ShowPreviousScreen
    // finds when it goes back.
    engine::Object::DestroyImmediate(gone->gameObject());
    other.ShowPreviousScreen();
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenFlow] Null prevScreen"));
}

TEST_F(ScreenFlowTest, StageNamesAndCurrentScreenOfTheTransition) {
    EXPECT_STREQ(ScreenTransition::StageName(Stage::OUT), "OUT");
    EXPECT_STREQ(ScreenTransition::OrderName(Order::IN_OUT), "IN_OUT");
    TraceScreen* a = MakeScreen("A", true);
    TraceScreen* b = MakeScreen("B", true);
    flow->ShowScreen(a);
    FinishTween(a);
    flow->ShowScreen(b);
    // The pointer stays valid through the move: the same transition object goes from its first to
    // its second stage when A's tween ends.
    const ScreenTransition* t = flow->_pTransitionManager();
    EXPECT_EQ(t->_pFirstStage(), Stage::OUT);
    EXPECT_EQ(t->_pSecondStage(), Stage::IN);
    EXPECT_TRUE(t->_pIsInFirstStage());
    EXPECT_EQ(t->_pCurrentScreen(), a);
    FinishTween(a);
    EXPECT_TRUE(t->_pIsInSecondStage());
    EXPECT_EQ(t->_pCurrentScreen(), b);
}

}  // namespace
}  // namespace screens_test
