// Pooled component instances: init types, creation and destruction through
// the destroyer, a replaced pool calling back once, and the singleton form.
#include <gtest/gtest.h>

#include <vector>

#include "core/pools/PrefabPool.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "shell/instances/InstanceManager.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::LogType;
using TrelkEngine::EInitializeType;
using TrelkEngine::InitialisationState;
using TrelkEngine::PrefabPool;

namespace {

// Takes pooled components through their whole life under a manager: created from a prefab pool,
// linked into the manager's list, and handed back through the destroyer each one is given. The
// component counts its own callbacks, so the tests can see both sides of creation and destruction.
// The manager reads its init type and pool when it awakes, so both are set while construction is
// held open. A singleton form of the manager is checked as well.
class Bubble : public engine::Script, public TrelkEngine::IInstance<Bubble> {
public:
    // The list link lives inside the component, so the manager walks the instances through their
    // own nodes.
    TrelkEngine::InstanceListNode<Bubble>& _pInstanceListNode() override { return node; }
    // Filled in when an instance is created and set back to null when it is destroyed, so a
    // non-null value marks one in use.
    void _pInstanceDestroyer(TrelkEngine::IObjectDestroyer<Bubble>* d) override { destroyer = d; }
    void OnInstanceCreated() override { ++created; }
    void OnDestroyInstance() override { ++destroyed; }
    TrelkEngine::InstanceListNode<Bubble> node{this};
    TrelkEngine::IObjectDestroyer<Bubble>* destroyer = nullptr;
    int created = 0, destroyed = 0;
};

// The using lines make the two calls public so that tests can reach them, and the override counts
// how often the pool reports an allocation.
class Bubbles : public TrelkEngine::InstanceManager<Bubble> {
public:
    using InstanceManager::CreateInstance;
    using InstanceManager::DestroyAllInstances;
    int allocatedCallbacks = 0;

protected:
    void OnSetInstanceStateAllocated(Bubble* b) override {
        ++allocatedCallbacks;
        // The base version still has to run, or the manager's own handling of the new instance
        // would be skipped.
        InstanceManager::OnSetInstanceStateAllocated(b);
    }
};

// Passes itself as the first template argument, which is how _pInstance() can return this type.
class SingleBubbles : public TrelkEngine::InstanceManagerT<SingleBubbles, Bubble> {};

class InstanceManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::RegisterTemplate("Bubble", [] {
            GameObject* go = GameObject::Create("Bubble");
            go->AddComponent<Bubble>();
            return go;
        });
    }
    PrefabPool* MakePool(int count) {
        auto* pool = GameObject::Create("Pool")->AddComponent<PrefabPool>();
        // The number is how many bubbles the pool can hand out: with 3, a fourth CreateInstance()
        // gives null. The pool is left uninitialised here, and the manager sets it up during its
        // own initialisation.
        pool->_prefabs.push_back({engine::Resources::LoadTemplate("Bubble"), count});
        return pool;
    }
    template <typename M>
    M* MakeManager(EInitializeType type, PrefabPool* pool) {
        // Holds back the manager's awakening until EndConstruction(). Without it, AddComponent
        // would awaken the manager before the two fields below are set, and the AWAKE type would
        // come too late.
        engine::World::Get().BeginConstruction();
        auto* m = GameObject::Create("Manager")->AddComponent<M>();
        m->_initType = type;
        m->_prefabPool = pool;
        engine::World::Get().EndConstruction();
        return m;
    }
};

