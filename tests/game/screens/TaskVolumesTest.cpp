// The task volumes: the first collider in fires them, once. The start volume
// waits for its popup and the facade; the complete volume freezes the player
// and hides the controls until Continue, and hands control straight back
// when its popup cannot be shown.
#include <gtest/gtest.h>

#include "content/screens/TestScreens.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/controls/UIKestrixControl.h"
#include "game/screens/ScreenHUD.h"
#include "game/screens/ScreenLayerTaskComplete.h"
#include "game/screens/ScreenLayerTaskStart.h"
#include "game/screens/TaskCompleteTrigger.h"
#include "game/screens/TaskStartTrigger.h"
#include "tests/game/screens/GameScreensTestSupport.h"

using engine::Vector3;
using game::ScreenHUD;
using game::ScreenLayerTaskComplete;
using game::ScreenLayerTaskStart;
using game::TaskCompleteTrigger;
using game::TaskStartTrigger;

namespace gamescreens_test {
namespace {

// Far from the test level's pieces, so nothing there touches the volumes.
const Vector3 kAway{0.0f, 200.0f, 0.0f};
const Vector3 kBox{2.0f, 2.0f, 2.0f};

// Shared helpers for both kinds of volume. The volumes of a test sit at the same spot and may
// overlap, which does no harm because most tests enter them by a direct call and not by contact.
class TaskVolumesTest : public GameScreensFixture {
protected:
    // Anything that can enter a volume: a loose crate, not part of the player.
    engine::Collider* Crate() { return engine::GameObject::Create("Crate")->AddComponent<engine::BoxCollider>(); }
    // Calls the trigger handler directly, with no physics step. Whatever the volume does on entry
    // has therefore happened when this returns, and tests can check it before any frame runs.
    static void Enter(engine::Script* volume, engine::Collider* c) { volume->OnTriggerEnter(c); }

