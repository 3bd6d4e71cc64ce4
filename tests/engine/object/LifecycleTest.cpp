// Lifecycle order, activation, deferred destruction and weak handles.
#include <gtest/gtest.h>

#include "engine/loop/Time.h"
#include "engine/object/Find.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Points at the running test's trace, so that recorders can write to it without being handed a
// reference. It is null outside a test of this fixture, and Note then drops the entry.
std::vector<std::string>* g_trace = nullptr;

// Writes its callbacks to the shared trace as "id.Callback". Update and LateUpdate are noted the
// first time and then merely counted or skipped, so a full start-up adds five entries however many
// frames follow.
class Recorder : public Script {
public:
    std::string id = "r";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("Start"); }
    void OnFixedUpdate() override { ++fixedUpdates; }
    void OnUpdate() override {
        ++updates;
        if (updates == 1) Note("Update");
    }
    void OnLateUpdate() override {
        // The test on updates ties this entry to the first update. The flag stops a repeat if a
        // late update comes while the count is still 1.
        if (updates == 1 && !lateNoted) {
            lateNoted = true;
            Note("LateUpdate");
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("Quit"); }
    int updates = 0;
    int fixedUpdates = 0;
    bool lateNoted = false;

private:
    void Note(const char* what) {
        if (g_trace) g_trace->push_back(id + "." + what);
    }
};

class LifecycleTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_trace = &trace;
    }
    void TearDown() override {
        // The base tear-down comes first, while the pointer is still set, so callbacks run by it
        // have a live vector to write to. Clearing the pointer afterwards keeps it from outliving
        // the vector, which is a member of this fixture.
        EngineFixture::TearDown();
        g_trace = nullptr;
    }
    std::vector<std::string> trace;
};

TEST_F(LifecycleTest, CallbacksRunInOrderAcrossFrames) {
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(trace, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));  // inside AddComponent
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
    Object::Destroy(go);
    EXPECT_TRUE(r->IsAlive());  // deferred to the end of the frame
    Step();
    EXPECT_EQ(trace.back(), "r.OnDestroy");
    EXPECT_EQ(trace[trace.size() - 2], "r.OnDisable");
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto* go = GameObject::Create("A");
    // Must precede AddComponent, which would otherwise run Awake and OnEnable on the spot.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(trace.empty());
    go->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Step();
    // Two entries from the activation, then Start, Update and LateUpdate from the frame.
    EXPECT_EQ(trace.size(), 5u);
}

TEST_F(LifecycleTest, AncestorDeactivationDisablesChildrenAndStopsUpdates) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->transform());
    auto* r = child->AddComponent<Recorder>();
    Step();
    parent->SetActive(false);
    EXPECT_EQ(trace.back(), "r.OnDisable");
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched by its parent, which is why switching the parent back on
    // is enough to enable the script again.
    EXPECT_TRUE(child->activeSelf());
    const int before = r->updates;
    Step(3);
    EXPECT_EQ(r->updates, before);
    parent->SetActive(true);
    EXPECT_EQ(trace.back(), "r.OnEnable");
    Step();
    EXPECT_EQ(r->updates, before + 1);
}

