// The prefab pool: creation and parking, the policies when every instance is
// in use, growth, returns, the usage report, offline instances, the
// on-demand pool, and the pool surviving objects destroyed behind its back.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/pools/OnDemandPrefabPool.h"
#include "core/pools/PrefabPool.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::LogType;
using engine::Vector3;
using TrelkEngine::EInitializeType;
using TrelkEngine::PrefabPool;
using Policy = TrelkEngine::PrefabPool::EInstantiateFailedPolicy;

namespace {

// Records every pool callback it receives, in one shared trace.
std::vector<std::string>& Trace() {
    // The static outlives each test, so SetUp empties it. Tests also clear it midway to drop the
    // entries made while the pool was being filled.
    static std::vector<std::string> trace;
    return trace;
}

// A "Shot" carries two of these, tagged A and B, so the trace shows the order in which the
// components of one instance are called as well as the order of events.
class Recorder : public engine::Script, public PrefabPool::IPoolCallbacks {
public:
    explicit Recorder(std::string tag = "R") : _tag(std::move(tag)) {}
    void OnInstantiated(PrefabPool* pool) override {
        _pool = pool;
        Trace().push_back(_tag + ".instantiated");
    }
    void OnAllocatedFromPool() override { Trace().push_back(_tag + ".allocated"); }
    void OnReturnToPool() override { Trace().push_back(_tag + ".returned"); }
    void Awake() override { Trace().push_back(_tag + ".awake"); }
    PrefabPool* _pool = nullptr;
    std::string _tag;
};

// Builds of "Flaky" fail once the budget is spent, so a growth can fail midway.
int& FlakyBudget() {
    // This also outlives a test and SetUp does not reset it, so a test that builds "Flaky" has to
    // set the budget first.
    static int budget = 0;
    return budget;
}

class PrefabPoolTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Trace().clear();
        engine::Resources::RegisterTemplate("Shot", [] {
            GameObject* go = GameObject::Create("Shot");
            go->AddComponent<Recorder>("A");
            go->AddComponent<Recorder>("B");
            return go;
        });
        engine::Resources::RegisterTemplate("Spark", [] { return GameObject::Create("Spark"); });
        engine::Resources::RegisterTemplate("Flaky", []() -> GameObject* {
            // The old value is compared, so a budget of n allows exactly n builds: with 2, the
            // calls see 2, 1 and then 0, and the third fails. Later calls go below zero and keep
            // failing.
            if (FlakyBudget()-- <= 0) return nullptr;
            return GameObject::Create("Flaky");
        });
    }

    // Returns a pool that is filled in but, by default, not initialised: the prefab list and
    // policy must be set before the caller runs Initialize.
    PrefabPool* MakePool(std::vector<std::pair<const char*, int>> prefabs, Policy policy = Policy::FAIL) {
        PrefabPool* pool = GameObject::Create("Pool")->AddComponent<PrefabPool>();
        for (auto& [name, count] : prefabs)
            pool->_prefabs.push_back({engine::Resources::LoadTemplate(name), count});
        pool->_onInstantiateFailed = policy;
        return pool;
    }

    static std::vector<GameObject*> AllocateAll(PrefabPool* pool, int n) {
        std::vector<GameObject*> out;
        // Nulls are kept, so out[i] is the result of call i and the vector has n entries even when
        // the pool runs dry.
        for (int i = 0; i < n; ++i) out.push_back(pool->AllocateFromPool());
        return out;
    }
};

TEST_F(PrefabPoolTest, AManualPoolInitialisesOnlyOnSafeInitializeAndOnlyOnce) {
    PrefabPool* pool = MakePool({{"Spark", 2}});
    // A whole step passes first, to show that the frame loop does not initialise a manual pool.
    Step();
    EXPECT_FALSE(pool->_pIsInitialised());
    EXPECT_EQ(pool->AllocateFromPool(), nullptr);
    EXPECT_TRUE(HasLog(LogType::Error, "[PrefabPool:Pool] Not initialized"));
    pool->SafeInitialize();
    // A second initialisation would add two more instances; the size of 2 below shows that it does
    // nothing.
    pool->SafeInitialize();
    EXPECT_TRUE(pool->_pIsInitialised());
    EXPECT_EQ(pool->_pPoolSize(), 2);
}

