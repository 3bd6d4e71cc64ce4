// The object spawner: placement by position and by spawn points, the
// notifications and their order, callbacks that spawn or despawn, and objects
// destroyed behind its back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pools/PrefabPool.h"
#include "core/spawning/ObjectSpawner.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/transform/Transform.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::LogType;
using engine::Vector3;
using TrelkEngine::BasicPrefabInstantiator;
using TrelkEngine::ObjectSpawner;
using TrelkEngine::PrefabPool;
using TrelkEngine::SpawnObjectUtils;

namespace {

std::vector<std::string>& Trace() {
    static std::vector<std::string> t;
    return t;
}

class Spawned : public engine::Script, public ObjectSpawner::ISpawnObject {
public:
    GameObject* _pGameObject() override { return gameObject(); }
    ObjectSpawner* _pSpawner() override { return spawner_.get(); }
    void _pSpawner(ObjectSpawner* s) override { spawner_ = s; }
    void OnSpawned() override { Trace().push_back("obj:spawned"); }
    void OnDespawn() override { Trace().push_back("obj:despawn"); }

private:
    engine::Ref<ObjectSpawner> spawner_;
};

class Owner : public engine::Script, public ObjectSpawner::IOwner {
public:
    void OnSpawned(GameObject*) override {
        Trace().push_back("owner:spawned");
        if (onSpawned) onSpawned();
    }
    void OnDespawn(GameObject*) override {
        Trace().push_back("owner:despawn");
        if (onDespawn) onDespawn();
    }
    std::function<void()> onSpawned, onDespawn;
};

class FailingPoints : public ObjectSpawner::ISpawnPoints {
public:
    bool ChooseSpawnPoint(Vector3& p) override {
        if (calls++ > 0) return false;
        p = Vector3{5, 0, 0};
        return true;
    }
    int calls = 0;
};

class ObjectSpawnerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Trace().clear();
        engine::Resources::RegisterTemplate("Crate", [] {
            GameObject* go = GameObject::Create("Crate");
            go->AddComponent<Spawned>();
            return go;
        });
    }
    // A spawner at (9, 9, 0) over a BasicPrefabInstantiator (or a pool), with an owner.
    ObjectSpawner* MakeSpawner(bool withTemplate = true, bool pooled = false, bool failWarnings = true) {
        engine::World::Get().BeginConstruction();
        GameObject* instGo = GameObject::Create("Instantiator");
        if (pooled) {
            auto* pool = instGo->AddComponent<PrefabPool>();
            pool->_prefabs.push_back({engine::Resources::LoadTemplate("Crate"), 2});
            pool->_onInstantiateFailed = PrefabPool::EInstantiateFailedPolicy::USE_OLDEST;
            pool->_initType = TrelkEngine::EInitializeType::AWAKE;
        } else {
            auto* basic = instGo->AddComponent<BasicPrefabInstantiator>();
            if (withTemplate) basic->_prefab = engine::Resources::LoadTemplate("Crate");
        }
        owner = GameObject::Create("Owner")->AddComponent<Owner>();
        GameObject* go = GameObject::Create("Spawner");
        go->transform()->position(Vector3{9, 9, 0});
        auto* spawner = go->AddComponent<ObjectSpawner>();
        spawner->_objectInstantiator = instGo;
        spawner->_owner = owner->gameObject();
        spawner->_isFailedSpawnError = failWarnings;
        engine::World::Get().EndConstruction();
        return spawner;
    }
    Owner* owner = nullptr;
};

TEST_F(ObjectSpawnerTest, WithoutATemplateSpawningFailsAndWarnsOnlyWhenAsked) {
    ObjectSpawner* quiet = MakeSpawner(false, false, false);
    EXPECT_EQ(quiet->SpawnObject(Vector3{}), nullptr);
    EXPECT_EQ(CountLogs(LogType::Warning), 0);
    ObjectSpawner* loud = MakeSpawner(false, false, true);
    EXPECT_EQ(loud->SpawnObject(Vector3{}), nullptr);
    EXPECT_TRUE(HasLog(LogType::Warning, "[ObjectSpawner] Failed to instantiate object"));
}