TEST_F(LifecycleTest, DisabledScriptAwakesButStartsOnlyWhenEnabled) {
    auto* go = GameObject::Create("A");
    // Construction mode holds the callbacks back until EndConstruction. Without it AddComponent
    // would run OnEnable before the script could be disabled.
    World::Get().BeginConstruction();
    auto* r = go->AddComponent<Recorder>();
    r->enabled(false);
    World::Get().EndConstruction();
    // Awake depends on the object being active, not on the script being enabled; OnEnable and
    // Start wait for the script.
    EXPECT_EQ(trace, (std::vector<std::string>{"r.Awake"}));
    Step(2);
    EXPECT_EQ(r->updates, 0);
    r->enabled(true);
    Step();
    // The two disabled frames left the update count at 0, so the first real update is still noted
    // here.
    EXPECT_EQ(trace, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, RefReadsNullAfterDestroy) {
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Ref<GameObject> goRef(go);
    Object::DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_TRUE(ref.IsDestroyed());
    Step();  // memory is released at the end of the frame; the handle stays null
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    Step();
    // Destroy is deferred for components as it is for objects, so a frame must pass before the
    // lookup comes back empty.
    Object::Destroy(r);
    Step();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(go->IsAlive());
    EXPECT_EQ(trace.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, FixedStepRunsByAccumulatedTime) {
    Time::fixedDeltaTime(0.02f);
    auto* r = GameObject::Create("A")->AddComponent<Recorder>();
    Step(6);  // 0.1 s of frames at 1/60 s: five 0.02 s steps
    // The first frame brings 0.0167 s, too little for a step. Each of the next five completes one,
    // the leftover shrinking from 0.0133 s after frame 2 to about nothing after frame 6.
    EXPECT_EQ(r->fixedUpdates, 5);
    EXPECT_EQ(Time::frameCount(), 6);
    EXPECT_NEAR(Time::time(), 0.1f, 1e-5f);
}

TEST_F(LifecycleTest, ShutdownRunsQuitThenDestroyForEveryObject) {
    GameObject::Create("A")->AddComponent<Recorder>();
    Step();
    // Drops the start-up entries so that the comparison covers the shutdown alone.
    trace.clear();
    World::Get().Shutdown();
    EXPECT_EQ(trace, (std::vector<std::string>{"r.Quit", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, LookupsInChildrenAreDepthFirstAndHonourActiveFlag) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->transform());
    auto* a1 = GameObject::Create("a1", a->transform());
    auto* b = GameObject::Create("b", root->transform());
    auto* ra1 = a1->AddComponent<Recorder>();
    auto* rb = b->AddComponent<Recorder>();
    // Depth first means a's whole branch is searched before b, so a1 wins although b is nearer to
    // the root.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra1);
    a->SetActive(false);
    // Switching a off makes a1 inactive in the hierarchy too, so the search moves on to b. Passing
    // true brings inactive objects back in.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), ra1);
    std::vector<Recorder*> all;
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all, (std::vector<Recorder*>{ra1, rb}));
    EXPECT_EQ(root->transform()->Find("a/a1"), a1->transform());
    // The search upwards begins with the object itself, so a1 finds its own transform and not that
    // of a.
    EXPECT_EQ(a1->GetComponentInParent<Transform>(true), a1->transform());
}

TEST_F(LifecycleTest, TemplatesBuildFreshClonesAndHonourTheActiveFlag) {
    // The factory adds the script while the object is still active, which would normally run Awake
    // and OnEnable. The empty trace below shows that building a template holds them back.
    Resources::RegisterTemplate("Thing", [] {
        auto* go = GameObject::Create("Thing");
        go->AddComponent<Recorder>()->id = "t";
        go->SetActive(false);
        return go;
    });
    auto* tmpl = Resources::LoadTemplate("Thing");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(trace.empty());  // a template copy runs no callbacks
    auto* clone = Instantiate(tmpl);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Thing (Clone)");
    // The inactive state set in the factory carries over to the clone, which therefore stays
    // silent until it is activated.
    EXPECT_FALSE(clone->activeSelf());
    EXPECT_TRUE(trace.empty());
    clone->SetActive(true);
    // The "t" prefix shows that the id set in the factory reached the clone.
    EXPECT_EQ(trace, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    // One result: the template's own Recorder is not counted among the scene's objects.
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    SceneManager::AddToBuildList("One", [](Scene) { GameObject::Create("one")->AddComponent<Recorder>()->id = "one"; });
    SceneManager::AddToBuildList("Two", [](Scene) { GameObject::Create("two"); });
    ASSERT_TRUE(SceneManager::LoadSceneNow("One"));
    // Made after scene One has loaded, so without the next call it would be replaced along with
    // that scene.
    auto* keeper = GameObject::Create("keeper");
    Object::DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("Two");
    EXPECT_NE(GameObject::Find("one"), nullptr);  // completes next frame
    Step();
    EXPECT_EQ(GameObject::Find("one"), nullptr);
    EXPECT_NE(GameObject::Find("two"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
    // Neither "two" nor "keeper" has a Recorder, so the last entry must come from the object of
    // the replaced scene.
    EXPECT_EQ(trace.back(), "one.OnDestroy");
    // An unknown scene name gives a false result and a logged error rather than an exception.
    EXPECT_FALSE(SceneManager::LoadScene("Missing"));
    EXPECT_TRUE(HasLogContaining(LogType::Error, "Missing"));
}

TEST_F(LifecycleTest, AsyncLoadWaitsForActivationPermission) {
    SceneManager::AddToBuildList("One", [](Scene) { GameObject::Create("one"); });
    auto op = SceneManager::LoadSceneAsync("One");
    ASSERT_TRUE(op);
    // Withheld before the first frame runs, so the load has no chance to finish early.
    op->allowSceneActivation(false);
    Step(5);
    EXPECT_FALSE(op->isDone());
    // Progress halts at 0.9 while activation is withheld; the last tenth stands for the activation
    // itself.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->allowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("one"), nullptr);
}

}  // namespace