TEST_F(PrefabPoolTest, AnAwakePoolInitialisesAtCreationAndIgnoresSafeInitialize) {
    // Without this bracket the pool would awake inside AddComponent, before its prefabs and
    // _initType are set. Construction holds that back until EndConstruction, when the settings are
    // in place.
    engine::World::Get().BeginConstruction();
    PrefabPool* pool = MakePool({{"Spark", 2}});
    pool->_initType = EInitializeType::AWAKE;
    engine::World::Get().EndConstruction();
    EXPECT_TRUE(pool->_pIsInitialised());
    pool->SafeInitialize();
    EXPECT_EQ(pool->_pPoolSize(), 2);

    PrefabPool* late = MakePool({{"Spark", 1}});
    // Setting this after creation is early enough, since the start phase comes with the next Step.
    late->_initType = EInitializeType::START;
    EXPECT_FALSE(late->_pIsInitialised());
    Step();
    EXPECT_TRUE(late->_pIsInitialised());
}

TEST_F(PrefabPoolTest, InstancesStartFreeInactiveAndParkedInTemplateOrder) {
    // Two "Shot" entries and then three "Spark" entries give records 0 to 4, hence the switch of
    // name at index 2.
    PrefabPool* pool = MakePool({{"Shot", 2}, {"Spark", 3}});
    pool->Initialize();
    ASSERT_EQ(pool->_pPoolSize(), 5);
    EXPECT_EQ(pool->_pActiveCount(), 0);
    const auto& records = pool->_pInstanceDatas();
    for (int i = 0; i < 5; ++i) {
        GameObject* go = records[static_cast<std::size_t>(i)]->_instance.get();
        EXPECT_EQ(go->name(), i < 2 ? "Shot (Clone)" : "Spark (Clone)");
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(go->transform()->parent(), pool->transform());
        EXPECT_EQ(go->transform()->localPosition(), Vector3::zero());
    }
    // Callbacks run last component first; creation handlers wait for the first hand-out.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"B.instantiated", "A.instantiated", "B.instantiated",
                                                 "A.instantiated"}));
    EXPECT_EQ(records[0]->_instance->GetComponent<Recorder>()->_pool, pool);
    // Hand-out follows the records' order.
    EXPECT_EQ(pool->AllocateFromPool(), records[0]->_instance.get());
    EXPECT_EQ(pool->AllocateFromPool(), records[1]->_instance.get());
}

TEST_F(PrefabPoolTest, AnAllocatedInstanceIsActivePlacedAndAnnounced) {
    PrefabPool* pool = MakePool({{"Shot", 1}});
    pool->Initialize();
    std::vector<GameObject*> announced;
    pool->_OnSetInstanceStateAllocated.Add([&](GameObject* go) { announced.push_back(go); });
    Trace().clear();
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->localScale(Vector3(2, 2, 2));
    // The position is meant in world space: taken as local under a parent scaled by 2, (1, 2, 3)
    // would read back as (2, 4, 6).
    GameObject* go = pool->AllocateFromPool(Vector3(1, 2, 3), std::nullopt, parent->transform());
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_EQ(go->transform()->parent(), parent->transform());
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));  // its own scale, not the parent's undone
    EXPECT_EQ(announced, std::vector<GameObject*>{go});
    // Activation comes before the pool's own callbacks, so a component has run Awake by the time
    // it hears of its allocation. Awake goes first to last, the pool callbacks last to first.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"A.awake", "B.awake", "B.allocated", "A.allocated"}));

    Trace().clear();
    // Returning calls the components, switches the instance off and parks it under the pool again,
    // at the local origin.
    pool->ReturnToPool(go);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"B.returned", "A.returned"}));
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform()->parent(), pool->transform());
    EXPECT_EQ(go->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(pool->_pActiveCount(), 0);
}

