// The trigger rules: nothing fires in the first second of game time, two
// activations need more than a second between them, a single-use trigger
// fires once, and targets follow the trigger's state (chains included).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/object/Object.h"
#include "game/level/Trigger.h"
#include "tests/game/level/LevelTestSupport.h"

using game::Trigger;
using level_tests::RecordingToggleable;

namespace {

using Calls = std::vector<std::pair<bool, bool>>;

// Runs triggers on a clock of quarter-second frames and checks when TryToTrigger accepts an
// activation and which state then reaches the targets. Tests build triggers and recording targets
// with Make, step past the first second, activate and read the results. Each recorded call is a
// pair of new state and animated flag. Start-up calls are recorded too, so tests that compare a
// whole list clear it first. Step(5) from the start brings game time to 1.25, the first frame on
// which a trigger can fire.
class TriggerTest : public level_tests::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Quarter-second frames are exact in binary, so game time lands on 1.0 exactly.
        SetFrameTime(0.25);
    }
};

TEST_F(TriggerTest, NothingFiresUntilGameTimeIsPastOneSecond) {
    Trigger* t = Make<Trigger>("Trigger");
    EXPECT_FALSE(t->_pCanBeTriggered());
    EXPECT_FALSE(t->TryToTrigger());
    Step(4);  // game time 1.0: not yet past the first second
    ASSERT_DOUBLE_EQ(engine::Time::timeAsDouble(), 1.0);
    EXPECT_FALSE(t->TryToTrigger());
    EXPECT_FALSE(t->_pState());
    // A refused attempt leaves no trace: neither the state nor the has-been-triggered flag
    // changes.
    EXPECT_FALSE(t->_pHasBeenTriggered());
    Step();  // 1.25
    EXPECT_TRUE(t->_pCanBeTriggered());
    EXPECT_TRUE(t->TryToTrigger());
    EXPECT_TRUE(t->_pState());
    EXPECT_TRUE(t->_pHasBeenTriggered());
    EXPECT_FLOAT_EQ(t->_pTimeOfLastTrigger(), 1.25f);
}

TEST_F(TriggerTest, ActivationsNeedMoreThanOneSecondBetweenThem) {
    Trigger* t = Make<Trigger>("Trigger");
    Step(5);  // 1.25
    ASSERT_TRUE(t->TryToTrigger());
    EXPECT_FALSE(t->TryToTrigger()) << "same instant";
    Step(4);  // 2.25: exactly one second later is not enough
    EXPECT_FALSE(t->TryToTrigger());
    EXPECT_TRUE(t->_pState());
    Step();  // 2.5
    // The pause counts from the last accepted activation: 2.5 - 1.25 = 1.25 s. Had the refused
    // attempt at 2.25 restarted it, only 0.25 s would have passed and this would fail.
    EXPECT_TRUE(t->TryToTrigger());
    EXPECT_FALSE(t->_pState()) << "each activation flips the state";
    EXPECT_FLOAT_EQ(t->_pTimeOfLastTrigger(), 2.5f);
}

TEST_F(TriggerTest, SingleUseTriggerFiresOnceOnly) {
    Trigger* t = Make<Trigger>("Once", [](Trigger* t) { t->_canBeTriggeredMultipleTimes = false; });
    Step(5);
    ASSERT_TRUE(t->TryToTrigger());
    // Far longer than the one-second pause, so the single-use setting is the only thing left to
    // refuse the next attempt.
    Step(40);  // ten seconds later
    EXPECT_FALSE(t->_pCanBeTriggered());
    EXPECT_FALSE(t->TryToTrigger());
    EXPECT_TRUE(t->_pState());
}

