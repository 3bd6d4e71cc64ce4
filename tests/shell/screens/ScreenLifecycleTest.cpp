// A screen's show and exit, its hard and soft completions, cancelling, layers,
// the back key and the static helpers.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "shell/screens/ScreenBaseProjectT.h"
#include "shell/screens/ScreenFlow.h"
#include "shell/startup/JobCounter.h"
#include "tests/shell/screens/ScreenTestSupport.h"

using TrelkEngine::ScreenBase;
using TrelkEngine::ScreenFlow;
using Tween = TrelkEngine::ScreenBase::ScreenTweenType;
using Strings = std::vector<std::string>;
using engine::LogType;

namespace screens_test {
namespace {

// Calls show, exit, layer and back-key methods directly on single screens, with no flow or with a
// local ScreenFlow passed in as the owner. TraceScreen records its own hooks, and some tests push
// their events and callbacks into the same trace, so one list comparison checks the whole order. A
// screen without a tweener completes inside the call; one with a tweener waits until the test ends
// the tween and lets a step pass. Logged errors and warnings are part of the expected results,
// since refused calls report themselves that way.
class ScreenLifecycleTest : public ScreenFixture {};

TEST_F(ScreenLifecycleTest, ShowWithoutTweenersCompletesInsideShowScreen) {
    TraceScreen* a = MakeScreen("A");
    a->_pOnShowComplete().Add([this] { trace.push_back("event"); });
    a->ShowScreen(nullptr, false, [this] { trace.push_back("callback"); });
    // A show runs its callback first, then the event, then the screen's own hook. An exit has the
    // first two the other way round.
    EXPECT_EQ(TakeTrace(), (Strings{"A.Show", "callback", "event", "A.ShowComplete"}));
    EXPECT_TRUE(a->_pIsShowing());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_TRUE(a->_pIsInitialised());
    EXPECT_EQ(a->_pCurrentTweenType(), Tween::Idle);
}

TEST_F(ScreenLifecycleTest, ShowWithTweenerCompletesWhenTheTweenEnds) {
    TraceScreen* a = MakeScreen("A", true);
    int done = 0;
    a->ShowScreen(nullptr, false, [&] { ++done; });
    EXPECT_EQ(a->_pCurrentTweenType(), Tween::TweenIn);
    EXPECT_TRUE(a->_pIsTweening());
    EXPECT_EQ(TweenerOf(a)->beganIn, 1);
    // Steps alone do not end a manual tween, so the show stays open until FinishTween.
    Step(3);
    EXPECT_EQ(done, 0);
    FinishTween(a);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a->_pCurrentTweenType(), Tween::Idle);
    // The list is exact: with no flow waiting on the screen, no SoftShow entry appears between the
    // two.
    EXPECT_EQ(TakeTrace(), (Strings{"A.Show", "A.ShowComplete"}));
}

TEST_F(ScreenLifecycleTest, ShowingAgainRaisesShowAndCompletesAtOnce) {
    TraceScreen* a = MakeScreen("A", true);
    ScreenFlow flow;
    a->ShowScreen(&flow, false);
    FinishTween(a);
    int shows = 0, done = 0;
    // Added after the first show has completed, so it counts only the repeated one.
    a->_pOnShowScreen().Add([&] { ++shows; });
    // A is already up in the same flow, so there is nothing to animate: the show event is raised
    // again and the new callback runs before the call returns.
    a->ShowScreen(&flow, false, [&] { ++done; });
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(TweenerOf(a)->beganIn, 1);  // no second animation
}

// A showing screen belongs to one flow. A show from a second one is refused with an error, leaves
// the first link in place and does not run its callback.
TEST_F(ScreenLifecycleTest, ShowInADifferentFlowIsRefused) {
    TraceScreen* a = MakeScreen("A");
    ScreenFlow one, two;
    a->ShowScreen(&one, false);
    int done = 0;
    a->ShowScreen(&two, false, [&] { ++done; });
    EXPECT_TRUE(HasLog(LogType::Error,
                       "ShowScreen: 'A' already has a different screen flow set, ie already shown in a different flow!"));
    EXPECT_EQ(a->_pScreenFlow(), &one);
    EXPECT_EQ(done, 0);
}

TEST_F(ScreenLifecycleTest, ExitRaisesTheCompleteEventBeforeTheCallbacks) {
    TraceScreen* a = MakeScreen("A");
    ScreenFlow flow;
    a->ShowScreen(&flow, false);
    TakeTrace();
    a->_pOnExitComplete().Add([this] { trace.push_back("event"); });
    a->ExitScreen(false, false, [this] { trace.push_back("callback"); });
    EXPECT_EQ(TakeTrace(), (Strings{"A.Exit", "event", "callback", "A.ExitComplete"}));
    EXPECT_FALSE(a->_pIsShowing());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // The link to the flow ends with the exit; while the screen is up it stays set.
    EXPECT_EQ(a->_pScreenFlow(), nullptr);
}

TEST_F(ScreenLifecycleTest, ExitWaitsForTheOutTweenUnlessForced) {
    TraceScreen* a = MakeScreen("A", true);
    a->ShowScreen(nullptr, false);
    FinishTween(a);
    // Set by hand to prove that a completed exit clears it.
    a->_isManualShow = true;
    int done = 0;
    a->ExitScreen(false, false, [&] { ++done; });
    EXPECT_EQ(a->_pCurrentTweenType(), Tween::TweenOut);
    Step();
    EXPECT_EQ(done, 0);
    FinishTween(a);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(a->_pIsManualShow());

    a->ShowScreen(nullptr, false);
    FinishTween(a);
    // The second argument forces the exit: done goes from 1 to 2 inside the call although A has a
    // tweener, and beganOut stays at 1 from the earlier exit.
    a->ExitScreen(false, true, [&] { ++done; });
    EXPECT_EQ(done, 2);  // forced: no animation
    EXPECT_EQ(TweenerOf(a)->beganOut, 1);
}

TEST_F(ScreenLifecycleTest, CancelDuringTweenInEndsAtOnceAndDropsShowCallbacks) {
    TraceScreen* a = MakeScreen("A", true);
    int shown = 0;
    a->ShowScreen(nullptr, false, [&] { ++shown; });
    // Cancelling skips the exit animation: A is hidden and idle when the call returns, without
    // FinishTween.
    a->CancelShowScreen();
    EXPECT_FALSE(a->_pIsShowing());
    EXPECT_EQ(a->_pCurrentTweenType(), Tween::Idle);
    // A second, completed show would run a callback left over from the cancelled one; the count
    // staying at 0 proves it was discarded.
    a->ShowScreen(nullptr, false);
    FinishTween(a);
    EXPECT_EQ(shown, 0);  // dropped for good
    a->ExitScreen(false, true);
    a->CancelShowScreen();  // not visible: nothing
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

// Unlike a cancel, a normal exit in mid-show keeps the callbacks that have not run. They wait in
// the screen and run when a later show completes, even if that show passes none of its own.
TEST_F(ScreenLifecycleTest, ExitDuringTweenInKeepsShowCallbacksForTheNextShow) {
    TraceScreen* a = MakeScreen("A", true);
    int shown = 0;
    a->ShowScreen(nullptr, false, [&] { ++shown; });
    a->ExitScreen(false);
    // The exit replaced the show tween with an exit tween, so this ends the way out and not the
    // show.
    FinishTween(a);
    EXPECT_FALSE(a->_pIsShowing());
    EXPECT_EQ(shown, 0);
    a->ShowScreen(nullptr, false);
    FinishTween(a);
    EXPECT_EQ(shown, 1);
}

TEST_F(ScreenLifecycleTest, EndTweenInTheWrongStateIsAnError) {
    TraceScreen* a = MakeScreen("A", true);
    a->EndTweenIn();
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenBase] EndTweenIn - Tween state = Idle"));
    a->ShowScreen(nullptr, false);
    a->EndTweenOut();
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenBase] EndTweenOut - Tween state = TweenIn"));
    // The refused call changed nothing: the show tween is still running and can be ended properly
    // below.
    EXPECT_EQ(a->_pCurrentTweenType(), Tween::TweenIn);
    a->EndTweenIn();  // ends the tween by hand: the tweener is forced to its end
    EXPECT_EQ(a->_pCurrentTweenType(), Tween::Idle);
    // Only the accepted call forced the tweener to its end; the two refused ones did not touch it.
    EXPECT_EQ(TweenerOf(a)->forceEnds, 1);
}