TEST_F(PrefabPoolTest, WhenEveryInstanceIsInUseThePolicyDecides) {
    {
        // The default choice: with both instances out the caller gets null and the pool keeps its
        // size.
        PrefabPool* pool = MakePool({{"Spark", 2}}, Policy::FAIL);
        pool->Initialize();
        AllocateAll(pool, 2);
        EXPECT_EQ(pool->AllocateFromPool(), nullptr);
        EXPECT_EQ(pool->_pPoolSize(), 2);
    }
    {
        PrefabPool* pool = MakePool({{"Shot", 2}}, Policy::USE_OLDEST);
        pool->Initialize();
        auto first = AllocateAll(pool, 2);
        Trace().clear();
        // The instance held longest, first[0], is taken from its user while still active, with no
        // return callback and no second Awake. It then counts as the newest, so the next call
        // takes first[1].
        GameObject* again = pool->AllocateFromPool();
        EXPECT_EQ(again, first[0]);
        EXPECT_TRUE(again->activeSelf());
        EXPECT_EQ(Trace(), (std::vector<std::string>{"B.allocated", "A.allocated"}));  // its user is not told
        EXPECT_EQ(pool->AllocateFromPool(), first[1]);
    }
}

TEST_F(PrefabPoolTest, GrowDoubleClonesEachInitialSourceInTurnAndHandsOutTheFirstNewOne) {
    PrefabPool* pool = MakePool({{"Shot", 2}, {"Spark", 3}}, Policy::GROW_DOUBLE);
    pool->Initialize();
    AllocateAll(pool, 5);
    // The sixth request doubles the pool from 5 to 10. Records 5 to 9 repeat the sources of
    // records 0 to 4, so the mix stays two "Shot" to three "Spark" and record 5 is the one handed
    // out.
    GameObject* grown = pool->AllocateFromPool();
    ASSERT_EQ(pool->_pPoolSize(), 10);
    const auto& records = pool->_pInstanceDatas();
    EXPECT_EQ(grown, records[5]->_instance.get());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(records[static_cast<std::size_t>(5 + i)]->_prefab.get(),
                  records[static_cast<std::size_t>(i)]->_prefab.get());
    EXPECT_TRUE(HasLog(LogType::Error, "Pool size increased: Pool"));
    EXPECT_TRUE(HasLog(LogType::Log, "[PrefabPool:Pool] GrowAndReallocateInstance"));
    EXPECT_EQ(pool->_pActiveCount(), 6);
}

TEST_F(PrefabPoolTest, GrowByOrigAddsTheInitialCountEveryTime) {
    PrefabPool* pool = MakePool({{"Spark", 3}}, Policy::GROW_BY_ORIG);
    pool->_isTrackUsage = true;
    pool->Initialize();
    // The fourth request finds 3 of 3 in use and adds 3. The seventh, in the next batch, finds 6
    // of 6 in use and again adds 3, not 6, which makes 9 after two growths.
    AllocateAll(pool, 4);
    EXPECT_EQ(pool->_pPoolSize(), 6);
    AllocateAll(pool, 3);
    EXPECT_EQ(pool->_pPoolSize(), 9);
    // With usage tracking on, growth itself writes this line; ReportUsage is not called here. It
    // is a warning because _isGrowOk is not set, whereas the next test sets it and gets a plain
    // log entry.
    EXPECT_TRUE(HasLog(LogType::Warning, "[PrefabPool:Pool] - Has grown 2 times; currSize=9, origSize=3"));
}

TEST_F(PrefabPoolTest, TheUsageReportNamesGrowthOrSpareCapacity) {
    // Each row is one pool: its initial count, how many requests it gets and the report line
    // expected. In the first, 3 instances with 1 used leave 2 unused.
    struct Case {
        int count;
        int allocations;
        Policy policy;
        const char* line;
    };
    const Case cases[] = {
        {3, 1, Policy::FAIL, "[PrefabPool:Pool] - Has NOT Used Some Allocations: 2"},
        {3, 3, Policy::FAIL, "[PrefabPool:Pool] - Has Used ALL Allocations, Consider Raising"},
        {2, 3, Policy::GROW_BY_ONE, "[PrefabPool:Pool] - Has grown 1 times; currSize=3, origSize=2"},
    };
    for (const Case& c : cases) {
        // Every pool here bears the same name, so lines left by an earlier row could satisfy or
        // spoil the checks of a later one.
        ClearLogs();
        PrefabPool* pool = MakePool({{"Spark", c.count}}, c.policy);
        pool->_isTrackUsage = true;
        pool->_isGrowOk = true;
        pool->Initialize();
        auto got = AllocateAll(pool, c.allocations);
        // Everything is returned before the report, which therefore has to go by the highest use
        // and not by what is active now; otherwise the first row would report 3 spare instead of
        // 2.
        for (GameObject* go : got) pool->ReturnToPool(go);
        pool->ReportUsage();
        EXPECT_TRUE(HasLog(LogType::Log, c.line)) << c.line;
        EXPECT_EQ(CountLogs(LogType::Warning), 0) << "a grow-ok pool warns of nothing";
    }
}

