// Start-up steps queued with the initialisation facade and run as jobs.
#include <gtest/gtest.h>

#include "engine/loop/Statics.h"
#include "engine/platform/Screen.h"
#include "engine/loop/Time.h"
#include "engine/transform/Transform.h"
#include "shell/startup/InitialisationFacade.h"
#include "shell/startup/InitialisationObject.h"
#include "shell/startup/InitialisationProxy.h"
#include "shell/startup/StartupComponents.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace TrelkEngine;

namespace {

// Runs start-up steps through the initialisation facade one frame at a time and checks in which
// frame each starts and finishes. A scene is put together between BeginConstruction and
// EndConstruction, so that fields such as dependencies and frame counts are set before anything
// wakes; Step then lets the facade make its passes. Finished steps add their object's name to the
// list this pointer refers to, which gives the tests their completion order. Further tests cover
// the proxy for foreign scripts, the ordering by number prefix, the boot parameters and the sleep
// setting.
std::vector<std::string>* g_log = nullptr;

// A step that runs for `frames` updates after it starts.
class TestStep : public InitialisationObject {
public:
    int frames = 0;
    int startedAtFrame = -1;
    int finishedAtFrame = -1;

protected:
    void startInitialising() override {
        startedAtFrame = static_cast<int>(Time::frameCount());
        // With no frames to wait the step is finished inside its own start and needs no update.
        _currentState = frames == 0 ? InitialisationState::FINISHED : InitialisationState::INITIALISING;
        if (_currentState == InitialisationState::FINISHED) Done();
    }
    InitialisationState updateInitialisation() override {
        // The first update falls in the frame of the start. With frames at 2, a start in frame 1
        // leaves 1, and frame 2 brings it to 0 and finishes the step.
        if (_currentState == InitialisationState::INITIALISING && --frames <= 0) {
            Done();
            return InitialisationState::FINISHED;
        }
        return _currentState;
    }

private:
    void Done() {
        finishedAtFrame = static_cast<int>(Time::frameCount());
        // The log is set just for StartupTest, so the pointer has to be checked before use.
        if (g_log) g_log->push_back(gameObject()->name());
    }
};

class StartupTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log = &order;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Cleared after the base tear-down, so the log is still valid while the world is taken
        // down. The list itself dies with the fixture, and the pointer must not outlast it.
        g_log = nullptr;
    }
    // Builds the facade with steps as children, as a scene would (all created, then woken).
    InitialisationFacade* Build(const std::vector<std::string>& names, bool numbered = false,
                                std::vector<TestStep*>* out = nullptr) {
        World::Get().BeginConstruction();
        auto* go = GameObject::Create("Init");
        auto* facade = go->AddComponent<InitialisationFacade>();
        facade->_orderByNumberPrefix = numbered;
        for (const auto& n : names) {
            auto* step = GameObject::Create(n, go->transform())->AddComponent<TestStep>();
            // Filled in the order of the names passed in, so a test can find its steps by index
            // whatever order they run in.
            if (out) out->push_back(step);
        }
        World::Get().EndConstruction();
        return facade;
    }
    std::vector<std::string> order;
};

TEST_F(StartupTest, DependentStartsInTheSamePassWhenItsDependencyIsListedFirst) {
    std::vector<TestStep*> s;
    World::Get().BeginConstruction();
    auto* go = GameObject::Create("Init");
    go->AddComponent<InitialisationFacade>();
    auto* a = GameObject::Create("A", go->transform())->AddComponent<TestStep>();
    auto* b = GameObject::Create("B", go->transform())->AddComponent<TestStep>();
    b->_initDepends.push_back(a);
    // Frame 1 starts A and uses up one of its two frames. In frame 2 A finishes, and B, which
    // comes later in the list, finds its dependency done in the same pass.
    a->frames = 2;
    World::Get().EndConstruction();
    Step();
    EXPECT_EQ(a->startedAtFrame, 1);  // the frame in which the facade starts
    EXPECT_EQ(b->startedAtFrame, -1);
    Step();
    EXPECT_EQ(a->finishedAtFrame, 2);
    EXPECT_EQ(b->startedAtFrame, 2);  // same pass as A's finish
}

