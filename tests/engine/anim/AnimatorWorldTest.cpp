// Animators on objects: stepped by the frame's animation pass, hand goals and
// the IK pass, reset on deactivation, and handlers that destroy their object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/transform/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

using Mode = AnimatorConditionMode;
using PType = AnimatorControllerParameterType;

// Closed -(SHOW)-> Opening (0.1 s blend, 0.3 s state) -(exit time)-> Open.
std::shared_ptr<AnimatorController> DoorController(bool ikPass) {
    auto c = std::make_shared<AnimatorController>("Door");
    c->AddParameter("SHOW", PType::Bool);
    // AddLayer returns an index and layer() a reference, so the writes below change the controller
    // itself. States are numbered in the order they are added, and later tests index them
    // directly: 0 is Closed, 1 Opening, 2 Open.
    AnimatorControllerLayer& l = c->layer(c->AddLayer("Base Layer"));
    l.iKPass = ikPass;
    const int closed = l.AddState("Closed");
    const int opening = l.AddState("Opening");
    const int open = l.AddState("Open");
    l.states[static_cast<std::size_t>(opening)].duration = 0.3f;
    auto& t = l.states[static_cast<std::size_t>(closed)].AddTransition(opening);
    t.AddCondition(Mode::If, 0, "SHOW");
    t.duration = 0.1f;
    // This transition has no condition, so Opening ends by time alone. No transition leaves Open,
    // so clearing SHOW cannot lead back to Closed; only a reset of the animator does.
    l.states[static_cast<std::size_t>(opening)].AddTransition(open).hasExitTime = true;
    return c;
}

// Records the frame phases it sees, to check the animation pass comes after LateUpdate.
std::vector<std::string>* g_order = nullptr;

// Writes the frame callbacks and the IK callback into one shared list, so their relative order can
// be compared as plain text.
class OrderProbe : public Script {
public:
    void OnUpdate() override { Note("Update"); }
    void OnLateUpdate() override { Note("LateUpdate"); }
    void OnAnimatorIK(int layer) override { Note("IK" + std::to_string(layer)); }
    static void Note(const std::string& s) {
        // Outside a running test g_order is null and notes are dropped.
        if (g_order) g_order->push_back(s);
    }
};

class AnimatorWorldTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_order = &order;
        // At 0.05 s a frame the 0.1 s blend takes two steps and the 0.3 s Opening state six; the
        // step counts below rest on this.
        SetFrameTime(0.05);
    }
    void TearDown() override {
        // Cleared before the base teardown, so a script called during it notes nothing, and the
        // pointer cannot outlive the fixture's vector.
        g_order = nullptr;
        EngineFixture::TearDown();
    }
    std::vector<std::string> order;
};

TEST_F(AnimatorWorldTest, ThePassStepsAnimatorsAfterTheFrameUpdatesAndRaisesTheIKPass) {
    GameObject* go = GameObject::Create("Model");
    go->AddComponent<OrderProbe>();
    auto* a = go->AddComponent<Animator>(DoorController(true));
    int ikEvents = 0;
    a->onAnimatorIK.Add([&](int layer) {
        EXPECT_EQ(layer, 0);
        ++ikEvents;
        OrderProbe::Note("IKEvent");
    });
    Step(1);
    // The script's OnAnimatorIK runs before the onAnimatorIK handlers, and both come after
    // LateUpdate.
    EXPECT_EQ(order, (std::vector<std::string>{"Update", "LateUpdate", "IK0", "IKEvent"}));
    a->SetBool("SHOW", true);
    Step(1);
    // One step covers 0.05 s, half of the blend, so the layer is still between the two states.
    EXPECT_TRUE(a->IsInTransition(0));
    Step(2);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Opening"));
    // After these, nine steps (0.45 s) have passed since SHOW was set, enough for the 0.3 s of
    // Opening to run out.
    Step(6);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    // 1 + 1 + 2 + 6 steps: the IK pass comes once a frame, during a blend as well as in a settled
    // state.
    EXPECT_EQ(ikEvents, 10);
}