TEST_F(PrefabPoolTest, ReturningAnObjectThatWasNeverInThePoolChangesNothing) {
    PrefabPool* pool = MakePool({{"Spark", 1}});
    pool->Initialize();
    GameObject* held = pool->AllocateFromPool();
    GameObject* stranger = GameObject::Create("Stranger");
    // An unknown object is left entirely alone: it is not switched off, and the pool's count does
    // not move.
    pool->ReturnToPool(stranger);
    EXPECT_TRUE(HasLog(LogType::Error, "[PrefabPool] ReturnToPool: Unexpected instance: Stranger (GameObject)"));
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(pool->_pActiveCount(), 1);
    EXPECT_TRUE(held->activeSelf());
    // Returning twice leaves the record where it is.
    pool->ReturnToPool(held);
    // The second return must not queue the record twice or raise the active count; the instance is
    // still handed out afterwards.
    pool->ReturnToPool(held);
    EXPECT_EQ(pool->_pActiveCount(), 0);
    EXPECT_EQ(pool->AllocateFromPool(), held);
}

TEST_F(PrefabPoolTest, GrowthWithNoSourceToCloneGivesNull) {
    // Offline instances have no template: growth copies the instance, and a destroyed
    // instance leaves nothing to copy.
    PrefabPool* pool = GameObject::Create("Pool")->AddComponent<PrefabPool>();
    pool->_isCreateOffline = true;
    pool->_onInstantiateFailed = Policy::GROW_BY_ONE;
    // Being a child of the pool before Initialize is what makes this instance part of it; the
    // prefab list stays empty.
    GameObject* only = engine::Instantiate(engine::Resources::LoadTemplate("Spark"), pool->transform());
    pool->Initialize();
    ASSERT_EQ(pool->AllocateFromPool(), only);
    engine::Object::DestroyImmediate(only);
    EXPECT_EQ(pool->AllocateFromPool(), nullptr);
    EXPECT_TRUE(HasLog(LogType::Warning, "[PrefabPool:Pool] Failed to instantiate source 'null'"));
}

TEST_F(PrefabPoolTest, ClonesMadeBeforeAFailedGrowthAreRegisteredAndHandedOut) {
    // The budget must be set before MakePool, because loading the template already uses one build.
    // Initialize uses four, which leaves two for the growth.
    FlakyBudget() = 1 + 4 + 2;  // the template copy, the initial 4, then 2 of the 4 a doubling wants
    PrefabPool* pool = MakePool({{"Flaky", 4}}, Policy::GROW_DOUBLE);
    pool->Initialize();
    AllocateAll(pool, 4);
    // The doubling stops after two of four clones. Those two are kept, so the size is 4 + 2 = 6
    // and this call still succeeds.
    GameObject* fifth = pool->AllocateFromPool();
    ASSERT_NE(fifth, nullptr);
    EXPECT_TRUE(HasLog(LogType::Warning, "[PrefabPool:Pool] Failed to instantiate source 'Flaky'"));
    EXPECT_EQ(pool->_pPoolSize(), 6);
    // Served by the second clone of the cut-short growth, so the pool does not try to grow again.
    GameObject* sixth = pool->AllocateFromPool();
    ASSERT_NE(sixth, nullptr);
    EXPECT_NE(sixth, fifth);
    EXPECT_EQ(pool->_pActiveCount(), 6);
    pool->ReturnToPool(sixth);  // known to the lookup
    EXPECT_FALSE(HasLogContaining(LogType::Error, "Unexpected instance"));
    EXPECT_EQ(pool->_pActiveCount(), 5);
}