    // The number and the two lines are what the popup must later show in _txtNumber, _txtDescLine1
    // and _txtDescLine2.
    TaskStartTrigger* StartVolume(int number, const char* l1, const char* l2) {
        return content::MakeTaskStartVolume(nullptr, kAway, kBox, number, l1, l2)->GetComponent<TaskStartTrigger>();
    }
    TaskCompleteTrigger* CompleteVolume(int number) {
        return content::MakeTaskCompleteVolume(nullptr, kAway, kBox, number)->GetComponent<TaskCompleteTrigger>();
    }
};

// The entry comes first, then the facade, then the popup, with frames between them. The request
// has to survive each gap without being lost and without logging an error.
TEST_F(TaskVolumesTest, StartVolumeEnteredBeforeTheScreensExistShowsAsSoonAsTheyDo) {
    TaskStartTrigger* volume = StartVolume(3, "Reach the door", "on the far side");
    Enter(volume, Crate());
    EXPECT_TRUE(volume->_pIsTriggered());
    Step(20);
    MakeFacade();
    Step(20);  // a facade without the popup still waits
    auto* layer = Load<ScreenLayerTaskStart>(content::kScreenLayerTaskStartTemplate);
    // Loading the popup does not show it by itself; the waiting volume needs a frame to notice it,
    // hence the two steps that follow.
    EXPECT_FALSE(layer->_pIsShowing());
    Step(2);
    EXPECT_TRUE(layer->_pIsShowing());
    EXPECT_EQ(layer->_txtNumber->text(), "3");
    EXPECT_EQ(layer->_txtDescLine1->text(), "Reach the door");
    EXPECT_EQ(layer->_txtDescLine2->text(), "on the far side");
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
}

// Covers two rules with one popup: a second volume queues behind the task on screen, and a volume
// that has fired ignores later entries, even while another one is waiting.
TEST_F(TaskVolumesTest, StartVolumeFiresOnceAndAnotherWaitsForThePopupToBeFree) {
    MakeFacade();
    auto* layer = Load<ScreenLayerTaskStart>(content::kScreenLayerTaskStartTemplate);
    TaskStartTrigger* first = StartVolume(1, "one", "");
    TaskStartTrigger* second = StartVolume(2, "two", "");
    Enter(first, Crate());
    Step();
    ASSERT_TRUE(layer->_pIsShowing());
    StepSeconds(1.0);
    // One second into the first popup's five, so the second request is sure to meet a busy popup.
    Enter(second, Crate());
    Enter(first, Crate());  // a later entry does nothing
    Step();
    EXPECT_EQ(layer->_txtNumber->text(), "1") << "the popup on screen keeps its task";
    // Still one flow: the second volume waits for the popup instead of opening another flow for
    // it.
    EXPECT_EQ(PopupFlows(), 1);
    // The first popup ends 5 s after it showed; the second shows then and runs its own 5 s.
    const double wait = SecondsUntil([&] { return layer->_txtNumber->text() == "2"; });
    // Time since the first popup showed: 1.0 s from StepSeconds, 0.02 s for the single Step after
    // the entries, then the measured wait. A total of 5.0 means a wait of about 3.98 s; the 0.07
    // leaves room for a few frames.
    EXPECT_NEAR(1.0 + 0.02 + wait, 5.0, 0.07);
    Step();
    EXPECT_TRUE(layer->_pIsShowing());
    EXPECT_EQ(layer->_txtDescLine1->text(), "two");
    // Measured from the second popup's own start, so a full 5 s here shows that it did not inherit
    // the time left from the first.
    EXPECT_NEAR(SecondsUntil([&] { return !layer->_pIsShowing(); }), 5.0, 0.07);
    StepSeconds(6.0);
    EXPECT_FALSE(layer->_pIsShowing()) << "the first volume did not show again";
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
}

// The one test here that does not call OnTriggerEnter itself: a ball with a collider and a
// rigidbody has to reach the volume for the popup to show.
TEST_F(TaskVolumesTest, AFallingBodyFiresAStartVolumeThroughThePhysics) {
    MakeFacade();
    auto* layer = Load<ScreenLayerTaskStart>(content::kScreenLayerTaskStartTemplate);
    TaskStartTrigger* volume = StartVolume(9, "thrown", "objects count");
    ASSERT_NE(volume->_pCollider(), nullptr);
    // The collider must be a trigger, or the ball would land on the volume and not enter it.
    EXPECT_TRUE(volume->_pCollider()->isTrigger());
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    // Starts 3 units above the volume's centre, so the ball has to fall to get in.
    ball->transform()->position(kAway + Vector3{0.0f, 3.0f, 0.0f});
    ball->AddComponent<engine::SphereCollider>()->radius(0.2f);
    ball->AddComponent<engine::Rigidbody>();
    // Gives the fall 2 seconds; a result of zero or more counts as the popup having shown in that
    // time.
    EXPECT_GE(SecondsUntil([&] { return layer->_pIsShowing(); }, 2.0), 0.0);
    EXPECT_EQ(layer->_txtNumber->text(), "9");
}

// Adds what a complete volume acts on: a level with a player to lock, and a HUD on screen whose
// controls can be hidden.
class TaskCompleteVolumeTest : public TaskVolumesTest {
protected:
    void SetUp() override {
        TaskVolumesTest::SetUp();
        LoadLevel();
        MakeFacade();
        hud = Load<ScreenHUD>(content::kScreenHUDTemplate);
        layer = Load<ScreenLayerTaskComplete>(content::kScreenLayerTaskCompleteTemplate);
        facade->ShowScreen(hud);
        Step();
        // Both checks are preconditions. If the controls were already hidden, a later check that
        // the volume hides them would pass without proving anything. A failed ASSERT in SetUp also
        // keeps the test body from running.
        ASSERT_TRUE(hud->_pIsShowing());
        ASSERT_TRUE(Controls()->activeInHierarchy());
    }
    engine::GameObject* Controls() { return hud->_controlsContainer.get(); }
    // Reads the lock from the player's torso itself, so the tests see the effect on the player and
    // not what the volume believes.
    bool Locked() { return torso->_isLocked; }

