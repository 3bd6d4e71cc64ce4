// The state-machine animator: transitions, triggers, exit times, behaviours,
// events, curves across transitions, Play and CrossFade.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

using Mode = AnimatorConditionMode;
using PType = AnimatorControllerParameterType;

// Recorders are created by the controller and know nothing of the test, so they reach its log
// through this pointer. It is null outside a running AnimatorTest, and notes are then dropped.
std::vector<std::string>* g_log = nullptr;

// Records its callbacks as "Enter Name", "Exit Name" (and updates when asked).
class Recorder : public StateMachineBehaviour {
public:
    // AddStateMachineBehaviour<Recorder>() uses the default, so the logs compared below hold no
    // updates.
    explicit Recorder(bool updates = false) : updates_(updates) {}
    void OnStateEnter(Animator& a, const AnimatorStateInfo& info, int layer) override { Note("Enter", a, info, layer); }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& info, int layer) override {
        if (updates_) Note("Update", a, info, layer);
    }
    void OnStateExit(Animator& a, const AnimatorStateInfo& info, int layer) override { Note("Exit", a, info, layer); }

private:
    // Writes lines such as "Enter Hidden/0": callback, state name, layer index.
    void Note(const char* what, Animator&, const AnimatorStateInfo& info, int layer) {
        if (g_log) g_log->push_back(std::string(what) + " " + (info.state ? info.state->name : "?") + "/" + std::to_string(layer));
    }
    bool updates_;
};

// time is in seconds from the start of the clip.
AnimationEvent At(float time, const std::string& name) {
    AnimationEvent e;
    e.time = time;
    e.functionName = name;
    return e;
}

// A screen's controller: Hidden -(SHOW)-> TweenIn -(exit time 1)-> Shown
// -(!SHOW)-> TweenOut -(exit time 1)-> Hidden, each entry blended over 0.1 s.
// TweenIn plays a 0.5 s clip of "alpha" 0 -> 1 with the event
// "ANIM_EVENT_EndTweenIn" at its end; TweenOut the reverse.
std::shared_ptr<AnimatorController> ScreenController() {
    // Hidden is added first and so becomes the default state. Transitions name their target by
    // index, which is why all states are added before the first transition.
    auto c = std::make_shared<AnimatorController>("Screen");
    c->AddParameter("SHOW", PType::Bool);
    c->AddParameter("Hit", PType::Trigger);
    c->AddParameter("Speed", PType::Float);
    c->AddParameter("Count", PType::Int);
    AnimatorControllerLayer& l = c->layer(c->AddLayer("Base Layer"));
    auto in = std::make_shared<AnimationClip>("In");
    in->SetCurve("alpha", AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
    // The event lies on the clip's very last instant, the same moment at which exit time 1 leaves
    // the state, so it must fire in the step that also switches.
    in->AddEvent(At(0.5f, "ANIM_EVENT_EndTweenIn"));
    auto out = std::make_shared<AnimationClip>("Out");
    out->SetCurve("alpha", AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.0f));
    auto hidden = std::make_shared<AnimationClip>("HiddenPose");
    // The constant poses loop, so Hidden and Shown hold their alpha for as long as the animator
    // stays in them.
    hidden->SetCurve("alpha", AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
    hidden->wrapMode(WrapMode::Loop);
    auto shown = std::make_shared<AnimationClip>("ShownPose");
    shown->SetCurve("alpha", AnimationCurve::Constant(0.0f, 1.0f, 1.0f));
    shown->wrapMode(WrapMode::Loop);
    const int sHidden = l.AddState("Hidden", hidden);
    const int sIn = l.AddState("TweenIn", in);
    const int sShown = l.AddState("Shown", shown);
    const int sOut = l.AddState("TweenOut", out);
    for (int s : {sHidden, sIn, sShown, sOut}) l.states[static_cast<std::size_t>(s)].AddStateMachineBehaviour<Recorder>();
    // Only the two transitions that test SHOW set a duration. The exit time ones keep the default
    // and switch without a blend.
    auto& t1 = l.states[static_cast<std::size_t>(sHidden)].AddTransition(sIn);
    t1.AddCondition(Mode::If, 0, "SHOW");
    t1.duration = 0.1f;
    auto& t2 = l.states[static_cast<std::size_t>(sIn)].AddTransition(sShown);
    t2.hasExitTime = true;
    t2.exitTime = 1.0f;
    auto& t3 = l.states[static_cast<std::size_t>(sShown)].AddTransition(sOut);
    t3.AddCondition(Mode::IfNot, 0, "SHOW");
    t3.duration = 0.1f;
    // No exitTime is set here; the default lets TweenOut play to its end.
    auto& t4 = l.states[static_cast<std::size_t>(sOut)].AddTransition(sHidden);
    t4.hasExitTime = true;
    return c;
}

class AnimatorTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        // Cleared before the fixture goes away, since the pointer would otherwise outlive the log
        // it points to.
        g_log = nullptr;
        EngineFixture::TearDown();
    }
    // Steps the animator in frames of dt for `seconds`.
    static void Run(Animator& a, float seconds, float dt = 0.05f) {
        // The margin absorbs rounding in the summed t: 0.4 s in steps of 0.05 must give 8 steps
        // and not a ninth. If dt does not divide seconds, the last step runs past the end.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) a.Update(dt);
    }
    std::vector<std::string> log;
};