TEST_F(ScreenLifecycleTest, CountsTweenersOfTheCurrentDirection) {
    TraceScreen* a = MakeScreen("A", true);
    auto* second = a->gameObject()->AddComponent<ManualTweener>();
    // A second tweener that runs in the show without blocking it and takes no part in the exit.
    second->blockIn = false;
    second->autoOut = false;
    // Out parameters of CountActiveTweeners: tweeners running in and out, then the blocking ones
    // among them.
    std::int32_t in, out, inB, outB;
    // An idle screen has no current direction, so the result is 0 although two tweeners are
    // attached.
    EXPECT_EQ(a->CountActiveTweeners(in, out, inB, outB), 0);
    a->ShowScreen(nullptr, false);
    EXPECT_EQ(a->CountActiveTweeners(in, out, inB, outB), 2);
    // The blocking tweener is counted in both numbers: two run in, and one of those two blocks.
    EXPECT_EQ(in, 2);
    EXPECT_EQ(inB, 1);
    EXPECT_EQ(out + outB, 0);
    TweenerOf(a)->Finish();
    second->Finish();
    Step();
    a->ExitScreen(false);
    EXPECT_EQ(a->CountActiveTweeners(in, out, inB, outB), 1);  // the second is not auto-out
    EXPECT_EQ(outB, 1);
}