    ScreenHUD* hud = nullptr;
    ScreenLayerTaskComplete* layer = nullptr;
};

TEST_F(TaskCompleteVolumeTest, FreezesThePlayerUntilContinueAndEndsTheFlowASecondLater) {
    TaskCompleteTrigger* volume = CompleteVolume(4);
    Enter(volume, Crate());
    // Lock and hidden controls are checked before any Step: both take effect inside the entry
    // call, while the popup is looked for only after a frame.
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(Controls()->activeInHierarchy());
    Step();
    EXPECT_TRUE(layer->_pIsShowing());
    EXPECT_EQ(layer->_txtNumber->text(), "TASK 4");
    StepSeconds(3.0);
    Enter(volume, Crate());  // fires once
    EXPECT_TRUE(Locked()) << "waits for Continue however long it takes";
    EXPECT_EQ(PopupFlows(), 1);
    // Goes through the button's event, so the wiring from the button to the popup is tested too.
    // Other tests call OnBtnContinue directly.
    layer->_btnContinue->onClick.Invoke();
    EXPECT_FALSE(Locked()) << "control comes back at the press";
    EXPECT_TRUE(Controls()->activeInHierarchy());
    EXPECT_TRUE(layer->_pIsShowing());
    // The popup stays up for about a second after the press although the player is already free.
    // The tolerance of 0.045 s is a little over two frames of 0.02 s.
    EXPECT_NEAR(SecondsUntil([&] { return PopupFlows() == 0; }), 1.0, 0.045);
    EXPECT_FALSE(layer->_pIsShowing());
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
}

// The worst outcome would be a player locked with no Continue to press, so the volume has to undo
// its own lock and hiding when the popup gets no flow.
TEST_F(TaskCompleteVolumeTest, WithNoFreeFlowTheVolumeHandsControlBackAtOnce) {
    // The main flow and three popups: the pool is spent.
    for (int i = 0; i < TrelkEngine::ScreenFacade::DEFAULT_SCREEN_FLOW_COUNT_MAX - 1; ++i)
        facade->ShowPopupOverlay(Load<content::LayerScreen>(content::kLayerScreenTemplate));
    Step();
    ASSERT_EQ(PopupFlows(), 3);
    // Drops the logs of the setup, so the error counted at the end comes from the volume's failed
    // request.
    ClearLogs();
    TaskCompleteTrigger* volume = CompleteVolume(5);
    Enter(volume, Crate());
    EXPECT_TRUE(volume->_pIsTriggered());
    EXPECT_FALSE(Locked()) << "left locked with no popup to press";
    EXPECT_TRUE(Controls()->activeInHierarchy());
    // No callback may stay behind on the popup, where a later Continue for another task would run
    // it.
    EXPECT_EQ(layer->_OnContinue, nullptr);
    // Sixty frames in which a request that was still waiting would show the popup or lock the
    // player again.
    Step(60);
    EXPECT_FALSE(layer->_pIsShowing());
    EXPECT_FALSE(Locked());
    EXPECT_GE(CountLogs(engine::LogType::Error), 1);
}

TEST_F(TaskCompleteVolumeTest, ASecondVolumeWhileThePopupShowsLeavesTheFirstTasksContinue) {
    TaskCompleteTrigger* first = CompleteVolume(1);
    TaskCompleteTrigger* second = CompleteVolume(2);
    Enter(first, Crate());
    Step();
    Enter(second, Crate());
    EXPECT_EQ(layer->_txtNumber->text(), "TASK 1");
    EXPECT_TRUE(Locked()) << "the first task still holds the player";
    EXPECT_FALSE(Controls()->activeInHierarchy());
    // One press must free the player fully. A lock left behind by the second volume would keep
    // Locked() true here.
    layer->OnBtnContinue();
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Controls()->activeInHierarchy());
}

TEST_F(TaskCompleteVolumeTest, WithoutItsPopupTheVolumeHandsControlBack) {
    // Detached from its parent, then destroyed within the call, so _pInstance() is already null at
    // the next check.
    layer->gameObject()->transform()->SetParent(nullptr);
    engine::Object::DestroyImmediate(layer->gameObject());
    ASSERT_EQ(ScreenLayerTaskComplete::_pInstance(), nullptr);
    Enter(CompleteVolume(6), Crate());
    // No Step since the entry: control is handed back inside the trigger call, not in a later
    // frame.
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Controls()->activeInHierarchy());
    EXPECT_TRUE(HasLogContaining(engine::LogType::Error, "No task-complete popup"));
    StepSeconds(1.0);
    EXPECT_FALSE(Locked());
}

// The lock and the controls come back by different routes: the lock goes when the volume that
// asked for it is destroyed, while the controls wait for Continue, which must work without the
// volume.
TEST_F(TaskCompleteVolumeTest, AVolumeGoneBeforeContinueStillGivesTheControlsBack) {
    TaskCompleteTrigger* volume = CompleteVolume(7);
    Enter(volume, Crate());
    Step();
    engine::Object::DestroyImmediate(volume->gameObject());
    EXPECT_FALSE(Locked()) << "a destroyed requester's lock is dropped";
    layer->OnBtnContinue();
    EXPECT_TRUE(Controls()->activeInHierarchy());
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace gamescreens_test
