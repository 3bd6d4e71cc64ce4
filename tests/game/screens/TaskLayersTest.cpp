// The two task popups: the start popup's fade-hold-fade timeline that ends
// its own flow 5 s after showing, and the complete popup that stays until
// Continue, hands control back at the press and ends its flow 1 s later.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/screens/ScreenLayerTaskComplete.h"
#include "game/screens/ScreenLayerTaskStart.h"
#include "tests/game/screens/GameScreensTestSupport.h"

using game::ScreenLayerTaskComplete;
using game::ScreenLayerTaskStart;

namespace gamescreens_test {
namespace {

// Frames are 0.02 s; timings are checked to within two frames.
constexpr double kSlack = 0.045;

// Gives each test a fresh facade with both popups loaded but not yet shown. A test usually calls
// Configure, then Show, then steps time and reads Alpha or waits for Ended.
class TaskLayersTest : public GameScreensFixture {
protected:
    void SetUp() override {
        // The order matters: the base SetUp registers the templates, MakeFacade builds from one of
        // them, and Load needs the resulting facade.
        GameScreensFixture::SetUp();
        MakeFacade();
        start = Load<ScreenLayerTaskStart>(content::kScreenLayerTaskStartTemplate);
        complete = Load<ScreenLayerTaskComplete>(content::kScreenLayerTaskCompleteTemplate);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use both pointers without checking them.
        ASSERT_NE(start, nullptr);
        ASSERT_NE(complete, nullptr);
    }
    float Alpha(TrelkEngine::ScreenBase* s) { return s->gameObject()->GetComponent<engine::CanvasGroup>()->alpha(); }
    // Shows the popup and waits for it to be showing.
    void Show(TrelkEngine::ScreenBase* s) {
        facade->ShowPopupOverlay(s);
        // SecondsUntil returns -1 past its limit, so any result from 0 up means the popup appeared
        // within 0.2 s. A failure here returns from Show only; the calling test carries on.
        ASSERT_GE(SecondsUntil([s] { return s->_pIsShowing(); }, 0.2), 0.0);
    }
    // Both conditions are needed: a popup counts as ended when it is hidden and has also let go of
    // its flow.
    bool Ended(TrelkEngine::ScreenBase* s) { return !s->_pIsShowing() && s->_pScreenFlow() == nullptr; }

    ScreenLayerTaskStart* start = nullptr;
    ScreenLayerTaskComplete* complete = nullptr;
};

TEST_F(TaskLayersTest, StartPopupConfiguresItsTexts) {
    start->Configure(12, "Find the door", "and open it");
    EXPECT_EQ(start->_txtNumber->text(), "12");
    EXPECT_EQ(start->_txtDescLine1->text(), "Find the door");
    EXPECT_EQ(start->_txtDescLine2->text(), "and open it");
    // The complete popup puts its own prefix before the number, unlike the start popup. A null
    // callback is accepted, and a negative number is printed as it is.
    complete->Configure(-3, nullptr);
    EXPECT_EQ(complete->_txtNumber->text(), "TASK -3");
}

TEST_F(TaskLayersTest, StartPopupFadesInHoldsFadesOutAndEndsItsFlowAfterFiveSeconds) {
    Show(start);
    EXPECT_EQ(PopupFlows(), 1);
    EXPECT_LT(Alpha(start), 0.1f) << "fades in from nothing";
    // The fade-in lasts about one second, so alpha is near 0.5 here. The wide bounds leave room
    // for easing and frame rounding.
    StepSeconds(0.5);
    EXPECT_GT(Alpha(start), 0.3f);
    EXPECT_LT(Alpha(start), 0.7f);
    StepSeconds(0.6);  // 1.1 s: held at full
    EXPECT_FLOAT_EQ(Alpha(start), 1.0f);
    StepSeconds(2.8);  // 3.9 s: still held
    EXPECT_FLOAT_EQ(Alpha(start), 1.0f);
    StepSeconds(0.6);  // 4.5 s: halfway out
    EXPECT_GT(Alpha(start), 0.3f);
    EXPECT_LT(Alpha(start), 0.7f);
    EXPECT_TRUE(start->_pIsShowing());
    const double left = SecondsUntil([this] { return Ended(start); });
    ASSERT_GE(left, 0.0);
    // The steps above add up to 4.5 s, and the measured rest must bring the total to 5. One more
    // frame of slack covers rounding over the separate waits.
    EXPECT_NEAR(4.5 + left, 5.0, kSlack + 0.02);
    EXPECT_EQ(PopupFlows(), 0);
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 0);
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
}

TEST_F(TaskLayersTest, StartPopupShownAgainRunsItsWholeTimelineAgain) {
    Show(start);
    ASSERT_GE(SecondsUntil([this] { return Ended(start); }), 0.0);
    Show(start);
    // The second showing must start again from nothing and not carry on from the state the first
    // one left.
    EXPECT_LT(Alpha(start), 0.1f);
    const double shown = SecondsUntil([this] { return Ended(start); });
    EXPECT_NEAR(shown, 5.0, kSlack);
}

TEST_F(TaskLayersTest, StartPopupEndedEarlyLeavesNoTimelineBehind) {
    Show(start);
    // At 1.5 s the popup is in its hold, with the fade-out and the end of the flow still to come.
    StepSeconds(1.5);
    start->GoBack();  // the back key ends a layer's flow
    ASSERT_GE(SecondsUntil([this] { return Ended(start); }, 0.5), 0.0);
    // This reaches 5.5 s after the showing, past the 5 s mark. A timeline still running would try
    // to end a flow that is already gone.
    StepSeconds(4.0);  // where the old timeline would have ended a flow
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 0);
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
    EXPECT_FALSE(engine::Tweens::IsTweening(start));
}