TEST_F(AnimatorTest, ShowRunsTheTweenInTransitionThenTheExitTimeToShown) {
    Animator a(ScreenController());
    float alpha = -1.0f;
    int endTweenIn = 0;
    a.BindProperty("alpha", [&](float v) { alpha = v; });
    a.AddEventHandler("ANIM_EVENT_EndTweenIn", [&] { ++endTweenIn; });

    // The default state can be read before the first step, but it is entered and its pose applied
    // only by that step.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Hidden"));  // before any step: the default
    a.Update(0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"Enter Hidden/0"}));
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_FALSE(a.IsInTransition(0));

    a.SetBool("SHOW", true);
    EXPECT_FALSE(a.IsInTransition(0));  // parameters act at the next step
    // This step only starts the blend. TweenIn is entered now, while Hidden stays the current
    // state and is left when the blend ends.
    a.Update(0.05f);
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    // IsName accepts the bare state name as well as the one with the layer in front.
    EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Base Layer.TweenIn"));
    EXPECT_EQ(log.back(), "Enter TweenIn/0");
    a.Update(0.05f);
    // Half way through the 0.1 s blend: Hidden (0) and TweenIn at 0.05 s (0.1).
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_NEAR(alpha, 0.05f, 1e-5f);
    EXPECT_NEAR(a.GetAnimatorTransitionInfo(0).normalizedTime, 0.5f, 1e-5f);
    // The blend reaches 0.1 s and TweenIn becomes current. It has been playing since the blend
    // began, so it stands at 0.1 s and not at 0.
    a.Update(0.05f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_EQ(log.back(), "Exit Hidden/0");
    const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("TweenIn"));
    EXPECT_NEAR(info.normalizedTime, 0.2f, 1e-5f);  // 0.1 s of 0.5 s
    EXPECT_NEAR(alpha, 0.2f, 1e-5f);

    // 0.1 s already played plus 8 steps of 0.05 s.
    Run(a, 0.4f);  // reaches 0.5 s: the event, then exit time 1 with no blend
    EXPECT_EQ(endTweenIn, 1);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    EXPECT_EQ(alpha, 1.0f);
    // A transition enters the new state before it exits the old one, even when it has no blend.
    EXPECT_EQ(log, (std::vector<std::string>{"Enter Hidden/0", "Enter TweenIn/0", "Exit Hidden/0", "Enter Shown/0",
                                             "Exit TweenIn/0"}));
    // TweenIn no longer plays, so its event must not fire again however long Shown lasts.
    Run(a, 2.0f);
    EXPECT_EQ(endTweenIn, 1);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Shown"));

    a.SetBool("SHOW", false);
    // Two steps: the first starts the blend and the second brings it to 0.05 of 0.1 s. One more
    // completes it.
    Run(a, 0.1f);  // the step that starts a blend does not advance it
    EXPECT_TRUE(a.IsInTransition(0));
    a.Update(0.05f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("TweenOut"));
    // TweenOut has 0.4 s left of its 0.5 s clip; the rest of this time is spent in Hidden.
    Run(a, 0.5f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    EXPECT_EQ(alpha, 0.0f);
}