// ---- layers ----

TEST_F(ScreenLifecycleTest, LayersFollowTheirScreen) {
    // Layers are shown and hidden through the screen that lists them and take over its flow.
    // Adding to a hidden screen only lists the layer; adding to a showing one shows it at once.
    TraceScreen* a = MakeScreen("A");
    TraceScreen* l1 = MakeScreen("L1", false, 0, true);
    TraceScreen* l2 = MakeScreen("L2", false, 0, true);
    ScreenFlow flow;
    a->AddLayer(l1);  // hidden screen: listed only
    EXPECT_FALSE(l1->_pIsShowing());
    a->ShowScreen(&flow, false);
    a->AddLayer(l2);
    a->AddLayer(l2);  // listed once
    EXPECT_TRUE(l2->_pIsShowing());
    EXPECT_EQ(l2->_pScreenFlow(), &flow);
    // L1 and L2: the repeated AddLayer did not create a third entry.
    EXPECT_EQ(a->_pLayers()->size(), 2u);
    // Removing both hides the layer and takes it off the list, so the size falls from 2 to 1.
    a->RemoveLayer(l2);
    EXPECT_FALSE(l2->_pIsShowing());
    EXPECT_EQ(a->_pLayers()->size(), 1u);
    // L1 is already up and L2 comes back; the null between them keeps neither from showing.
    a->SetLayers({l2, nullptr, l1});
    EXPECT_TRUE(l2->_pIsShowing());
    EXPECT_TRUE(l1->_pIsShowing());
    // Hides the layers and leaves an empty list, not a null one, so _pLayers can still be
    // dereferenced afterwards.
    a->RemoveAllLayers();
    EXPECT_FALSE(l1->_pIsShowing());
    EXPECT_FALSE(l2->_pIsShowing());
    EXPECT_TRUE(a->_pLayers()->empty());
}