TEST_F(AnimatorWorldTest, AnimatorWithoutIKPassRaisesNoIKCallbacks) {
    GameObject* go = GameObject::Create("Model");
    go->AddComponent<OrderProbe>();
    go->AddComponent<Animator>(DoorController(false));
    Step(2);
    EXPECT_EQ(std::count(order.begin(), order.end(), "IK0"), 0);
}

// Places a hand on an anchor the way a hand IK component does: position weight
// 1 and, while asked, the rotation too.
class HandIK : public Script {
public:
    Animator* animator = nullptr;
    Vector3 anchor{1.0f, 2.0f, 0.0f};
    float rotationWeight = 0.0f;
    // The animator is looked up once and used without a null check, so it must be on the object
    // before this script wakes.
    void Awake() override { animator = GetComponent<Animator>(); }
    // Weights and targets are set again in each pass, so a test changes the fields between steps
    // and sees the result after the next one.
    void OnAnimatorIK(int) override {
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
        animator->SetIKPosition(AvatarIKGoal::RightHand, anchor);
        animator->SetIKRotationWeight(AvatarIKGoal::RightHand, rotationWeight);
        animator->SetIKRotation(AvatarIKGoal::RightHand, Quaternion::Euler(0.0f, 0.0f, 90.0f));
    }
};