// A controller of one looping idle state with trigger and value transitions.
std::shared_ptr<AnimatorController> IdleController(int& idle, int& flash, int& fast, int& five) {
    // The state indexes are handed back through the reference parameters, which are also needed
    // here to wire the transitions.
    auto c = std::make_shared<AnimatorController>("Idle");
    c->AddParameter("Hit", PType::Trigger);
    c->AddParameter("Speed", PType::Float);
    c->AddParameter("Count", PType::Int);
    c->AddParameter("Ready", PType::Bool);
    AnimatorControllerLayer& l = c->layer(c->AddLayer("Base"));
    // A clip without curves, given a length only so that Idle has a time to loop over.
    auto loop = std::make_shared<AnimationClip>("Loop");
    loop->length(1.0f);
    loop->wrapMode(WrapMode::Loop);
    idle = l.AddState("Idle", loop);
    flash = l.AddState("Flash");
    fast = l.AddState("Fast");
    five = l.AddState("Five");
    // The order of these three matters: when several conditions hold in one step, the transition
    // added first is taken. None has a blend, so the target is current after a single step.
    l.states[static_cast<std::size_t>(idle)].AddTransition(flash).AddCondition(Mode::If, 0, "Hit");
    l.states[static_cast<std::size_t>(idle)].AddTransition(fast).AddCondition(Mode::Greater, 2.0f, "Speed");
    l.states[static_cast<std::size_t>(idle)].AddTransition(five).AddCondition(Mode::Equals, 5.0f, "Count");
    for (int s : {flash, fast, five}) {
        auto& back = l.states[static_cast<std::size_t>(s)].AddTransition(idle);
        back.hasExitTime = true;  // states without clips last their 1 s duration
    }
    return c;
}

TEST_F(AnimatorTest, TriggersAreConsumedByTheTransitionThatTestsThem) {
    int idle, flash, fast, five;
    Animator a(IdleController(idle, flash, fast, five));
    // Enters Idle first, so that the trigger is set while a state that tests it is active.
    a.Update(0.1f);
    a.SetTrigger("Hit");
    EXPECT_TRUE(a.GetBool("Hit"));
    a.Update(0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Flash"));
    EXPECT_FALSE(a.GetBool("Hit"));  // consumed
    // Flash runs out its 1 s and returns. The second run then shows that the spent trigger does
    // not send Idle back to Flash.
    Run(a, 1.0f, 0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Run(a, 1.0f, 0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // not taken twice

    // A trigger set while no transition can test it waits for one.
    a.Play("Fast");
    a.Update(0.1f);
    a.SetTrigger("Hit");
    Run(a, 0.5f, 0.1f);
    EXPECT_TRUE(a.GetBool("Hit"));
    Run(a, 0.6f, 0.1f);  // back in Idle, which takes it at once
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Flash"));
    EXPECT_FALSE(a.GetBool("Hit"));
    // Set and reset with no step between them, so no transition sees the trigger.
    a.SetTrigger("Hit");
    a.ResetTrigger("Hit");
    EXPECT_FALSE(a.GetBool("Hit"));
}

TEST_F(AnimatorTest, FloatAndIntegerConditions) {
    struct Case {
        float speed;
        int count;
        const char* expected;
    };
    // Greater is strict, so a speed of 2.0 stays in Idle while 2.5 leaves. In the last case both
    // conditions hold, and Fast wins because its transition was added before the one to Five.
    const Case cases[] = {{2.0f, 0, "Idle"}, {2.5f, 0, "Fast"}, {0.0f, 4, "Idle"}, {0.0f, 5, "Five"}, {3.0f, 5, "Fast"}};
    for (const Case& c : cases) {
        int idle, flash, fast, five;
        // Each case gets a new animator, so no parameter or state carries over from the case
        // before.
        Animator a(IdleController(idle, flash, fast, five));
        a.Update(0.1f);
        a.SetFloat("Speed", c.speed);
        a.SetInteger("Count", c.count);
        a.Update(0.1f);
        EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName(c.expected)) << c.speed << " " << c.count;
        EXPECT_EQ(a.GetFloat("Speed"), c.speed);
        EXPECT_EQ(a.GetInteger("Count"), c.count);
    }
}

TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopingStateWaitsForThatPointOfALoop) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Go", PType::Bool);
    AnimatorControllerLayer& l = c->layer(c->AddLayer("Base"));
    auto loop = std::make_shared<AnimationClip>("Loop");
    loop->length(1.0f);
    loop->wrapMode(WrapMode::Loop);
    const int s0 = l.AddState("Loop", loop);
    const int s1 = l.AddState("Next");
    auto& t = l.states[static_cast<std::size_t>(s0)].AddTransition(s1);
    t.hasExitTime = true;
    // With an exit time below 1 on a looping state, the chance to leave comes once in every loop,
    // at 0.5, 1.5 and so on. The condition has to hold at that moment.
    t.exitTime = 0.5f;
    t.AddCondition(Mode::If, 0, "Go");
    Animator a(c);
    // Passes 0.5 while Go is still false, so this chance is lost.
    Run(a, 0.7f, 0.1f);
    a.SetBool("Go", true);  // past 0.5 of this loop: wait for the next one
    Run(a, 0.7f, 0.1f);     // t = 1.4
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Loop"));
    a.Update(0.1f);  // 1.5
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Next"));
    // The step that switches does not also advance the new state, which therefore starts at 0.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-6f);
}