TEST_F(TaskLayersTest, ContinueHandsBackAtOnceAndEndsTheFlowOneSecondLater) {
    int continued = 0;
    complete->Configure(2, [&] { ++continued; });
    Show(complete);
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(Alpha(complete), 1.0f);
    StepSeconds(3.0);
    EXPECT_TRUE(complete->_pIsShowing()) << "stays until Continue";
    complete->_btnContinue->onClick.Invoke();
    EXPECT_EQ(continued, 1) << "the callback runs at the press";
    // The callback is cleared at the press, so neither the fade nor the end of the flow can run it
    // again.
    EXPECT_EQ(complete->_OnContinue, nullptr);
    const double fade = SecondsUntil([this] { return Ended(complete); });
    EXPECT_NEAR(fade, 1.0, kSlack);
    EXPECT_FLOAT_EQ(Alpha(complete), 0.0f);
    EXPECT_EQ(PopupFlows(), 0);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 0);
}

TEST_F(TaskLayersTest, ContinuePressedAgainDuringTheFadeCountsOnce) {
    int first = 0, second = 0;
    complete->Configure(1, [&] { ++first; });
    Show(complete);
    StepSeconds(1.1);
    complete->OnBtnContinue();
    StepSeconds(0.3);
    // A later task configures the popup while it fades: the press must not take its callback.
    complete->Configure(2, [&] { ++second; });
    complete->OnBtnContinue();
    complete->OnBtnContinue();
    const double fade = SecondsUntil([this] { return Ended(complete); });
    // The 0.3 s already faded count towards the total. A restarted fade would end at about 1.3 s.
    EXPECT_NEAR(0.3 + fade, 1.0, kSlack + 0.02) << "the second press did not restart the fade";
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 0);
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
}

TEST_F(TaskLayersTest, CompletePopupShownAgainFadesBackToFullAndTakesContinueAgain) {
    int continued = 0;
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        // Configured on every pass because the press uses up the callback. The second pass starts
        // after a fade to zero, so it also shows that alpha climbs back to full.
        complete->Configure(showing, [&] { ++continued; });
        Show(complete);
        EXPECT_LT(Alpha(complete), 0.1f);
        StepSeconds(0.5);
        EXPECT_GT(Alpha(complete), 0.3f);
        StepSeconds(0.6);
        EXPECT_FLOAT_EQ(Alpha(complete), 1.0f) << "visible on every showing";
        complete->OnBtnContinue();
        EXPECT_EQ(continued, showing);
        ASSERT_GE(SecondsUntil([this] { return Ended(complete); }, 1.5), 0.0);
    }
}

TEST_F(TaskLayersTest, ContinueDuringTheFadeInFadesOutFromWhereItIs) {
    int continued = 0;
    complete->Configure(1, [&] { ++continued; });
    Show(complete);
    // Stops partway through the fade-in, while that tween is still raising alpha.
    StepSeconds(0.4);
    const float reached = Alpha(complete);
    complete->OnBtnContinue();
    Step();
    EXPECT_LE(Alpha(complete), reached) << "the fade-in no longer pulls it up";
    // One frame of the one-second fade has already gone by in the Step above, hence the 0.02 taken
    // off.
    EXPECT_NEAR(SecondsUntil([this] { return Ended(complete); }), 1.0 - 0.02, kSlack);
    EXPECT_EQ(continued, 1);
}

TEST_F(TaskLayersTest, ContinueOnAHiddenPopupDoesNothing) {
    int continued = 0;
    complete->Configure(1, [&] { ++continued; });
    complete->OnBtnContinue();
    // Sixty frames are 1.2 s, longer than the fade, so a fade started by mistake would have
    // finished by now.
    Step(60);
    EXPECT_EQ(continued, 0);
    // The callback stays in place, ready for when the popup is really shown.
    EXPECT_NE(complete->_OnContinue, nullptr);
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
}

TEST_F(TaskLayersTest, BackKeyOnTheCompletePopupCountsAsContinue) {
    int continued = 0;
    complete->Configure(1, [&] { ++continued; });
    Show(complete);
    StepSeconds(1.1);
    complete->GoBack();
    EXPECT_EQ(continued, 1);
    // The back key takes the same path as the button, with the one-second fade, whereas on the
    // start popup it ends the flow at once.
    EXPECT_NEAR(SecondsUntil([this] { return Ended(complete); }), 1.0, kSlack);
}

TEST_F(TaskLayersTest, CompletePopupEndedFromOutsideStillHandsControlBack) {
    int continued = 0;
    complete->Configure(1, [&] { ++continued; });
    Show(complete);
    // Ends the flow without a press. Whoever waits for the callback must still get it, or control
    // would never be handed back.
    complete->EndFlow();
    ASSERT_GE(SecondsUntil([this] { return Ended(complete); }, 0.5), 0.0);
    EXPECT_EQ(continued, 1);
    // Waits longer than a fade would take, to show that the callback does not run a second time.
    StepSeconds(1.5);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 0);
}

}  // namespace
}  // namespace gamescreens_test