TEST_F(InstanceManagerTest, InitTypesDecideWhenTheManagerInitialises) {
    auto* manual = MakeManager<Bubbles>(EInitializeType::MANUAL, MakePool(1));
    Step();
    // A frame has passed and nothing happened: MANUAL waits for the explicit call.
    EXPECT_FALSE(manual->_pIsInitialized());
    manual->Initialize();
    EXPECT_TRUE(manual->_pIsInitialized());
    EXPECT_TRUE(manual->_pPrefabPool()->_pIsInitialised());

    auto* awake = MakeManager<Bubbles>(EInitializeType::AWAKE, MakePool(1));
    // No Step() is needed, since the manager awoke inside MakeManager when construction ended.
    EXPECT_TRUE(awake->_pIsInitialized());
    awake->Initialize();
    EXPECT_TRUE(HasLog(LogType::Error, "[InstanceManager] Initialize: Unexpected init type: AWAKE"));

    auto* facade = MakeManager<Bubbles>(EInitializeType::INIT_FACADE, MakePool(1));
    EXPECT_FALSE(facade->_pIsInitialized());
    facade->OnStartInitialising();
    EXPECT_TRUE(facade->_pIsInitialized());
    // Initialisation was complete within the start call, so the first update already reports
    // FINISHED.
    EXPECT_EQ(facade->OnUpdateInitialising(), InitialisationState::FINISHED);
}

TEST_F(InstanceManagerTest, InstancesLeaveTheListThroughTheirDestroyer) {
    auto* m = MakeManager<Bubbles>(EInitializeType::AWAKE, MakePool(3));
    Bubble* a = m->CreateInstance();
    Bubble* b = m->CreateInstance();
    Bubble* c = m->CreateInstance();
    EXPECT_EQ(m->CreateInstance(), nullptr);  // exhausted
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->created, 1);
    std::vector<Bubble*> order(m->_pInstances().begin(), m->_pInstances().end());
    EXPECT_EQ(order, (std::vector<Bubble*>{a, b, c}));

    // The middle one of three is removed, so the list has to join a and c across the gap. The call
    // goes through the bubble's own destroyer, not through the manager.
    b->destroyer->DestroyObject(b);
    order.assign(m->_pInstances().begin(), m->_pInstances().end());
    EXPECT_EQ(order, (std::vector<Bubble*>{a, c}));
    // The bubble can still be read because it went back to the pool instead of being deleted.
    EXPECT_EQ(b->destroyer, nullptr);
    EXPECT_EQ(b->destroyed, 1);

    m->DestroyAllInstances();
    EXPECT_EQ(m->_pInstances()._pCount(), 0);
    // The list being empty is not enough; the pool must also have its objects back.
    EXPECT_EQ(m->_pPrefabPool()->_pActiveCount(), 0);
}

TEST_F(InstanceManagerTest, AReplacedOrReinitialisedPoolCallsBackOnce) {
    auto* m = MakeManager<Bubbles>(EInitializeType::MANUAL, MakePool(2));
    m->Initialize();
    PrefabPool* other = MakePool(2);
    // The manager is already initialised, so the new pool is set up and hooked at once, with a
    // warning.
    m->SetPrefabPool(other);
    EXPECT_TRUE(HasLog(LogType::Warning, "[InstanceManager] SetPrefabPool: Reinitializing prefab pool"));
    m->Initialize();  // again: warns, hooks up once
    EXPECT_TRUE(HasLog(LogType::Warning, "[InstanceManager] _Initialize: Reinitializing"));
    ASSERT_NE(m->CreateInstance(), nullptr);
    // By now the pool has been hooked up twice. If the earlier hook had been left in place, one
    // creation would count 2.
    EXPECT_EQ(m->allocatedCallbacks, 1);
}

TEST_F(InstanceManagerTest, ASecondSingletonDestroysItsOwnObject) {
    auto* first = MakeManager<SingleBubbles>(EInitializeType::MANUAL, MakePool(1));
    auto* second = MakeManager<SingleBubbles>(EInitializeType::MANUAL, MakePool(1));
    // The ref is taken before the Step(), because `second` itself is not usable once its object is
    // destroyed.
    engine::Ref<GameObject> secondObject = second->gameObject();
    Step();
    EXPECT_EQ(SingleBubbles::_pInstance(), first);
    // The whole object goes here, not just the component, and the first manager remains the
    // instance.
    EXPECT_FALSE(secondObject);
}

}  // namespace
