#pragma once
// Creates scene objects through a pluggable instantiator (a PrefabPool, which
// reuses instances, or a BasicPrefabInstantiator, which copies a template each
// time), places them at a position or at a point a spawn-point provider
// chooses, keeps a record of each live object, and tells the owner and the
// object itself when it is spawned and despawned.
//
//   spawner->_objectInstantiator = poolObject;     // carries an IObjectInstantiator
//   spawner->SpawnObjects(3, &points);             // three objects at chosen points
//   SpawnObjectUtils::Despawn(spawnObject);        // an object sends itself back
//
// The owner and the spawned objects are held weakly: one destroyed by other
// means is dropped from the records next frame, without notifications.
// Callbacks (owner, spawned object, caller) may spawn or despawn: records are
// removed before notifying, and DespawnAll takes its list first.

#include <functional>
#include <vector>

#include "core/pools/IObjectInstantiator.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"

namespace TrelkEngine {

class ObjectSpawner : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[ObjectSpawner] ";

    class ISpawnObject;

    class IOwner {
    public:
        virtual ~IOwner() = default;
        virtual void OnSpawned(engine::GameObject* obj) = 0;
        virtual void OnDespawn(engine::GameObject* obj) = 0;
    };

    // A component on a spawned object.
    class ISpawnObject {
    public:
        virtual ~ISpawnObject() = default;
        virtual engine::GameObject* _pGameObject() = 0;
        virtual ObjectSpawner* _pSpawner() = 0;
        virtual void _pSpawner(ObjectSpawner* spawner) = 0;
        virtual void OnSpawned() = 0;
        virtual void OnDespawn() = 0;
    };

    class ISpawnPoints {
    public:
        virtual ~ISpawnPoints() = default;
        // Gets the spawner's own position and may replace it; false: no point.
        virtual bool ChooseSpawnPoint(engine::Vector3& position) = 0;
    };

    class SimpleSpawnPoint final : public ISpawnPoints {
    public:
        SimpleSpawnPoint() = default;
        explicit SimpleSpawnPoint(const engine::Vector3& pos) : _pos(pos) {}
        bool ChooseSpawnPoint(engine::Vector3& position) override {
            position = _pos;
            return true;
        }
        engine::Vector3 _pos;
    };

    struct ObjectData {
        ObjectData() = default;
        explicit ObjectData(engine::GameObject* go);
        void Clear() { *this = ObjectData{}; }
        engine::Ref<engine::GameObject> _gameObject;
        engine::Ref<ISpawnObject> _spawnObject;
    };

    using DOnSpawned = std::function<void(engine::GameObject* obj)>;

    // ---- editor references ----
    engine::Ref<engine::GameObject> _owner;
    engine::Ref<engine::GameObject> _objectInstantiator;
    engine::Ref<engine::GameObject> _objectContainer;
    engine::Ref<engine::GameObject> _defaultSpawnPoints;
    bool _isFailedSpawnError = false;

    engine::GameObject* SpawnObject(const engine::Vector3& spawnPos);
    void SpawnObjects(int count, const engine::Vector3& spawnPos, const DOnSpawned& onSpawned = {});
    void SpawnObjects(int count, ISpawnPoints* spawnPoints = nullptr, const DOnSpawned& onSpawned = {});
    void DespawnObject(engine::GameObject* obj);
    void DespawnAll();

    const std::vector<ObjectData>& _pObjects() const { return _objects; }

protected:
    // Entry points derived spawners may extend.
    virtual void Initialize();
    virtual void UpdateObjects();

    void Awake() override { Initialize(); }
    void OnUpdate() override { UpdateObjects(); }

private:
    void Compose();
    bool _pIsValid() const { return _objectInstantiatorInt != nullptr && _hasObjectList; }
    engine::GameObject* Spawn(const engine::Vector3& p, const DOnSpawned& onSpawned);
    void NotifyDespawn(const ObjectData& data);

    engine::Ref<IOwner> _ownerInt;
    engine::Ref<IObjectInstantiator> _objectInstantiatorInt;
    engine::Ref<ISpawnPoints> _defaultSpawnPointsInt;
    std::vector<ObjectData> _objects;
    bool _hasObjectList = false;
    bool _isCheckRespawn = false;
};

// A component that copies its template for each spawn and destroys the copy afterwards.
class BasicPrefabInstantiator : public engine::Script, public IObjectInstantiator {
public:
    static constexpr const char* LOG_TAG = "[BasicPrefabInstantiator] ";

    engine::Ref<engine::GameObject> _prefab;

    engine::Object* CreateInstance() override;
    void DestroyInstance(engine::Object* instance) override;
    bool _pCanReuseInstances() const override { return false; }
};

struct SpawnObjectUtils {
    // Asks the object's spawner to despawn it; nothing when it has no spawner.
    static void Despawn(ObjectSpawner::ISpawnObject* spawnObj);
};

}  // namespace TrelkEngine
