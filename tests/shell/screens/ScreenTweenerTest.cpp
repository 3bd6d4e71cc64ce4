// The screen tweeners over the engine's animation module: the clip player
// adapter, the state-machine adapter and its state behaviour.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayer.h"
#include "shell/screens/ScreenAnimations.h"
#include "shell/screens/ScreenAnimator.h"
#include "shell/screens/ScreenAnimatorStateBehaviour.h"
#include "shell/screens/ScreenFlow.h"
#include "tests/shell/screens/ScreenTestSupport.h"

using TrelkEngine::ScreenAnimations;
using TrelkEngine::ScreenAnimator;
using TrelkEngine::ScreenAnimatorStateBehaviour;
using TrelkEngine::ScreenBase;
using TrelkEngine::ScreenFlow;
using Tween = TrelkEngine::ScreenBase::ScreenTweenType;
using engine::LogType;

namespace screens_test {
namespace {

// Drives a screen's show and exit through real clips and a real state machine and checks when the
// screen counts as tweening, idle or hidden. A test builds a hidden screen with MakeScreen, adds
// the player or animator and then the adapter that wraps it, and steps time by fractions of the
// two durations below. Some tests go through ShowScreen, ExitScreen or a ScreenFlow, so the screen
// itself has to notice the end of the tween; others call the adapter directly and read its
// animation state. Time moves only through Step and StepSeconds, so whatever is checked before the
// first step happened inside the call itself.
constexpr float kClipSeconds = 0.5f;
constexpr float kTransitionSeconds = 0.2f;

// Makes a clip that has a name and a length but no curves, which is enough here because the tests
// look only at which clip plays and for how long.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->length(seconds);
    return clip;
}

// Hidden <-> Shown on the bool "SHOW", each way a timed transition; Shown lasts long after.
std::shared_ptr<engine::AnimatorController> ShowController() {
    auto c = std::make_shared<engine::AnimatorController>("Screen");
    c->AddParameter("SHOW", engine::AnimatorControllerParameterType::Bool);
    auto& layer = c->layer(c->AddLayer("Base"));
    const int hidden = layer.AddState("Hidden");
    const int shown = layer.AddState("Shown");
    // At 5 s the state far outlasts the 0.2 s transition into it, so a tween that waited for the
    // state to finish would still be running when the test expects Idle.
    layer.states[static_cast<std::size_t>(shown)].duration = 5.0f;
    auto& in = layer.states[static_cast<std::size_t>(hidden)].AddTransition(shown);
    in.duration = kTransitionSeconds;
    // The pair If and IfNot on the same bool makes the graph follow "SHOW" in both directions, so
    // a single SetBool is enough to start either tween.
    in.AddCondition(engine::AnimatorConditionMode::If, 0, "SHOW");
    auto& out = layer.states[static_cast<std::size_t>(shown)].AddTransition(hidden);
    out.duration = kTransitionSeconds;
    out.AddCondition(engine::AnimatorConditionMode::IfNot, 0, "SHOW");
    return c;
}

class ScreenTweenerTest : public ScreenFixture {};

TEST_F(ScreenTweenerTest, ClipAnimationsPlayTheShowAndExitClips) {
    TraceScreen* a = MakeScreen("A");
    auto* player = a->gameObject()->AddComponent<engine::ClipPlayer>();
    player->AddClip(Clip("Show", kClipSeconds));
    player->AddClip(Clip("Exit", kClipSeconds));
    auto* anims = a->gameObject()->AddComponent<ScreenAnimations>();
    anims->_showScreenAnimID = "Show";
    anims->_exitScreenAnimID = "Exit";
    a->ShowScreen(nullptr, false);
    EXPECT_EQ(a->_pCurrentTweenType(), Tween::TweenIn);
    EXPECT_TRUE(player->IsPlaying("Show"));
    // Half of the 0.5 s clip has run here, so the tween must still be on. The next step brings the
    // total to 0.55 s, where the extra 0.05 s leaves room for the frame in which the screen
    // notices that the clip has ended.
    StepSeconds(kClipSeconds * 0.5);
    EXPECT_EQ(a->_pCurrentTweenType(), Tween::TweenIn);
    StepSeconds(kClipSeconds * 0.5 + 0.05);
    EXPECT_EQ(a->_pCurrentTweenType(), Tween::Idle);
    a->ExitScreen(false);
    EXPECT_TRUE(player->IsPlaying("Exit"));
    // An exiting screen still counts as showing while its clip plays; it is hidden only once the
    // clip is over.
    EXPECT_TRUE(a->_pIsShowing());
    StepSeconds(kClipSeconds + 0.05);
    EXPECT_FALSE(a->_pIsShowing());
}

TEST_F(ScreenTweenerTest, ClipAnimationsWithoutClipNamesTakeNoPart) {
    TraceScreen* a = MakeScreen("A");
    a->gameObject()->AddComponent<engine::ClipPlayer>();
    a->gameObject()->AddComponent<ScreenAnimations>();
    a->ShowScreen(nullptr, false);
    // No frame has run since ShowScreen, so the screen must not enter TweenIn even briefly when
    // the adapter has no clip to offer.
    EXPECT_EQ(a->_pCurrentTweenType(), Tween::Idle);
}

TEST_F(ScreenTweenerTest, ANonBlockingExitClipReleasesTheNextScreenAtOnce) {
    TraceScreen* a = MakeScreen("A");
    auto* player = a->gameObject()->AddComponent<engine::ClipPlayer>();
    player->AddClip(Clip("Exit", kClipSeconds));
    auto* anims = a->gameObject()->AddComponent<ScreenAnimations>();
    anims->_exitScreenAnimID = "Exit";
    // Only the exit is made non-blocking, and no show clip is named, so neither screen has a
    // tween-in that could delay the steps below.
    anims->_isExitScreenAnimBlocking = false;
    TraceScreen* b = MakeScreen("B");
    ScreenFlow flow;
    flow.ShowScreen(a);
    flow.ShowScreen(b);
    // Even a non-blocking exit does not release the next screen inside the ShowScreen call; that
    // waits for the following frame.
    EXPECT_FALSE(b->_pIsShowing());
    Step();  // A's exit is not blocking: soft exit completion in its first frame
    EXPECT_TRUE(b->_pIsShowing());
    EXPECT_TRUE(a->_pIsShowing());
    EXPECT_EQ(flow._pCurrentScreen(), b);
    StepSeconds(kClipSeconds + 0.05);
    // Not blocking changes only when B may appear. A still plays its exit clip to the end and is
    // hidden by that, not by B's arrival.
    EXPECT_FALSE(a->_pIsShowing());
    // Forcing the end after the clip has run out must be harmless: the player stays stopped and
    // the state reads NULL_.
    anims->ForceEndTween();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(anims->_pAnimState(), ScreenAnimations::EAnimState::NULL_);
}

TEST_F(ScreenTweenerTest, AnimatorTweenEndsWithTheTransitionNotTheState) {
    TraceScreen* a = MakeScreen("A");
    auto* animator = a->gameObject()->AddComponent<engine::Animator>(ShowController());
    auto* sa = a->gameObject()->AddComponent<ScreenAnimator>();
    // The flags are set by hand so that the screen starts both tweens by itself and waits for each
    // of them to end.
    sa->_isAutoTweenIn = sa->_isAutoTweenOut = true;
    sa->_isAutoTweenInBlocking = sa->_isAutoTweenOutBlocking = true;
    a->ShowScreen(nullptr, false);
    EXPECT_EQ(a->_pCurrentTweenType(), Tween::TweenIn);
    Step();  // the animator has not taken up "SHOW" before the screen's first check
    EXPECT_EQ(a->_pCurrentTweenType(), Tween::TweenIn);
    // About 0.1 s of the 0.2 s transition has passed, so the animator is between two states and
    // the tween must last. The second step goes 0.05 s beyond its end.
    StepSeconds(kTransitionSeconds * 0.5);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(a->_pCurrentTweenType(), Tween::TweenIn);
    StepSeconds(kTransitionSeconds * 0.5 + 0.05);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    EXPECT_EQ(a->_pCurrentTweenType(), Tween::Idle);  // the shown state runs on

    a->ExitScreen(false);
    // The bool is cleared inside ExitScreen itself, while the transition back to Hidden starts
    // only when the animator next updates.
    EXPECT_FALSE(animator->GetBool("SHOW"));
    Step(2);
    // In these first frames the animator may not have begun its transition, and that must not be
    // taken for a finished exit.
    EXPECT_TRUE(a->_pIsShowing());
    StepSeconds(kTransitionSeconds + 0.05);
    EXPECT_FALSE(a->_pIsShowing());
}

TEST_F(ScreenTweenerTest, AnimatorEventsAndStateBehaviourEndOnlyTheirDirection) {
    TraceScreen* a = MakeScreen("A");
    a->gameObject()->AddComponent<engine::Animator>(ShowController());
    auto* sa = a->gameObject()->AddComponent<ScreenAnimator>();
    // MakeScreen leaves the object inactive and ShowScreen is not used here, so the test activates
    // it before it drives the adapter directly.
    a->gameObject()->SetActive(true);
    sa->BeginAutoTweenIn();
    // An end event for the wrong direction must be ignored. Otherwise a late event from an exit
    // clip would cut short a show that has just begun.
    sa->ANIM_EVENT_EndTweenOut();
    EXPECT_EQ(sa->_pAnimState(), ScreenAnimator::EAnimState::SHOW);
    sa->ANIM_EVENT_EndTweenIn();
    EXPECT_EQ(sa->_pAnimState(), ScreenAnimator::EAnimState::NULL_);

    engine::Animator* animator = a->gameObject()->GetComponent<engine::Animator>();
    // The behaviours are plain local objects whose OnStateExit is called by hand, so no state
    // machine has to run and no frame passes between the checks.
    ScreenAnimatorStateBehaviour outEnd(ScreenAnimatorStateBehaviour::EAnimationType::TWEEN_OUT);
    ScreenAnimatorStateBehaviour inEnd(ScreenAnimatorStateBehaviour::EAnimationType::TWEEN_IN);
    sa->BeginAutoTweenOut();
    inEnd.OnStateExit(*animator, {}, 0);
    EXPECT_EQ(sa->_pAnimState(), ScreenAnimator::EAnimState::EXIT);
    outEnd.OnStateExit(*animator, {}, 0);
    EXPECT_EQ(sa->_pAnimState(), ScreenAnimator::EAnimState::NULL_);
}

TEST_F(ScreenTweenerTest, StateBehaviourWithoutAScreenAnimatorIsAnError) {
    auto* go = engine::GameObject::Create("Plain");
    auto* animator = go->AddComponent<engine::Animator>(ShowController());
    ScreenAnimatorStateBehaviour b(ScreenAnimatorStateBehaviour::EAnimationType::TWEEN_IN);
    // The object has an Animator but no ScreenAnimator, so the behaviour has nothing to notify; it
    // must log an error and return rather than use a null component.
    b.OnStateExit(*animator, {}, 0);
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenAnimatorStateBehaviour] Expected ScreenAnimator component"));
}