TEST_F(TriggerTest, TargetsTakeTheTriggersNewStateNotTheirOwnNegation) {
    RecordingToggleable* off = Make<RecordingToggleable>("Off");
    RecordingToggleable* on = Make<RecordingToggleable>("On", [](RecordingToggleable* r) { r->_initialState = true; });
    Trigger* t = Make<Trigger>("Trigger", [&](Trigger* t) { t->_targets = {off, on}; });
    Step(5);
    // Drops the calls made during start-up, so that the lists below hold the activation alone.
    off->calls.clear();
    on->calls.clear();

    ASSERT_TRUE(t->TryToTrigger());
    EXPECT_EQ(off->calls, (Calls{{true, true}}));
    EXPECT_EQ(on->calls, (Calls{{true, true}})) << "an 'on' target stays on: it follows, it is not flipped";
    // 1.25 s clears the pause. The second activation turns the trigger off, and both targets
    // follow it whatever state they began in.
    Step(5);
    ASSERT_TRUE(t->TryToTrigger());
    EXPECT_FALSE(off->_pState());
    EXPECT_FALSE(on->_pState());
}

TEST_F(TriggerTest, TargetsAreSetInListOrder) {
    std::vector<const char*> order;
    // The base call keeps the normal recording, then the label is logged. The log pointer is
    // checked because SetState can already run inside Make, before the pointer is assigned.
    struct Named : RecordingToggleable {
        std::vector<const char*>* log = nullptr;
        const char* label = "";
        void SetState(bool s, bool a) override {
            RecordingToggleable::SetState(s, a);
            if (log) log->push_back(label);
        }
    };
    Named* first = Make<Named>("First");
    Named* second = Make<Named>("Second");
    first->log = second->log = &order;
    first->label = "first";
    second->label = "second";
    // The list reverses the order of creation, so a trigger that went by creation order would
    // fail.
    Trigger* t = Make<Trigger>("Trigger", [&](Trigger* t) { t->_targets = {second, first}; });
    Step(5);
    order.clear();
    t->TryToTrigger();
    EXPECT_EQ(order, (std::vector<const char*>{"second", "first"}));
}

TEST_F(TriggerTest, TriggerOnAtStartPushesItsStateWithoutAnimation) {
    RecordingToggleable* target = Make<RecordingToggleable>("Target");
    target->calls.clear();  // its own initial state
    Trigger* t = Make<Trigger>("Trigger", [&](Trigger* t) {
        t->_initialState = true;
        t->_targets = {target};
    });
    Step();  // the trigger's first active frame
    EXPECT_TRUE(t->_pState());
    EXPECT_TRUE(target->_pState());
    // Without this check an empty list would let the loop below pass with nothing tested.
    ASSERT_FALSE(target->calls.empty());
    for (const auto& call : target->calls) {
        EXPECT_TRUE(call.first);
        EXPECT_FALSE(call.second) << "start-up changes are never animated";
    }
    EXPECT_FALSE(t->_pHasBeenTriggered()) << "applying the initial state is not an activation";
}

TEST_F(TriggerTest, StartPushWinsOverTheTargetsOwnInitialState) {
    // The target wakes after the trigger and applies its own initial state;
    // the trigger's first active frame puts it back in line.
    Trigger* t = nullptr;
    RecordingToggleable* target = nullptr;
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // With the parent switched off, both objects are built asleep and the target list can be
    // filled before either wakes.
    holder->SetActive(false);
    t = Make<Trigger>("Trigger", [&](Trigger* tr) { tr->_initialState = true; }, holder->transform());
    target = Make<RecordingToggleable>("Target", nullptr, holder->transform());
    t->_targets = {target};
    holder->SetActive(true);  // both wake: the trigger first, then the target (off)
    EXPECT_FALSE(target->_pState());
    Step();
    EXPECT_TRUE(target->_pState());
}

TEST_F(TriggerTest, ChainedTriggerPassesTheStateOnWithoutCountingAsActivated) {
    RecordingToggleable* end = Make<RecordingToggleable>("End");
    Trigger* middle = Make<Trigger>("Middle", [&](Trigger* t) {
        t->_targets = {end};
        // Single use makes the check strict: if a state passed on from head counted as an
        // activation, middle's own attempt further down would be refused.
        t->_canBeTriggeredMultipleTimes = false;
    });
    Trigger* head = Make<Trigger>("Head", [&](Trigger* t) { t->_targets = {middle}; });
    Step(5);
    ASSERT_TRUE(head->TryToTrigger());
    // No step lies between the activation and these checks: the state runs from head through
    // middle to end within the one call.
    EXPECT_TRUE(middle->_pState());
    EXPECT_TRUE(end->_pState());
    EXPECT_EQ(end->calls.back(), (std::pair<bool, bool>{true, true}));
    EXPECT_FALSE(middle->_pHasBeenTriggered());
    EXPECT_FLOAT_EQ(middle->_pTimeOfLastTrigger(), 0.0f);
    // Not used up and not waiting out a re-trigger time: it fires at once.
    EXPECT_TRUE(middle->TryToTrigger());
    // Head had set middle to on, so middle's own activation flips it to off and takes end along.
    // Head and middle now differ, and nothing brings them back in line.
    EXPECT_FALSE(middle->_pState());
    EXPECT_FALSE(end->_pState());
    EXPECT_TRUE(head->_pState()) << "a target never reaches back to its trigger";
}