TEST_F(ScreenLifecycleTest, ForEachLayerAndFindLayer) {
    TraceScreen* a = MakeScreen("A");
    // The list does not exist before the first AddLayer, and the search has to cope with that.
    EXPECT_EQ(a->FindLayer(false, nullptr), nullptr);  // no list yet
    TraceScreen* l1 = MakeScreen("L1");
    TraceScreen* l2 = MakeScreen("L2");
    a->AddLayer(l1);
    a->AddLayer(l2);
    a->_pLayers()->insert(a->_pLayers()->begin(), engine::Ref<ScreenBase>());  // a null entry first
    Strings seen;
    // With true the screen itself is visited first, then the layers that pass the predicate. The
    // null entry is skipped, so neither lambda has to check for it.
    a->ForEachLayer(true, [&](ScreenBase* s) { seen.push_back(s->_pScreenName()); },
                    [](ScreenBase* s) { return s->_pScreenName() != "L1"; });
    EXPECT_EQ(seen, (Strings{"A", "L2"}));  // the predicate is not applied to the screen itself
    EXPECT_EQ(a->FindLayer(false, nullptr), nullptr);  // the first entry, even null
    EXPECT_EQ(a->FindLayer(true, nullptr), a);
    auto isL = [](ScreenBase* s) { return s->_pScreenName()[0] == 'L'; };
    // In FindLayer the predicate does apply to the screen itself: "A" fails the test for 'L', so
    // L1 is found. The null entry is passed over, since isL would dereference it.
    EXPECT_EQ(a->FindLayer(true, isL), l1);
    EXPECT_EQ(a->FindLayer(false, [](ScreenBase* s) { return s->_pScreenName() == "L2"; }), l2);
    EXPECT_EQ(a->FindLayer(false, [](ScreenBase*) { return false; }), nullptr);
}

TEST_F(ScreenLifecycleTest, ForEachLayerAsyncReturnsACounterOnlyWhileJobsAreOpen) {
    TraceScreen* a = MakeScreen("A");
    a->AddLayer(MakeScreen("L1"));
    a->AddLayer(MakeScreen("L2"));
    int completed = 0;
    // Without an action no job is opened, so the completion runs inside the call and there is no
    // counter to return.
    auto none = a->ForEachLayerAsync(true, nullptr, [&] { ++completed; });
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(completed, 1);

    int visited = 0;
    // Each job signals done before the next visit, so nothing is open when the loop ends. The
    // visits are A, L1 and L2, yet the completion runs only once, after the last.
    auto sync = a->ForEachLayerAsync(true, [&](ScreenBase*, ScreenBase::Callback done) {
        ++visited;
        done();
    }, [&] { ++completed; });
    EXPECT_EQ(sync, nullptr);
    EXPECT_EQ(visited, 3);
    EXPECT_EQ(completed, 2);

    std::vector<ScreenBase::Callback> pending;
    // Keeping the done signals leaves the two layer jobs open (false leaves out A itself), so a
    // counter comes back and the completion waits.
    auto counter = a->ForEachLayerAsync(false, [&](ScreenBase*, ScreenBase::Callback done) { pending.push_back(done); },
                                        [&] { ++completed; });
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(pending.size(), 2u);
    counter.reset();  // the signals keep the count alive
    pending[0]();
    EXPECT_EQ(completed, 2);
    // The second of two signals brings the count to zero and triggers the completion; after the
    // first it was still 2 from the earlier calls.
    pending[1]();
    EXPECT_EQ(completed, 3);
}

// ---- back key ----