TEST_F(PrefabPoolTest, AnInstanceDestroyedBehindThePoolsBackIsNeverHandedOutAgain) {
    for (Policy policy : {Policy::FAIL, Policy::USE_OLDEST}) {
        PrefabPool* pool = MakePool({{"Spark", 3}}, policy);
        pool->Initialize();
        auto got = AllocateAll(pool, 2);  // one stays free
        GameObject* freeOne = pool->_pInstanceDatas()[2]->_instance.get();
        engine::Object::DestroyImmediate(got[0]);   // while allocated
        engine::Object::DestroyImmediate(freeOne);  // while free
        // One of the two allocated records now refers to a destroyed object. Returning everything
        // must step over it and still bring the active count to zero.
        pool->ReturnAllToPool();
        EXPECT_EQ(pool->_pActiveCount(), 0);
        // A set, because under USE_OLDEST the one surviving instance is handed out on each of the
        // four calls, while under FAIL it comes once and null follows.
        std::set<GameObject*> handed;
        for (int i = 0; i < 4; ++i)
            if (GameObject* go = pool->AllocateFromPool()) handed.insert(go);
        EXPECT_EQ(handed, std::set<GameObject*>{got[1]});
        // The two dead records do not count as active, although the calls above had to pass them.
        EXPECT_EQ(pool->_pActiveCount(), 1);
    }
}

TEST_F(PrefabPoolTest, RecordsStayPutWhileThePoolGrows) {
    PrefabPool* pool = MakePool({{"Shot", 1}}, Policy::GROW_BY_ONE);
    pool->_isGrowOk = true;
    pool->Initialize();
    // Starting from one instance and growing by one, this takes 39 growths. The records must keep
    // their addresses throughout, or links made to the earlier ones would break.
    auto got = AllocateAll(pool, 40);
    EXPECT_EQ(std::set<GameObject*>(got.begin(), got.end()).size(), 40u);
    pool->ReturnAllToPool();
    EXPECT_EQ(pool->_pActiveCount(), 0);
    auto again = AllocateAll(pool, 40);
    EXPECT_EQ(again, got);  // free records come back in the order they were returned
}

TEST_F(PrefabPoolTest, CallbacksCannotAllocateOrReturnInsideReturnAll) {
    PrefabPool* pool = MakePool({{"Spark", 2}});
    pool->Initialize();
    auto got = AllocateAll(pool, 1);
    GameObject* inner = nullptr;
    // The handler runs in the middle of ReturnAllToPool and tries to change the pool from there,
    // which would alter the lists being worked through.
    pool->_OnSetInstanceStateFree.Add([&](GameObject* go) {
        // One of the two instances is still free, so a null here comes from the refusal and not
        // from an empty pool.
        inner = pool->AllocateFromPool();
        pool->ReturnToPool(go);
    });
    pool->ReturnAllToPool();
    EXPECT_EQ(inner, nullptr);
    EXPECT_TRUE(HasLog(LogType::Error, "[PrefabPool:Pool] AllocateFromPool: refused while every instance is being returned"));
    EXPECT_TRUE(HasLog(LogType::Error, "[PrefabPool:Pool] ReturnToPool: refused while every instance is being returned"));
    EXPECT_EQ(pool->_pActiveCount(), 0);
    EXPECT_FALSE(got[0]->activeSelf());
}

TEST_F(PrefabPoolTest, OfflineInstancesAreTheChildrenABuilderMade) {
    PrefabPool* pool = GameObject::Create("Pool")->AddComponent<PrefabPool>();
    pool->_isCreateOffline = true;
    // The order in which the children are made becomes the order of the records, so a is handed
    // out before b.
    GameObject* a = engine::Instantiate(engine::Resources::LoadTemplate("Shot"), pool->transform());
    GameObject* b = engine::Instantiate(engine::Resources::LoadTemplate("Spark"), pool->transform());
    pool->Initialize();
    EXPECT_TRUE(HasLog(LogType::Log, "[PrefabPool:Pool] InitOfflineInstances"));
    EXPECT_EQ(pool->_pPoolSize(), 2);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->GetComponent<Recorder>()->_pool, pool);
    EXPECT_EQ(pool->AllocateFromPool(), a);
    EXPECT_EQ(pool->AllocateFromPool(), b);
}