TEST_F(ObjectSpawnerTest, SpawnPointsPlaceObjectsAndAFailingProviderStopsTheLoop) {
    ObjectSpawner* spawner = MakeSpawner();
    ObjectSpawner::SimpleSpawnPoint at123(Vector3{1, 2, 3});
    spawner->SpawnObjects(3, &at123);
    ASSERT_EQ(spawner->_pObjects().size(), 3u);
    for (const auto& d : spawner->_pObjects()) EXPECT_EQ(d._gameObject->transform()->position(), (Vector3{1, 2, 3}));

    spawner->DespawnAll();
    FailingPoints failing;
    spawner->SpawnObjects(3, &failing);
    EXPECT_EQ(spawner->_pObjects().size(), 1u);
    EXPECT_TRUE(HasLog(LogType::Warning, "[ObjectSpawner] Failed to choose spawn point"));

    spawner->DespawnAll();
    spawner->SpawnObjects(2, nullptr);  // no default provider: the spawner's own place
    for (const auto& d : spawner->_pObjects()) EXPECT_EQ(d._gameObject->transform()->position(), (Vector3{9, 9, 0}));
}

TEST_F(ObjectSpawnerTest, DespawnNotifiesInOrderAndASecondDespawnOnlyWarns) {
    ObjectSpawner* spawner = MakeSpawner();
    GameObject* obj = spawner->SpawnObject(Vector3{});
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetComponent<Spawned>()->_pSpawner(), spawner);
    SpawnObjectUtils::Despawn(obj->GetComponent<Spawned>());
    EXPECT_EQ(Trace(), (std::vector<std::string>{"owner:spawned", "obj:spawned", "obj:despawn", "owner:despawn"}));
    EXPECT_EQ(obj->GetComponent<Spawned>()->_pSpawner(), nullptr);
    EXPECT_TRUE(spawner->_pObjects().empty());
    spawner->DespawnObject(obj);
    EXPECT_TRUE(HasLog(LogType::Warning, "[ObjectSpawner] Cannot despawn object"));
    Step();
    EXPECT_EQ(engine::GameObject::Find("Crate (Clone)"), nullptr);  // the copy was destroyed
}

TEST_F(ObjectSpawnerTest, CallbacksMaySpawnAndDespawnWhileTheSpawnerWorks) {
    ObjectSpawner* spawner = MakeSpawner();
    // Despawning everything spawns a replacement from the owner's callback.
    int spawnedFromCallback = 0;
    owner->onDespawn = [&] {
        if (spawnedFromCallback++ < 2) spawner->SpawnObject(Vector3{});
    };
    spawner->SpawnObjects(2, Vector3{});
    spawner->DespawnAll();
    EXPECT_EQ(spawner->_pObjects().size(), 2u);  // the two replacements
    owner->onDespawn = nullptr;

    // A despawn from inside the spawn notification.
    owner->onSpawned = [&] {
        owner->onSpawned = nullptr;
        spawner->DespawnAll();
    };
    spawner->SpawnObject(Vector3{});
    EXPECT_TRUE(spawner->_pObjects().empty());
}

TEST_F(ObjectSpawnerTest, AnObjectDestroyedDirectlyIsDroppedNextFrameWithoutNotifications) {
    ObjectSpawner* spawner = MakeSpawner();
    GameObject* obj = spawner->SpawnObject(Vector3{});
    Trace().clear();
    engine::Object::DestroyImmediate(obj);
    Step();
    EXPECT_TRUE(spawner->_pObjects().empty());
    EXPECT_TRUE(Trace().empty());
}

TEST_F(ObjectSpawnerTest, AReusedPoolInstanceEndsItsEarlierUseFirst) {
    ObjectSpawner* spawner = MakeSpawner(true, true);
    GameObject* a = spawner->SpawnObject(Vector3{});
    spawner->SpawnObject(Vector3{});
    Trace().clear();
    GameObject* again = spawner->SpawnObject(Vector3{});  // the pool takes the oldest back
    EXPECT_EQ(again, a);
    EXPECT_EQ(spawner->_pObjects().size(), 2u);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"obj:despawn", "owner:despawn", "owner:spawned", "obj:spawned"}));
}

TEST_F(ObjectSpawnerTest, MissingReferencesAreLogged) {
    engine::World::Get().BeginConstruction();
    auto* spawner = GameObject::Create("Spawner")->AddComponent<ObjectSpawner>();
    spawner->_owner = GameObject::Create("NotAnOwner");
    spawner->_isFailedSpawnError = true;
    engine::World::Get().EndConstruction();
    EXPECT_TRUE(HasLog(LogType::Error, "[ObjectSpawner] Bad owner"));
    EXPECT_TRUE(HasLog(LogType::Error, "[ObjectSpawner] No object instantiator"));
    spawner->SpawnObjects(1, Vector3{});
    EXPECT_TRUE(HasLog(LogType::Warning, "[ObjectSpawner] Cannot spawn objects"));
}

}  // namespace