TEST_F(ScreenLifecycleTest, BackKeyReachesTheScreenThenItsShowingLayers) {
    TraceScreen* a = MakeScreen("A");
    TraceScreen* hidden = MakeScreen("Hidden", false, 0, true);
    TraceScreen* passes = MakeScreen("Passes", false, 0, true);
    TraceScreen* takes = MakeScreen("Takes", false, 0, true);
    TraceScreen* late = MakeScreen("Late", false, 0, true);
    // Screens that do not handle the press let it travel on to the next one in line.
    a->handleBack = passes->handleBack = false;
    a->ShowScreen(nullptr, false);
    a->AddLayer(hidden);
    a->AddLayer(passes);
    a->AddLayer(takes);
    a->AddLayer(late);
    // Hidden stays on A's layer list but is no longer showing, so the press must pass it by.
    hidden->ExitScreen(false);
    TakeTrace();
    bool handled = false;
    a->NotifyDeviceBackButtonPressed(handled);
    EXPECT_TRUE(handled);
    Strings backs;
    // The trace may hold other entries, so only those ending in ".Back" are kept. The length test
    // comes first because size() - 5 would wrap round for a shorter string.
    for (const auto& t : TakeTrace())
        if (t.size() > 5 && t.compare(t.size() - 5, 5, ".Back") == 0) backs.push_back(t);
    EXPECT_EQ(backs, (Strings{"A.Back", "Passes.Back", "Takes.Back"}));
    EXPECT_EQ(takes->goBacks, 1);
    // Takes set the handled flag, so the layer after it was not asked.
    EXPECT_EQ(late->backPresses, 0);

    // The count of 1 is from the press above: a press that arrives handled does not even reach the
    // screen itself.
    bool already = true;
    a->NotifyDeviceBackButtonPressed(already);
    EXPECT_EQ(a->backPresses, 1);  // a handled press goes nowhere
}

TEST_F(ScreenLifecycleTest, GoBackDoesNothingWhileTweening) {
    TraceScreen* layer = MakeScreen("Layer", true, 0, true);
    ScreenFlow flow;
    flow.ShowScreen(layer);
    bool handled = false;
    layer->NotifyDeviceBackButtonPressed(handled);
    // The press counts as handled although the flow did not move, so it is not passed on while the
    // screen is tweening.
    EXPECT_TRUE(handled);
    EXPECT_EQ(layer->goBacks, 1);
    EXPECT_EQ(flow._pCurrentScreen(), layer);
    EXPECT_FALSE(flow._pIsTransitioningOut());  // still tweening in: nothing moved
    FinishTween(layer);
    // The flag has to be cleared by hand, because a press that is already handled would be
    // ignored.
    handled = false;
    layer->NotifyDeviceBackButtonPressed(handled);  // a layer ends its flow
    EXPECT_TRUE(flow._pIsTransitioningOut());
}

// ---- singletons ----

class SoloScreen : public TrelkEngine::ScreenBaseProjectT<SoloScreen> {};

TEST_F(ScreenLifecycleTest, SingletonIsClearedOnlyByTheScreenItHolds) {
    SoloScreen* first = MakeScreen<SoloScreen>("First");
    SoloScreen* second = MakeScreen<SoloScreen>("Second");
    // Creating the screens does not set the instance; RegisterScreen does.
    EXPECT_EQ(SoloScreen::_pInstance(), nullptr);
    first->RegisterScreen();
    EXPECT_EQ(SoloScreen::_pInstance(), first);
    second->RegisterScreen();
    EXPECT_EQ(SoloScreen::_pInstance(), second);  // the later one takes over
    // First no longer holds the instance, so destroying it must not clear the pointer that now
    // belongs to Second.
    engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(SoloScreen::_pInstance(), second);
    engine::Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(SoloScreen::_pInstance(), nullptr);
}

// ---- helpers ----