TEST_F(AnimatorWorldTest, HandGoalsSetInTheIKPassMoveTheBoundHand) {
    GameObject* model = GameObject::Create("Model");
    GameObject* hand = GameObject::Create("Hand", model->transform());
    hand->transform()->localPosition(Vector3{0.5f, 0.0f, 0.0f});
    auto* a = model->AddComponent<Animator>(DoorController(true));
    auto* ik = model->AddComponent<HandIK>();
    a->BindIKGoal(AvatarIKGoal::RightHand, hand->transform());
    // Moving the parent shows that the goal is a world position: the hand must land on the anchor
    // itself, not on the anchor shifted by the model's z of 3.
    model->transform()->position(Vector3{0.0f, 0.0f, 3.0f});
    Step(1);
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_EQ(hand->transform()->position(), (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_NEAR(hand->transform()->eulerAngles().z, 0.0f, 1e-3f);  // rotation weight 0: own rotation

    // Weight 0.5 turns the hand halfway from its own 0 degrees to the goal's 90, hence 45 below.
    // The previous step had weight 0 and left the rotation at 0.
    ik->rotationWeight = 0.5f;
    ik->anchor = Vector3{3.0f, 0.0f, 0.0f};
    Step(1);
    EXPECT_EQ(hand->transform()->position(), (Vector3{3.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(hand->transform()->eulerAngles().z, 45.0f, 1e-3f);

    // Out of range weights are clamped; an unbound goal leaves the hand alone.
    a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 7.0f);
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
    a->BindIKGoal(AvatarIKGoal::RightHand, nullptr);
    ik->anchor = Vector3{-5.0f, 0.0f, 0.0f};
    Step(1);
    EXPECT_EQ(hand->transform()->position(), (Vector3{3.0f, 0.0f, 0.0f}));
    // The goal keeps the newest target even with nothing bound to it; only the write to the hand's
    // transform is left out.
    EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::RightHand), (Vector3{-5.0f, 0.0f, 0.0f}));
}

TEST_F(AnimatorWorldTest, DeactivationReturnsToTheDefaultsUnlessAskedToKeepTheState) {
    GameObject* go = GameObject::Create("Screen");
    auto* a = go->AddComponent<Animator>(DoorController(false));
    a->SetBool("SHOW", true);
    Step(10);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    go->SetActive(false);
    // The reset happens inside SetActive itself: parameter and state are back at their defaults
    // before another frame is stepped.
    EXPECT_FALSE(a->GetBool("SHOW"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    go->SetActive(true);
    Step(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Closed"));

    a->keepAnimatorStateOnDisable(true);
    a->SetBool("SHOW", true);
    Step(10);
    // This time the component is disabled rather than its object, and the kept SHOW and Open must
    // outlast three frames without the animator being reset.
    a->enabled(false);
    Step(3);
    EXPECT_TRUE(a->GetBool("SHOW"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Open"));
}

// On leaving its state, finds a component on the animator's object, as screen
// adapters do.
class Doorbell : public Script {
public:
    int rings = 0;
};
class RingOnExit : public StateMachineBehaviour {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int) override {
        // An object without a Doorbell is passed over, so the same controller can drive objects
        // that have none.
        if (auto* bell = animator.GetComponent<Doorbell>()) bell->rings += info.IsName("Opening") ? 1 : 0;
    }
};

TEST_F(AnimatorWorldTest, StateBehavioursReachComponentsBesideTheirAnimator) {
    auto c = DoorController(false);
    // Index 1 is Opening. The behaviour goes on the shared controller before an animator is made
    // from it.
    c->layer(0).states[1].AddStateMachineBehaviour<RingOnExit>();
    GameObject* go = GameObject::Create("Door");
    auto* bell = go->AddComponent<Doorbell>();
    auto* a = go->AddComponent<Animator>(c);
    a->SetBool("SHOW", true);
    // 12 steps are 0.6 s, enough to enter Opening and leave it once for Open, where the door
    // stays; so one ring.
    Step(12);
    EXPECT_EQ(bell->rings, 1);
    // Two animators on one controller each have their own behaviour instances.
    GameObject* other = GameObject::Create("Other");
    auto* a2 = other->AddComponent<Animator>(c);
    EXPECT_NE(a->GetBehaviour<RingOnExit>(), a2->GetBehaviour<RingOnExit>());
}

TEST_F(AnimatorWorldTest, EventHandlerThatDestroysItsObjectEndsTheStepSafely) {
    auto c = DoorController(true);
    auto clip = std::make_shared<AnimationClip>("Pop");
    AnimationEvent e;
    // Time 0 on the starting state's clip makes the event fire in the very first step.
    e.time = 0.0f;
    e.functionName = "Vanish";
    clip->AddEvent(e);
    clip->length(1.0f);
    c->layer(0).states[0].motion = clip;
    GameObject* go = GameObject::Create("Popup");
    go->AddComponent<OrderProbe>();
    auto* a = go->AddComponent<Animator>(c);
    // The handler frees the object, and with it the animator that is calling it, in the middle of
    // that animator's step. From here on `go` and `a` may only be used until the step; afterwards
    // only the Ref can be asked.
    a->AddEventHandler("Vanish", [go] { Object::DestroyImmediate(go); });
    Ref<GameObject> ref(go);
    Step(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(std::count(order.begin(), order.end(), "IK0"), 0);  // the step ended with the object
    // Further frames check that the animation pass no longer holds the destroyed animator.
    Step(2);
}

// A screen adapter whose method an animation event calls.
class EventReceiver : public Script {
public:
    int* calls = nullptr;
    void ANIM_EVENT_Done() { ++*calls; }
};

TEST_F(AnimatorWorldTest, EventHandlersOfADestroyedScriptAreSkipped) {
    auto c = DoorController(false);
    auto clip = std::make_shared<AnimationClip>("Loop");
    AnimationEvent e;
    e.time = 0.05f;
    e.functionName = "ANIM_EVENT_Done";
    clip->AddEvent(e);
    clip->length(0.1f);
    clip->wrapMode(WrapMode::Loop);
    c->layer(0).states[0].motion = clip;
    GameObject* go = GameObject::Create("Screen");
    auto* a = go->AddComponent<Animator>(c);
    int calls = 0;
    auto* receiver = go->AddComponent<EventReceiver>();
    receiver->calls = &calls;
    // The second argument names the script that the handler belongs to. The lambda holds a bare
    // pointer to it, so the animator has to skip the handler once that script is gone.
    a->AddEventHandler("ANIM_EVENT_Done", receiver, [receiver] { receiver->ANIM_EVENT_Done(); });
    // Four steps are 0.2 s, two rounds of the 0.1 s clip; the event at 0.05 is passed at 0.05 and
    // 0.15, giving 2 calls.
    Step(4);
    EXPECT_EQ(calls, 2);
    Object::DestroyImmediate(receiver);
    Step(4);
    EXPECT_EQ(calls, 2);
    // Two more rounds went by after the script was destroyed. Its event still counts as handled,
    // so it is dropped without the warning.
    EXPECT_EQ(CountLogs(LogType::Warning), 0);
}

}  // namespace