TEST_F(TriggerTest, MissingTargetIsReportedAndTheRestStillFollow) {
    RecordingToggleable* gone = Make<RecordingToggleable>("Gone");
    RecordingToggleable* kept = Make<RecordingToggleable>("Kept");
    // Slot 0 has a live target that is destroyed next, slot 1 never has one, and slot 2 must still
    // be reached after both.
    Trigger* t = Make<Trigger>("Switch", [&](Trigger* t) { t->_targets = {gone, nullptr, kept}; });
    engine::Object::DestroyImmediate(gone->gameObject());
    Step(5);
    // Only warnings given by the activation itself are to be counted.
    ClearLogs();
    ASSERT_TRUE(t->TryToTrigger());
    EXPECT_TRUE(kept->_pState());
    EXPECT_TRUE(HasLog(engine::LogType::Warning, "[Trigger] Target 0 of \"Switch\" is missing"));
    EXPECT_TRUE(HasLog(engine::LogType::Warning, "[Trigger] Target 1 of \"Switch\" is missing"));
}

TEST_F(TriggerTest, TargetLoopIsCutInsteadOfRecursing) {
    Trigger* a = Make<Trigger>("A");
    Trigger* b = Make<Trigger>("B", [&](Trigger* t) { t->_targets = {a}; });
    // Filled in afterwards, because the loop needs both triggers to exist: a leads to b and b back
    // to a.
    a->_targets = {b};
    Trigger* self = Make<Trigger>("Self");
    self->_targets = {self};
    Step(5);
    ClearLogs();
    ASSERT_TRUE(a->TryToTrigger());
    // The state goes from a to b and stops on coming back to a, so each is set on and a is not
    // flipped again. The warning names the trigger where the loop closes.
    EXPECT_TRUE(a->_pState());
    EXPECT_TRUE(b->_pState());
    EXPECT_TRUE(HasLog(engine::LogType::Warning, "[Trigger] Targets of \"A\" lead back to it; the loop is cut here"));
    ASSERT_TRUE(self->TryToTrigger());
    EXPECT_TRUE(self->_pState());
    EXPECT_TRUE(HasLog(engine::LogType::Warning, "[Trigger] Targets of \"Self\" lead back to it; the loop is cut here"));
}

TEST_F(TriggerTest, TargetReachedTwiceWithoutALoopIsNoLoop) {
    // Two triggers share a target trigger: it is set twice, and nothing is cut.
    RecordingToggleable* end = Make<RecordingToggleable>("End");
    Trigger* shared = Make<Trigger>("Shared", [&](Trigger* t) { t->_targets = {end}; });
    Trigger* left = Make<Trigger>("Left", [&](Trigger* t) { t->_targets = {shared}; });
    Trigger* right = Make<Trigger>("Right", [&](Trigger* t) { t->_targets = {shared}; });
    // The state reaches shared once through left and once through right. The first pass is over
    // when the second begins, so meeting the same trigger twice must be told apart from meeting it
    // while it is still passing its state on.
    Trigger* head = Make<Trigger>("Head", [&](Trigger* t) { t->_targets = {left, right}; });
    Step(5);
    ClearLogs();
    end->calls.clear();
    ASSERT_TRUE(head->TryToTrigger());
    // Two equal calls: the state is handed over rather than flipped, so the second visit leaves
    // end on.
    EXPECT_EQ(end->calls, (Calls{{true, true}, {true, true}}));
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 0);
}

}  // namespace