TEST_F(ScreenLifecycleTest, FormatCamelCaseForDebug) {
    // After the first character, a capital or a digit gets a space before it, so "level2Done"
    // splits at the 2 and at the D. A space is treated the same way, hence the two blanks in "My
    // screen". A leading two-byte UTF-8 letter is left as it is and not capitalised.
    const std::pair<const char*, const char*> cases[] = {
        {"mainMenu", "Main Menu"},   {"a", "A"},           {"HUDScreen", "H U D Screen"},
        {"level2Done", "Level 2 Done"}, {"my screen", "My  screen"}, {"\xC3\xA9lanVital", "\xC3\xA9lan Vital"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ScreenBase::formatCamelCaseForDebug(in), out) << in;
    EXPECT_EQ(CountLogs(LogType::Warning), 0);
    // Empty input comes back empty and is the only case here that logs a warning.
    EXPECT_EQ(ScreenBase::formatCamelCaseForDebug(""), "");
    EXPECT_EQ(CountLogs(LogType::Warning), 1);
}

TEST_F(ScreenLifecycleTest, ColourFromArrayBlendsAndWrapsToTheFirst) {
    const std::vector<engine::Color> rgb = {engine::Color::red(), engine::Color::green(), engine::Color::blue()};
    struct Case {
        float progress;
        engine::Color expected;
    };
    const Case cases[] = {
        {0.0f, {1, 0, 0, 1}},     {0.5f, {0, 0.5f, 0.5f, 1}}, {0.9f, {0.7f, 0, 0.3f, 1}},
        {1.0f, {1, 1, 1, 1}},     {2.0f, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        const engine::Color got = ScreenBase::getColourFromArray(rgb, c.progress);
        EXPECT_NEAR(got.r, c.expected.r, 1e-4f) << c.progress;
        EXPECT_NEAR(got.g, c.expected.g, 1e-4f) << c.progress;
        EXPECT_NEAR(got.b, c.expected.b, 1e-4f) << c.progress;
    }
    const engine::Color one = ScreenBase::getColourFromArray({engine::Color::red()}, 0.5f);
    // Red has a green part of 0, so a value of 1 shows that the single colour passed in was not
    // simply returned.
    EXPECT_EQ(one.g, 1.0f);
    EXPECT_TRUE(HasLog(LogType::Log, "ScreenBase: Must have at least 2 colours in order to use 'getColourFromArray'!"));
}

TEST_F(ScreenLifecycleTest, LocaliseIsNotSupported) {
    TraceScreen* a = MakeScreen("A");
    // The key itself comes back, so a caller still has some text to show, and the error is logged.
    EXPECT_EQ(a->Localise("KEY_TITLE"), "KEY_TITLE");
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenBase] Localisation not supported!"));
}

// A was not shown in a flow, so it has no last flow to act on. The three calls only log, each with
// the screen's name and its own method name.
TEST_F(ScreenLifecycleTest, NavigationWithoutAFlowIsAnError) {
    TraceScreen* a = MakeScreen("A");
    a->Navigate(MakeScreen("B"));
    a->NavigateBack();
    a->EndFlow();
    EXPECT_TRUE(HasLog(LogType::Error, "A: Navigate: Null _screenFlowForNavigateEndFlow"));
    EXPECT_TRUE(HasLog(LogType::Error, "A: NavigateBack: Null _screenFlowForNavigateEndFlow"));
    EXPECT_TRUE(HasLog(LogType::Error, "A: EndFlow: Null _screenFlowForNavigateEndFlow"));
}

TEST_F(ScreenLifecycleTest, DepthChangeIsAnnouncedOnce) {
    TraceScreen* a = MakeScreen("A");
    int changes = 0;
    // The event is static and shared by the screens, so the handler receives the one whose depth
    // changed.
    ScreenBase::_pOnScreenDepthChanged().Add([&](ScreenBase* s) {
        EXPECT_EQ(s, a);
        ++changes;
    });
    a->_pDepth(5);
    // Setting the same depth again is not a change, so the event is raised only for the first
    // call.
    a->_pDepth(5);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(a->_pDepth(), 5);
}

}  // namespace
}  // namespace screens_test