TEST_F(StartupTest, DependentListedFirstStartsOneFrameLater) {
    World::Get().BeginConstruction();
    auto* go = GameObject::Create("Init");
    go->AddComponent<InitialisationFacade>();
    // B is created first and so is looked at before A. In frame 1 A is not yet finished when B has
    // its turn, although it finishes later in that pass, so B starts in frame 2.
    auto* b = GameObject::Create("B", go->transform())->AddComponent<TestStep>();
    auto* a = GameObject::Create("A", go->transform())->AddComponent<TestStep>();
    b->_initDepends.push_back(a);
    World::Get().EndConstruction();
    Step();
    EXPECT_EQ(a->finishedAtFrame, 1);
    EXPECT_EQ(b->startedAtFrame, -1);
    Step();
    EXPECT_EQ(b->startedAtFrame, 2);
}

TEST_F(StartupTest, StepOnAnInactiveChildIsQueuedByTheFacadeAndKeepsItsStateWhenActivated) {
    World::Get().BeginConstruction();
    auto* go = GameObject::Create("Init");
    auto* facade = go->AddComponent<InitialisationFacade>();
    auto* child = GameObject::Create("Hidden", go->transform());
    child->SetActive(false);
    auto* step = child->AddComponent<TestStep>();
    step->frames = 3;
    World::Get().EndConstruction();
    Step();
    EXPECT_EQ(step->startedAtFrame, 1);
    // The step has started although its own object has not woken, so it was the facade that queued
    // it and not the step's creation hook.
    EXPECT_FALSE(step->hasAwoken());
    child->SetActive(true);  // its creation hook runs now and queues again: no restart
    Step(3);
    EXPECT_EQ(step->startedAtFrame, 1);
    EXPECT_EQ(step->_pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_TRUE(facade->_pHasFinished());
}

TEST_F(StartupTest, StepMadeBeforeAnyFacadeCreatesOneAndWaitsForItsStart) {
    EXPECT_FALSE(InitialisationFacade::_pExists());
    // Made outside a construction block and with no facade in the world, so creating the step has
    // to create the facade too. The step still waits for the next frame to start.
    auto* step = GameObject::Create("Lonely")->AddComponent<TestStep>();
    ASSERT_TRUE(InitialisationFacade::_pExists());
    EXPECT_EQ(InitialisationFacade::_pInstance()->gameObject()->name(), "TrelkEngine.InitialisationFacade");
    EXPECT_FALSE(InitialisationFacade::_pInstance()->_pHasFinished());
    Step();
    EXPECT_EQ(step->finishedAtFrame, 1);
}

TEST_F(StartupTest, FinishedCallbacksRunOnceAndNewOnesWaitForTheNextCompletion) {
    EXPECT_TRUE(InitialisationFacade::_pInstance()->_pHasFinished());  // before any step has queued
    // The check above brought a facade into being, so it is removed and the statics and world are
    // set up afresh before the real scene is built.
    Object::DestroyImmediate(InitialisationFacade::_pInstance()->gameObject());
    Statics::ResetAll();
    World::Get().Init(std::make_unique<FixedFrameClock>(kFrame));
    auto* facade = Build({"A"});
    EXPECT_FALSE(facade->_pHasFinished());
    int first = 0, added = 0;
    facade->_pOnFinished().Add([&] {
        ++first;
        // Registers a callback while the finished callbacks are running. It must not run for the
        // same completion, or a callback that adds itself again would go on without end.
        facade->_pOnFinished().Add([&] { ++added; });
    });
    Step(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    // A later scene's step: only the callback added meanwhile runs.
    GameObject::Create("Later")->AddComponent<TestStep>()->frames = 1;
    Step(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
}

TEST_F(StartupTest, NumberPrefixedStepsFormAChainInNumericOrder) {
    std::vector<TestStep*> s;
    Build({"Sound", "2.1", "10", "2"}, true, &s);
    auto* sound = s[0];
    auto* s21 = s[1];
    auto* s10 = s[2];
    auto* s2 = s[3];
    // The chain is in place before the first Step. The names sort as numbers to 2, 2.1, 10, and
    // each numbered step waits for the one before it; as text, "10" would come first. "Sound" has
    // no number and stays outside the chain.
    EXPECT_TRUE(sound->_initDepends.empty());
    EXPECT_EQ(s21->_initDepends, (std::vector<InitialisationObject*>{s2}));
    EXPECT_EQ(s10->_initDepends, (std::vector<InitialisationObject*>{s21}));
    EXPECT_TRUE(s2->_initDepends.empty());
    Step(4);
    EXPECT_EQ(order.front(), "Sound");
    EXPECT_EQ(std::vector<std::string>(order.begin() + 1, order.end()),
              (std::vector<std::string>{"2", "2.1", "10"}));
}

TEST(NumberPrefixOrderTest, ComparesDotSeparatedNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Fields are compared as numbers from left to right, so 1.2 comes before 1.10. A missing field
    // counts as 0, which makes "2" equal to "2.0" but puts "1" before "1.1". Text after the number
    // is ignored, and names without a number are equal to each other and come before numbered
    // ones.
    const Case cases[] = {
        {"1.2", "1.10", -1}, {"1", "1.1", -1},  {"2", "2.0", 0},     {"1a", "1b", 0},
        {"Sound", "1", -1},  {"Alpha", "Beta", 0}, {"10", "9", 1},   {"", "3", -1},
        // digit runs saturate instead of overflowing
        {"99999999999", "99999999998", 0}, {"2147483647", "99999999999", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InitialisationFacade::CompareByNumberPrefix(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, since a sort needs a comparison that agrees
        // with itself in both directions.
        EXPECT_EQ(InitialisationFacade::CompareByNumberPrefix(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST_F(StartupTest, DestroyingAStepOthersWaitForLetsThemStart) {
    World::Get().BeginConstruction();
    auto* go = GameObject::Create("Init");
    go->AddComponent<InitialisationFacade>();
    auto* blocker = GameObject::Create("Blocker", go->transform())->AddComponent<TestStep>();
    // Long enough that the blocker cannot finish within the test, so the waiter can start only
    // because the blocker is removed.
    blocker->frames = 1000;
    auto* waiter = GameObject::Create("Waiter", go->transform())->AddComponent<TestStep>();
    waiter->_initDepends.push_back(blocker);
    World::Get().EndConstruction();
    Step(3);
    EXPECT_EQ(waiter->startedAtFrame, -1);
    Object::Destroy(blocker->gameObject());
    Step(2);
    // This fixes that the waiter starts within the two frames after the removal, not in which of
    // them.
    EXPECT_NE(waiter->startedAtFrame, -1);
}

// A script without the ITarget interface, used to make the proxy refuse it.
class NotATarget : public Script {};

class Target : public Script, public InitialisationProxy::ITarget {
public:
    // Starts as FINISHED, so that the WAITING_TO_START seen after construction must have been
    // written by the proxy.
    InitialisationState state = InitialisationState::FINISHED;
    int updatesLeft = 2;
    InitialisationState _pInitialisationState() const override { return state; }
    void _pInitialisationState(InitialisationState s) override { state = s; }
    void OnStartInitialising() override { state = InitialisationState::INITIALISING; }
    InitialisationState OnUpdateInitialising() override {
        // With updatesLeft at 2, the first call returns INITIALISING and the second FINISHED. The
        // result goes to the caller and is not stored in state here.
        return --updatesLeft <= 0 ? InitialisationState::FINISHED : InitialisationState::INITIALISING;
    }
};

TEST_F(StartupTest, ProxyDrivesItsTargetAndRefusesNonTargets) {
    World::Get().BeginConstruction();
    auto* go = GameObject::Create("Init");
    auto* facade = go->AddComponent<InitialisationFacade>();
    auto* holder = GameObject::Create("Holder", go->transform());
    auto* target = holder->AddComponent<Target>();
    auto* proxy = holder->AddComponent<InitialisationProxy>();
    proxy->_targetScript = target;
    auto* bad = GameObject::Create("Bad")->AddComponent<NotATarget>();
    auto* badProxy = bad->gameObject()->AddComponent<InitialisationProxy>();
    // Set before construction ends, because the proxy checks its target when it wakes; the error
    // is expected before the first Step.
    badProxy->_targetScript = bad;
    World::Get().EndConstruction();
    EXPECT_TRUE(HasLog(LogType::Error,
                       "[InitialisationProxy] Target script 'Bad (NotATarget)' does not implement ITarget interface"));
    EXPECT_EQ(target->state, InitialisationState::WAITING_TO_START);
    EXPECT_TRUE(InitialisationProxy::IsProxied(target));
    Step(3);
    EXPECT_EQ(proxy->_pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_TRUE(facade->_pHasFinished());  // the refused proxy never joined
}

TEST_F(StartupTest, AddingADependencyToAFinishedStepWarns) {
    Build({"A"});
    Step(2);
    // Looked up before B is created, while A is the one TestStep in the world, so the search
    // cannot return the wrong step.
    auto* a = FindObjectOfType<TestStep>();
    auto* other = GameObject::Create("B")->AddComponent<TestStep>();
    a->AddInitialisationDependency(other);
    EXPECT_TRUE(HasLog(LogType::Warning,
                       "[InitialisationObject] Adding dependency: New dependency will have no effect because "
                       "initialisaion has already finished"));
    // The warning does not reject the dependency: it is still added to the list, but the step has
    // finished and will not wait for it.
    EXPECT_EQ(a->_initDepends.size(), 1u);
}

TEST_F(StartupTest, BootStepFinishesAtOnceAndPersists) {
    World::Get().BeginConstruction();
    auto* go = GameObject::Create("Init");
    go->AddComponent<InitialisationFacade>();
    auto* boot = GameObject::Create("Boot", go->transform())->AddComponent<WebGLBootParams>();
    World::Get().EndConstruction();
    Step();
    EXPECT_EQ(boot->_pInitialisationState(), InitialisationState::FINISHED);
    // The test sets no parameters, so this is the value the component starts with.
    EXPECT_EQ(boot->_editorBootParams, "lang=EN");
}

}  // namespace

namespace {

class BootParamsTest : public testing_support::EngineFixture {};

TEST_F(BootParamsTest, WebAddressesPassRelativePathsStayInsideAndTheRestIsRefused) {
    EXPECT_EQ(BootParams::GetBootParam("lang"), "");
    const std::string base = BootParams::FULL_DATA_PATH();
    struct Case {
        const char* in;
        std::string out;
    };
    // The address is unescaped once and judged by the result, so "%2Fetc%2Fpasswd" is refused just
    // like "/etc/passwd". "%252e%252e/secret.txt" becomes "%2e%2e/secret.txt" and is refused for
    // the escapes still in it. "httpfoo" merely begins like a web address, so it is treated as a
    // relative path and joined to the data folder. A refusal is returned as an empty string.
    const Case cases[] = {
        {"https://example.org/a?b=1", "https://example.org/a?b=1"},
        {"http%3A%2F%2Fexample.org%2Fx", "http://example.org/x"},  // unescaped first
        {"levels/one.json", base + "/levels/one.json"},
        {"my%20file.txt", base + "/my file.txt"},
        {"/etc/passwd", ""},
        {"%2Fetc%2Fpasswd", ""},
        {"../secret", ""},
        {"a/%2E%2E/b", ""},
        {"%252e%252e/secret.txt", ""},  // decoded once only: what is left must not decode again
        {"a/%252F..%252Fb", ""},
        {"javascript:alert(1)", ""},
        {"httpfoo", base + "/httpfoo"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BootParams::ValidateURL(c.in), c.out) << c.in;
    EXPECT_TRUE(HasLog(LogType::Error, "[BootParams] Refused address: ../secret"));
}

class SleepTest : public testing_support::EngineFixture {};

TEST_F(SleepTest, SleepTimeoutComponentAppliesItsSettingWhenCreated) {
    World::Get().BeginConstruction();
    auto* c = GameObject::Create("sleep")->AddComponent<SetScreenSleepTimeout>();
    // Set before construction ends, so the component finds the value when it wakes. No frame is
    // stepped, so the setting has to take effect at creation, where NEVER_SLEEP becomes -1 on the
    // screen.
    c->_sleepTimeout = SetScreenSleepTimeout::ESleepTimeout::NEVER_SLEEP;
    World::Get().EndConstruction();
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
}

}  // namespace