TEST_F(PrefabPoolTest, OfflineOperationsAreRefusedWhilePlayingOrWhenNotSet) {
    PrefabPool* pool = MakePool({{"Spark", 2}});
    // The flag belongs to the application, not to the pool. While it is set, even a pool with
    // _isCreateOffline on refuses both offline operations.
    engine::Application::isPlaying(true);
    pool->_isCreateOffline = true;
    EXPECT_FALSE(pool->OfflineCreateInstances());
    EXPECT_TRUE(HasLog(LogType::Error, "[PrefabPool:Pool] Offline create not allowed when playing"));
    EXPECT_FALSE(pool->OfflineDestroyInstances());
    EXPECT_TRUE(HasLog(LogType::Error, "[PrefabPool:Pool] Offline destroy not allowed when playing"));
    engine::Application::isPlaying(false);
    pool->_isCreateOffline = false;
    EXPECT_FALSE(pool->OfflineCreateInstances());
    EXPECT_TRUE(HasLog(LogType::Error, "[PrefabPool:Pool] Offline create not allowed by settings"));
    pool->_isCreateOffline = true;
    EXPECT_TRUE(pool->OfflineCreateInstances());
    EXPECT_EQ(pool->_pPoolSize(), 2);
    pool->Initialize();
    EXPECT_EQ(pool->_pPoolSize(), 2);  // the stored ones, not two more
    GameObject* stored = pool->_pInstanceDatas()[0]->_instance.get();
    // The raw pointer dangles once the instance is destroyed. The reference reads as null then, so
    // it can be asked without touching freed memory.
    engine::Ref<GameObject> storedRef(stored);
    EXPECT_TRUE(pool->OfflineDestroyInstances());
    EXPECT_EQ(storedRef.get(), nullptr);
    EXPECT_EQ(pool->_pPoolSize(), 0);
}

TEST_F(PrefabPoolTest, AsAnInstantiatorThePoolHandsOutAndTakesBack) {
    PrefabPool* pool = MakePool({{"Spark", 1}}, Policy::USE_OLDEST);
    pool->Initialize();
    TrelkEngine::IObjectInstantiator* source = pool;
    EXPECT_TRUE(source->_pCanReuseInstances());
    engine::Object* made = source->CreateInstance();
    ASSERT_NE(made, nullptr);
    // Through the interface, destroying means giving back: the active count falls to zero, but the
    // object stays alive for reuse.
    source->DestroyInstance(made);
    EXPECT_EQ(pool->_pActiveCount(), 0);
    EXPECT_TRUE(engine::IsAlive(made));
}

class Spark : public engine::Script {};

// Passes itself as the first template argument, which lets the base create and return a SparkPool.
// The template is looked up by name, so "TypedSpark" must be registered before the pool is first
// used.
class SparkPool : public TrelkEngine::OnDemandPrefabPool<SparkPool, Spark> {
protected:
    GameObject* _pPrefab() const override { return engine::Resources::LoadTemplate("TypedSpark"); }
};

TEST_F(PrefabPoolTest, AnOnDemandPoolMakesItselfOnFirstUse) {
    engine::Resources::RegisterTemplate("TypedSpark", [] {
        GameObject* go = GameObject::Create("TypedSpark");
        go->AddComponent<Spark>();
        return go;
    });
    // The first access creates the pool, its object and its 16 instances; no scene set-up or
    // Initialize call is needed.
    Spark* spark = SparkPool::_pInstance()->InstantiateTyped();
    ASSERT_NE(spark, nullptr);
    SparkPool* pool = SparkPool::_pInstance();
    EXPECT_EQ(pool->gameObject()->name(), "SparkPool");
    EXPECT_EQ(pool->gameObject()->sceneHandle(), engine::SceneManager::persistentScene().handle());
    EXPECT_EQ(pool->_pPoolSize(), 16);
    EXPECT_EQ(spark->gameObject()->name(), "TypedSpark (Clone)");
    pool->Destroy(spark);
    EXPECT_EQ(pool->_pActiveCount(), 0);

    // The earlier instance has been given back, so all 16 are free and only the 17th request makes
    // the pool double.
    for (int i = 0; i < 17; ++i) pool->InstantiateTyped();
    EXPECT_EQ(pool->_pPoolSize(), 32);  // doubles, quietly
    EXPECT_EQ(CountLogs(LogType::Warning), 0);

    // The slot is weak: a destroyed pool is replaced, never handed out dangling.
    engine::Object::DestroyImmediate(pool->gameObject());
    // Destroying the game object took the component with it, so pool must not be used any more.
    // Asking again builds a new one.
    SparkPool* fresh = SparkPool::_pInstance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->_pActiveCount(), 0);
}

}  // namespace
