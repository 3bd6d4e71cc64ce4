// Scene singletons, the facade locator and the value slot.
#include <gtest/gtest.h>

#include "core/patterns/Facades.h"
#include "core/patterns/Singleton.h"
#include "core/patterns/TrelkMonoSingleton.h"
#include "core/patterns/TrelkScriptableObjectReference.h"
#include "core/patterns/TrelkScriptableSingleton.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace SingletonTestNs {

// Counts initialisations across all instances and lets a test choose, per instance, the answer
// given when a second instance turns up.
class Service : public TrelkEngine::TrelkMonoSingleton<Service> {
public:
    static inline int initialised = 0;
    // Read on the instance already in place: true lets the newcomer live, false has it destroyed.
    bool conflictHandled = false;

protected:
    void OnInitialise() override { ++initialised; }
    bool OnResolveSingletonConflict(Service*) override { return conflictHandled; }
};

// Opts in to being destroyed, so a later read may create a fresh instance instead of returning
// null.
class Replaceable : public TrelkEngine::TrelkMonoSingleton<Replaceable> {
public:
    Replaceable() { _allowBeingDestroyed = true; }
};

class Templated : public TrelkEngine::TrelkMonoSingleton<Templated> {
public:
    // Zero by default, so a non-zero value shows that the instance came from the registered
    // template.
    int configured = 0;
};

class Data : public TrelkEngine::TrelkScriptableSingleton<Data> {
public:
    int value = 0;
};

}  // namespace SingletonTestNs

using namespace SingletonTestNs;
using namespace engine;
using TrelkEngine::Facades;

namespace {

class SingletonTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The counter is static and outlives each test, so without this reset the count of 1 would
        // depend on test order.
        Service::initialised = 0;
    }
};

TEST_F(SingletonTest, FirstReadCreatesANamedPersistentInstanceInitialisedOnce) {
    // No object exists beforehand; the read itself creates one, named after the qualified type and
    // placed in the persistent scene. Later reads return it without initialising again.
    Service* s = Service::_pInstance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name(), "SingletonTestNs.Service");
    EXPECT_EQ(s->gameObject()->sceneHandle(), SceneManager::persistentScene().handle());
    EXPECT_EQ(Service::_pInstance(), s);
    EXPECT_EQ(Service::initialised, 1);
    EXPECT_TRUE(Service::_pIsInitialised());
}

TEST_F(SingletonTest, SecondInstanceIsDestroyedUnlessTheFirstHandlesTheConflict) {
    Service* first = GameObject::Create("a")->AddComponent<Service>();
    // Held through a Ref because the object is about to be destroyed: the Ref turns false, while a
    // raw pointer would dangle.
    Ref<GameObject> secondGo = GameObject::Create("b");
    secondGo->AddComponent<Service>();
    EXPECT_EQ(secondGo->sceneHandle(), SceneManager::persistentScene().handle());  // marked before resolving
    // The destruction takes effect during the step, so the checks come after it.
    Step();
    EXPECT_FALSE(secondGo);
    EXPECT_EQ(Service::_pInstance(), first);

    first->conflictHandled = true;
    auto* third = GameObject::Create("c");
    third->AddComponent<Service>();
    Step();
    EXPECT_TRUE(third->IsAlive());
    // Handling the conflict spares the third object but does not make it the instance.
    EXPECT_EQ(Service::_pInstance(), first);
}

TEST_F(SingletonTest, FinalDestroyLeavesNoInstanceUnlessReplacementIsAllowed) {
    Object::DestroyImmediate(Service::_pInstance()->gameObject());
    EXPECT_FALSE(Service::_pExists());
    // Reading after the final destroy returns null and creates nothing; the search on the next
    // line confirms that no stray object appeared.
    EXPECT_EQ(Service::_pInstance(), nullptr);
    EXPECT_EQ(FindObjectOfType<Service>(), nullptr);

    Replaceable* r = Replaceable::_pInstance();
    Object::DestroyImmediate(r->gameObject());
    Replaceable* again = Replaceable::_pInstance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, r);
    EXPECT_TRUE(Replaceable::_pIsInitialised());
}

TEST_F(SingletonTest, MissingInstanceIsInstantiatedFromItsTemplate) {
    // The template is found under the plain type name, without the namespace that appears in
    // default object names.
    Resources::RegisterTemplate("Templated", [] {
        auto* go = GameObject::Create("Templated");
        go->AddComponent<Templated>()->configured = 7;
        return go;
    });
    Templated* t = Templated::_pInstance();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->configured, 7);
    EXPECT_EQ(t->gameObject()->name(), "Templated (Clone)");
}

TEST_F(SingletonTest, FacadeRegistrationWarnsOnOverwriteAndReadsNullAfterDestroy) {
    auto* a = GameObject::Create("a")->AddComponent<Replaceable>();
    Facades<Replaceable>::Register(a);
    EXPECT_EQ(CountLogs(LogType::Warning), 0);
    // Registering the very same object again still counts as an overwrite and warns.
    Facades<Replaceable>::Register(a);
    EXPECT_TRUE(HasLog(LogType::Warning, "Overwritten pre-existing singleton reference for SingletonTestNs.Replaceable"));
    Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(Facades<Replaceable>::Instance(), nullptr);
    Facades<Replaceable>::Register(nullptr);
    // Clearing the slot adds no second warning, because its destroyed instance already reads as
    // null.
    EXPECT_EQ(CountLogs(LogType::Warning), 1);
}

// The slot holds a plain pointer and owns nothing, so locals can be stored. Unset needs the
// pointer that is stored, and the setter form drops a rejected value silently where Set returns
// false.
TEST(SingletonSlotTest, AcceptsOneInstanceAtATime) {
    int a = 1, b = 2;
    TrelkEngine::Singleton<int> slot;
    EXPECT_TRUE(slot.Set(&a));
    EXPECT_FALSE(slot.Set(&b));
    EXPECT_EQ(slot._pInstance(), &a);
    EXPECT_FALSE(slot.Unset(&b));
    slot._pInstance(&b);  // ignored while a is stored
    EXPECT_EQ(slot._pInstance(), &a);
    EXPECT_TRUE(slot.Unset(&a));
    EXPECT_FALSE(slot._pExists());
}

TEST_F(SingletonTest, DataSingletonComesFromTheReferenceCarrierElseEmptyWithWarning) {
    auto carried = std::make_shared<Data>();
    carried->value = 5;
    auto* ref = GameObject::Create("refs")->AddComponent<TrelkEngine::TrelkScriptableObjectReference>();
    ref->_scriptableObjects = TrelkEngine::TrelkScriptableObjectReference::AssetList{carried};
    // This read triggers the search that finds the carrier. The 5 shows that the carried asset was
    // used and not an empty one.
    EXPECT_EQ(Data::_pInstance()->value, 5);
    EXPECT_FALSE(ref->_scriptableObjects.has_value());  // handed over once
}

// With no carrier in the scene the caller still gets a usable object with default values, and the
// log warning is the sign that the real data was not found.
TEST_F(SingletonTest, DataSingletonFoundNowhereIsCreatedEmpty) {
    Data* d = Data::_pInstance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->value, 0);
    EXPECT_TRUE(HasLogContaining(LogType::Warning, "TrelkScriptableSingleton instance of type [SingletonTestNs.Data]"));
}

}  // namespace