TEST_F(AnimatorTest, MissingAndMistypedParametersWarnOnceAndReadDefaults) {
    Animator a(ScreenController());
    // Two writes and one read of the same missing name give a single warning in all.
    a.SetBool("Nope", true);
    a.SetBool("Nope", true);
    EXPECT_FALSE(a.GetBool("Nope"));
    EXPECT_EQ(CountLogs(LogType::Warning), 1);
    EXPECT_TRUE(HasLog(LogType::Warning, "[Animator] Parameter 'Nope' does not exist."));
    // A write of the wrong type changes nothing and gives a warning of its own, as it concerns
    // another parameter.
    a.SetFloat("SHOW", 1.0f);
    EXPECT_FALSE(a.GetBool("SHOW"));
    EXPECT_EQ(CountLogs(LogType::Warning), 2);
    a.SetTrigger("SHOW");  // a bool is not a trigger
    EXPECT_FALSE(a.GetBool("SHOW"));
    // No controller: everything reads defaults.
    Animator empty;
    empty.Update(0.1f);
    EXPECT_FALSE(empty.IsInTransition(0));
    EXPECT_EQ(empty.GetFloat("x"), 0.0f);
    EXPECT_FALSE(empty.GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
}

TEST_F(AnimatorTest, PlayJumpsAndCrossFadeBlendsAtTheNextStep) {
    Animator a(ScreenController());
    float alpha = -1.0f;
    a.BindProperty("alpha", [&](float v) { alpha = v; });
    a.AddEventHandler("ANIM_EVENT_EndTweenIn", [] {});
    a.Update(0.1f);
    a.SetBool("SHOW", true);  // Shown would leave at once otherwise
    // Play only records a request. Hidden stays current until the next step carries it out.
    a.Play("Shown");
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    a.Update(0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    EXPECT_EQ(alpha, 1.0f);
    // A jump exits the old state before it enters the new one, the reverse of a transition.
    // TweenIn is missing although SHOW is true, so the request goes ahead of Hidden's own
    // transition.
    EXPECT_EQ(log, (std::vector<std::string>{"Enter Hidden/0", "Exit Hidden/0", "Enter Shown/0"}));
    a.SetBool("SHOW", false);
    // SHOW is now false, which would send Shown to TweenOut, but the requested fade is taken
    // instead. Its length is in seconds: after 0.1 of 0.4 s alpha is 1 - 0.25 = 0.75.
    a.CrossFadeInFixedTime("Hidden", 0.4f);
    a.Update(0.1f);  // a requested blend starts before the step advances
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_NEAR(alpha, 0.75f, 1e-5f);
    a.Update(0.1f);
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
    // Completes the 0.4 s, leaving Hidden alone with its alpha of 0.
    a.Update(0.2f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_EQ(alpha, 0.0f);
    // An unknown state is reported by name in a warning.
    a.Play("Nowhere");
    EXPECT_TRUE(HasLogContaining(LogType::Warning, "'Nowhere'"));
    // The last argument is normalized time, so TweenIn starts half way through its clip. The step
    // of 0 s that follows carries out the jump without moving on from there.
    a.Play("TweenIn", 0, 0.5f);
    a.Update(0.0f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
}

// A behaviour that changes its animator from its exit callback.
class Reentrant : public StateMachineBehaviour {
public:
    // Runs in the middle of a step, while the animator is still switching states. SHOW is cleared
    // so that Hidden, once reached through Play, does not leave again at once.
    void OnStateExit(Animator& a, const AnimatorStateInfo&, int) override {
        a.SetBool("SHOW", false);
        a.Play("Hidden");
        a.runtimeAnimatorController(a.runtimeAnimatorController());  // rebuilt after the step
    }
};

TEST_F(AnimatorTest, BehavioursMayChangeTheirAnimatorFromTheirCallbacks) {
    auto c = ScreenController();
    // Index 1 is TweenIn because it was the second state added. The behaviour is attached before
    // the animator is built from the controller.
    c->layer(0).states[1].AddStateMachineBehaviour<Reentrant>();  // on TweenIn
    Animator a(c);
    a.AddEventHandler("ANIM_EVENT_EndTweenIn", [] {});
    a.Update(0.1f);
    a.SetBool("SHOW", true);
    // TweenIn is entered, reaches its exit time after about six steps and calls Reentrant; the
    // remaining steps carry out what it asked for.
    Run(a, 1.0f, 0.1f);
    EXPECT_FALSE(a.GetBool("SHOW"));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    // Setting the controller again from the callback must not leave a second copy of the
    // behaviour.
    EXPECT_EQ(a.GetBehaviours<Reentrant>().size(), 1u);
}

TEST_F(AnimatorTest, AnyStateTransitionsAndExitTransitions) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Die", PType::Trigger);
    c->AddParameter("Leave", PType::Bool);
    AnimatorControllerLayer& l = c->layer(c->AddLayer("Base"));
    const int start = l.AddState("Start");
    const int other = l.AddState("Other");
    const int dead = l.AddState("Dead");
    l.states[static_cast<std::size_t>(start)].AddTransition(other).hasExitTime = true;
    // An exit transition names no target; it leads back to the layer's default state, here Start.
    l.states[static_cast<std::size_t>(other)].AddExitTransition().AddCondition(Mode::If, 0, "Leave");
    auto& any = l.AddAnyStateTransition(dead);
    any.AddCondition(Mode::If, 0, "Die");
    // An any state transition would otherwise be tested from Dead as well and could enter it
    // again.
    any.canTransitionToSelf = false;
    Animator a(c);
    // Four steps of 0.25 s add up to the 1 s that Start lasts without a clip.
    Run(a, 1.0f, 0.25f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Other"));
    a.SetBool("Leave", true);
    a.Update(0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Start"));  // exit: back to the default
    a.SetBool("Leave", false);
    // Start has no transition to Dead of its own, so only the any state one can take it there.
    a.SetTrigger("Die");
    a.Update(0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Dead"));
    a.SetTrigger("Die");
    a.Update(0.1f);
    EXPECT_TRUE(a.GetBool("Die"));  // not taken into itself, so not consumed
}

// Each layer blends over the result below it: x = 2 * (1 - 0.25) + 10 * 0.25 = 4. The upper clip
// has no curve for y, so the base value of 7 passes through.
TEST_F(AnimatorTest, UpperLayerOverridesTheBaseByItsWeight) {
    auto c = std::make_shared<AnimatorController>();
    auto low = std::make_shared<AnimationClip>("Low");
    low->SetCurve("x", AnimationCurve::Constant(0.0f, 1.0f, 2.0f));
    low->SetCurve("y", AnimationCurve::Constant(0.0f, 1.0f, 7.0f));
    auto high = std::make_shared<AnimationClip>("High");
    high->SetCurve("x", AnimationCurve::Constant(0.0f, 1.0f, 10.0f));
    c->layer(c->AddLayer("Base")).AddState("A", low);
    const int upper = c->AddLayer("Upper");
    c->layer(upper).AddState("B", high);
    // Set before the animator is built, which starts from this weight; SetLayerWeight changes it
    // afterwards.
    c->layer(upper).defaultWeight = 0.25f;
    Animator a(c);
    float x = 0, y = 0;
    a.BindProperty("x", [&](float v) { x = v; });
    a.BindProperty("y", [&](float v) { y = v; });
    a.Update(0.1f);
    EXPECT_FLOAT_EQ(x, 4.0f);
    EXPECT_FLOAT_EQ(y, 7.0f);  // untouched by the upper layer
    // At full weight the upper value replaces the base value completely, so x becomes 10.
    a.SetLayerWeight(1, 1.0f);
    a.Update(0.1f);
    EXPECT_FLOAT_EQ(x, 10.0f);
    // The call has no effect on layer 0, whose weight stays 1.
    a.SetLayerWeight(0, 0.0f);  // the base layer always counts fully
    EXPECT_EQ(a.GetLayerWeight(0), 1.0f);
}

}  // namespace