TEST_F(ScreenTweenerTest, StateBehaviourOnTheShowStateEndsTheTweenWhenTheStateIsLeft) {
    // Hidden -> Showing (a 0.3 s state carrying the behaviour) -> Shown by exit time.
    auto c = std::make_shared<engine::AnimatorController>("Screen");
    c->AddParameter("SHOW", engine::AnimatorControllerParameterType::Bool);
    auto& layer = c->layer(c->AddLayer("Base"));
    const int hidden = layer.AddState("Hidden");
    const int showing = layer.AddState("Showing");
    const int shown = layer.AddState("Shown");
    layer.states[static_cast<std::size_t>(showing)].duration = 0.3f;
    layer.states[static_cast<std::size_t>(showing)].AddStateMachineBehaviour<ScreenAnimatorStateBehaviour>(
        ScreenAnimatorStateBehaviour::EAnimationType::TWEEN_IN);
    layer.states[static_cast<std::size_t>(hidden)].AddTransition(showing).AddCondition(
        engine::AnimatorConditionMode::If, 0, "SHOW");
    auto& done = layer.states[static_cast<std::size_t>(showing)].AddTransition(shown);
    // Exit time counts in lengths of the state, so 1.0 means that Showing is left after its full
    // 0.3 s. This transition has no condition and depends on time alone.
    done.hasExitTime = true;
    done.exitTime = 1.0f;

    TraceScreen* a = MakeScreen("A");
    a->gameObject()->AddComponent<engine::Animator>(c);
    auto* sa = a->gameObject()->AddComponent<ScreenAnimator>();
    a->gameObject()->SetActive(true);
    sa->BeginAutoTweenIn();
    // At 0.15 s the 0.3 s state is still running and the tween is open. By 0.45 s it has been
    // left, which calls OnStateExit and closes the tween.
    StepSeconds(0.15);
    EXPECT_EQ(sa->_pAnimState(), ScreenAnimator::EAnimState::SHOW);
    StepSeconds(0.3);
    EXPECT_EQ(sa->_pAnimState(), ScreenAnimator::EAnimState::NULL_);
}

}  // namespace
}  // namespace screens_test
