/*
 * Turns spawn requests into recorded live objects and takes them back again. Compose resolves the
 * editor references into interface refs, and the public spawn calls check _pIsValid before they
 * hand over to Spawn, which creates, records, places and announces one object. Both despawn paths
 * first take the record out of _objects, then pass it to NotifyDespawn, then give the instance
 * back to the instantiator. Compose has to run first, since _hasObjectList stays false until then
 * and spawning is refused.
 */
#include "core/spawning/ObjectSpawner.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/transform/Transform.h"

namespace TrelkEngine {

namespace {
std::string Tagged(const char* text) { return std::string(ObjectSpawner::LOG_TAG) + text; }

template <typename I>
I* FindInterface(engine::GameObject* go) {
    return go ? go->GetComponent<I>() : nullptr;
}
}  // namespace

// An object without an ISpawnObject component still gets a record. Its _spawnObject is null, and
// NotifyDespawn then tells only the owner.
ObjectSpawner::ObjectData::ObjectData(engine::GameObject* go)
    : _gameObject(go), _spawnObject(FindInterface<ISpawnObject>(go)) {}

// ---- creation and frames ----

void ObjectSpawner::Initialize() { Compose(); }

void ObjectSpawner::Compose() {
    // An unset owner is accepted silently, while one that is set but lacks IOwner is logged as an
    // error. The instantiator is stricter: leaving it unset is an error too, because _pIsValid
    // needs it.
    if (engine::GameObject* owner = _owner.get()) {
        _ownerInt = owner->GetComponent<IOwner>();
        if (!_ownerInt) engine::Log::Error(Tagged("Bad owner"), gameObject());
    }
    if (engine::GameObject* inst = _objectInstantiator.get()) {
        _objectInstantiatorInt = inst->GetComponent<IObjectInstantiator>();
        if (!_objectInstantiatorInt) engine::Log::Error(Tagged("Bad object instantiator"), gameObject());
    } else {
        engine::Log::Error(Tagged("No object instantiator"), gameObject());
    }
    if (engine::GameObject* points = _defaultSpawnPoints.get()) {
        _defaultSpawnPointsInt = points->GetComponent<ISpawnPoints>();
        if (!_defaultSpawnPointsInt) engine::Log::Error(Tagged("Bad spawn points"), gameObject());
    }
    _objects.clear();
    _hasObjectList = true;
    // Read once here, so a later change in the instantiator's answer goes unnoticed. Spawn
    // searches the records for a returning instance only when this is true.
    if (IObjectInstantiator* inst = _objectInstantiatorInt.get()) _isCheckRespawn = inst->_pCanReuseInstances();
}

void ObjectSpawner::UpdateObjects() {
    // Until this runs, a record may refer to a destroyed object, so readers of _objects must test
    // _gameObject.get() for null.
    std::erase_if(_objects, [](const ObjectData& d) { return d._gameObject.get() == nullptr; });
}

// ---- spawning ----

engine::GameObject* ObjectSpawner::Spawn(const engine::Vector3& p, const DOnSpawned& onSpawned) {
    engine::Object* made = _objectInstantiatorInt->CreateInstance();
    // The cast gives null both for a null result and for an object that is no GameObject, so
    // either one counts as a failed spawn.
    auto* obj = dynamic_cast<engine::GameObject*>(made);
    if (!obj) {
        if (_isFailedSpawnError) engine::Log::Warning(Tagged("Failed to instantiate object"), gameObject());
        return nullptr;
    }
    bool reused = false;
    if (_isCheckRespawn) {
        for (const ObjectData& d : _objects) {
            if (d._gameObject.get() != obj) continue;
            // Handed out again without a despawn: end the earlier use first.
            const ObjectData copy = d;
            // Works on the copy because callbacks may change _objects and leave d dangling. The
            // loop ends right afterwards for the same reason.
            NotifyDespawn(copy);
            reused = true;
            break;
        }
    }
    if (!reused) _objects.emplace_back(obj);
    if (engine::GameObject* container = _objectContainer.get()) obj->transform()->SetParent(container->transform());
    // Set after the parent change and before activation, so the object is already at p when it
    // becomes active.
    obj->transform()->position(p);
    obj->SetActive(true);

    if (IOwner* owner = _ownerInt.get()) owner->OnSpawned(obj);
    if (ISpawnObject* so = FindInterface<ISpawnObject>(obj)) {
        // The link is set before OnSpawned, so the object can already reach its spawner there.
        so->_pSpawner(this);
        so->OnSpawned();
    }
    if (onSpawned) onSpawned(obj);
    return obj;
}

engine::GameObject* ObjectSpawner::SpawnObject(const engine::Vector3& spawnPos) {
    if (!_pIsValid()) {
        if (_isFailedSpawnError) engine::Log::Warning(Tagged("Cannot spawn objects"), gameObject());
        return nullptr;
    }
    return Spawn(spawnPos, {});
}

void ObjectSpawner::SpawnObjects(int count, const engine::Vector3& spawnPos, const DOnSpawned& onSpawned) {
    if (!_pIsValid()) {
        if (_isFailedSpawnError) engine::Log::Warning(Tagged("Cannot spawn objects"), gameObject());
        return;
    }
    for (int i = 0; i < count; ++i) Spawn(spawnPos, onSpawned);
}

void ObjectSpawner::SpawnObjects(int count, ISpawnPoints* spawnPoints, const DOnSpawned& onSpawned) {
    if (!_pIsValid()) {
        if (_isFailedSpawnError) engine::Log::Warning(Tagged("Cannot spawn objects"), gameObject());
        return;
    }
    // Each pass starts from the spawner's own position, which is used unchanged when there is
    // neither an argument nor a default provider. A refused point ends the whole batch: with count
    // 5 and a refusal on the third pass, the two earlier objects stay.
    for (int i = 0; i < count; ++i) {
        ISpawnPoints* provider = spawnPoints ? spawnPoints : _defaultSpawnPointsInt.get();
        engine::Vector3 p = transform()->position();
        if (provider && !provider->ChooseSpawnPoint(p)) {
            if (_isFailedSpawnError) engine::Log::Warning(Tagged("Failed to choose spawn point"), gameObject());
            return;
        }
        Spawn(p, onSpawned);
    }
}

// ---- despawning ----

void ObjectSpawner::NotifyDespawn(const ObjectData& data) {
    engine::GameObject* obj = data._gameObject.get();
    if (!obj) return;
    if (ISpawnObject* so = data._spawnObject.get()) {
        // The link is cleared only after OnDespawn, so the object can still ask for its spawner
        // inside that call.
        so->OnDespawn();
        so->_pSpawner(nullptr);
    }
    if (IOwner* owner = _ownerInt.get()) owner->OnDespawn(obj);
}

void ObjectSpawner::DespawnObject(engine::GameObject* obj) {
    if (!_pIsValid()) return;
    // The test of obj keeps a null argument from matching a record whose object is already
    // destroyed.
    auto it = std::find_if(_objects.begin(), _objects.end(),
                           [obj](const ObjectData& d) { return obj && d._gameObject.get() == obj; });
    if (it == _objects.end()) {
        engine::Log::Warning(Tagged("Cannot despawn object"), obj);
        return;
    }
    const ObjectData data = *it;
    _objects.erase(it);  // first, so callbacks may spawn or despawn
    NotifyDespawn(data);
    // Looked up again through the ref, because a callback may have destroyed the object.
    if (engine::GameObject* still = data._gameObject.get()) {
        if (IObjectInstantiator* inst = _objectInstantiatorInt.get()) inst->DestroyInstance(still);
    }
}

void ObjectSpawner::DespawnAll() {
    if (!_pIsValid()) return;
    // Objects spawned by callbacks go into the emptied list and survive this call. DespawnObject
    // on one still waiting in this local list finds no record and only logs a warning.
    std::vector<ObjectData> all = std::move(_objects);
    _objects.clear();
    for (const ObjectData& data : all) {
        NotifyDespawn(data);
        if (engine::GameObject* still = data._gameObject.get()) {
            if (IObjectInstantiator* inst = _objectInstantiatorInt.get()) inst->DestroyInstance(still);
        }
    }
}

// ---- instantiator and utilities ----

engine::Object* BasicPrefabInstantiator::CreateInstance() {
    engine::GameObject* prefab = _prefab.get();
    // Spawn treats this null as a failed spawn.
    if (!prefab) return nullptr;
    return engine::Instantiate(prefab);
}

void BasicPrefabInstantiator::DestroyInstance(engine::Object* instance) {
    if (instance) engine::Object::Destroy(instance);
}

void SpawnObjectUtils::Despawn(ObjectSpawner::ISpawnObject* spawnObj) {
    if (!spawnObj) return;
    if (ObjectSpawner* spawner = spawnObj->_pSpawner()) spawner->DespawnObject(spawnObj->_pGameObject());
}

}  // namespace TrelkEngine
