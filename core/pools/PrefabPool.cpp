/*
 * Clones template objects ahead of use and lends the clones out, so that callers reuse them
 * instead of creating and destroying. Each clone has one heap record, owned by _instanceDatas,
 * found by instance ID through _instanceDataDict, and kept free or active by the record pool
 * _instancePool. Initialize must fill the list before it builds the record pool, because that pool
 * draws its records from the list. Allocation takes a free record, activates and places its
 * instance, then notifies its components; a return notifies first, then parks the instance and
 * frees the record. Growth has to extend the list, the map and the record pool together.
 */
#include "core/pools/PrefabPool.h"

// Index
//   1. Records and their callback view
//   2. Initialisation and creating the instances
//   3. Handing out, returning, growing
//   4. Reports, offline operations, queries

#include <string>
#include <utility>

#include "core/extensions/ExtensionsCollections.h"
#include "engine/log/Log.h"
#include "engine/loop/World.h"
#include "engine/loop/detail/Guarded.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/transform/Transform.h"

namespace TrelkEngine {

using engine::GameObject;
using engine::Log;

// ---------------------------------------------------------------------------
// 1. Records and their callback view
// ---------------------------------------------------------------------------

void PrefabPool::InstanceData::_pCallbackComponents(std::vector<engine::Ref<engine::Component>> components) {
    // Clearing the built flag makes _pCallbacks derive the interface view afresh; otherwise it
    // would go on serving the previous components.
    _callbackComponents = std::move(components);
    _callbacks.clear();
    _callbacksBuilt = false;
}

const std::vector<engine::Ref<PrefabPool::IPoolCallbacks>>& PrefabPool::InstanceData::_pCallbacks() {
    // Built once per component set, so a component without the interface is logged on the first
    // use only, not on each callback round. A null entry fails the cast as well and is logged as
    // 'null'.
    if (_callbacksBuilt) return _callbacks;
    _callbacksBuilt = true;
    _callbacks.clear();
    for (std::size_t i = 0; i < _callbackComponents.size(); ++i) {
        engine::Component* c = _callbackComponents[i].get();
        auto* cb = dynamic_cast<IPoolCallbacks*>(c);
        if (!cb) {
            Log::Error("[PrefabPool] InstanceData.CheckCacheCallbacks: Component[" + std::to_string(i) + "]: '" +
                       (c ? c->ToString() : std::string("null")) + "' does not inherit IPoolComponents interface");
            continue;
        }
        _callbacks.emplace_back(cb);
    }
    return _callbacks;
}

PrefabPool::PrefabPool() = default;
PrefabPool::~PrefabPool() = default;

template <typename F>
void PrefabPool::RunCallbacks(InstanceData& record, F&& call) {
    // Goes from the last component to the first: A, B, C are called as C, B, A. An entry whose
    // component has gone since the view was built is skipped, and each call is guarded separately,
    // so one that throws does not stop the others.
    const auto& callbacks = record._pCallbacks();
    for (std::size_t i = callbacks.size(); i-- > 0;) {
        IPoolCallbacks* cb = callbacks[i].get();
        if (!cb) continue;
        engine::detail::Guarded(this, [&] { call(*cb); }, LOG_TAG);
    }
}

// ---------------------------------------------------------------------------
// 2. Initialisation and creating the instances
// ---------------------------------------------------------------------------

void PrefabPool::Awake() {
    // Awake, OnStart and SafeInitialize each react to one _initType value, so just one of the
    // three starts the pool. Initialize ignores the type and may be called earlier; the later
    // automatic call then finds the pool initialised and does nothing.
    if (_initType == EInitializeType::AWAKE) Initialize();
}

void PrefabPool::OnStart() {
    if (_initType == EInitializeType::START) Initialize();
}

// Does nothing when the pool is set to start by itself in Awake or OnStart, so a caller can use it
// without knowing the setting.
void PrefabPool::SafeInitialize() {
    if (_initType == EInitializeType::MANUAL) Initialize();
}

void PrefabPool::Initialize() {
    if (_isInitialized) return;
    if (_isCreateOffline) {
        Log::Info(_pLogTag() + "InitOfflineInstances");
        // Records already stored by OfflineCreateInstances win; the container's children are
        // adopted only when there are none.
        if (_instanceDatas.empty()) AdoptBuilderChildren();
        if (_instanceDatas.empty())
            Log::Error(_pLogTag() + "Offline creation is set but no instances were stored with the pool", this);
        // The creating branch gets this step inside CreateInstances. Running it again over stored
        // records just rebuilds the same map and counts.
        FinaliseInstanceData();
    } else {
        CreateInstances();
    }
    // Must be reset before the record pool is built, because the creation callback reads it to
    // pick the next record. It keeps its value afterwards, so growth continues with the first
    // record not yet handed over.
    _nextRecordForPool = 0;
    _droppedActiveCount = 0;
    _instancePool = std::make_unique<ObjectPoolFF<InstanceData>>(
        static_cast<std::int32_t>(_instanceDatas.size()),
        [this]() -> InstanceData* {
            return _nextRecordForPool < _instanceDatas.size() ? _instanceDatas[_nextRecordForPool++].get() : nullptr;
        },
        nullptr);
    // The lowest free count starts at the full free count, so allocations can only bring it down.
    if (_isTrackUsage) _usageData = UsageData{_instancePool->FreeCount(), 0};
    _isInitialized = true;
}

void PrefabPool::CreateInstances() {
    Log::Info(_pLogTag() + "CreateInstances");
    _instanceDatas.clear();
    for (const PrefabInfo& info : _prefabs) {
        GameObject* prefab = info._prefab.get();
        // An entry without a template is skipped, and a count of zero or less makes nothing. A
        // failed clone ends only its own entry; the entries after it are still made.
        if (!prefab) continue;
        for (std::int32_t i = 0; i < info._count; ++i) {
            InstanceData* record = CreateOneInstance(prefab, true);
            if (!record) {
                Log::Warning(_pLogTag() + "Failed to instantiate instance from source '" + prefab->name() + "'", this);
                break;
            }
        }
    }
    // Without shuffling, entries {A, 2} and {B, 1} give the list A, A, B. Shuffling has to come
    // before the record pool is built, since list order decides the order in which it receives
    // records. Only the owning pointers move, so record addresses stay valid.
    if (_isShuffleInstances) Extensions::Shuffle(_instanceDatas);
    FinaliseInstanceData();
}

void PrefabPool::FinaliseInstanceData() {
    Log::Info(_pLogTag() + "FinalizeInstanceData");
    // Fixes the initial size, which Grow uses both as the step for GROW_BY_ORIG and as the range
    // of records it clones from. Clones added later do not change it.
    _origInstanceCount = static_cast<std::int32_t>(_instanceDatas.size());
    _growCloneInstanceIdx = 0;
    Log::Info(_pLogTag() + "CreateInstanceDataDict");
    _instanceDataDict.clear();
    // A record whose instance is already gone gets no map entry, as it has no ID to be found by.
    for (auto& record : _instanceDatas)
        if (GameObject* go = record->_instance.get()) _instanceDataDict[go->GetInstanceID()] = record.get();
    // Tells a map that was built but is empty from one that was never built; FindInstanceData
    // reports the latter as an error.
    _hasInstanceDataDict = true;
}

// Offline instances are the container's children that a content builder made;
// they join in sibling order and learn their pool as a clone would.
void PrefabPool::AdoptBuilderChildren() {
    engine::Transform* container = _pInstanceContainerTransform();
    if (!container) return;
    // The children are copied out first because the callbacks and the parking step below can
    // change the container's child list during the walk.
    std::vector<GameObject*> children;
    for (int i = 0; i < container->childCount(); ++i) children.push_back(container->GetChild(i)->gameObject());
    for (GameObject* child : children) {
        auto record = std::make_unique<InstanceData>();
        // _prefab stays empty, so Grow copies the adopted instance itself when this record's turn
        // comes.
        record->_instance = child;
        CollectCallbacks(*record, child);
        InstanceData& r = *record;
        _instanceDatas.push_back(std::move(record));
        RunCallbacks(r, [this](IPoolCallbacks& cb) { cb.OnInstantiated(this); });
        SetInstanceStateFree(child);
    }
}

void PrefabPool::CollectCallbacks(InstanceData& record, GameObject* instance) {
    std::vector<engine::Ref<engine::Component>> components;
    // Looks at the instance's own components only, not at those of its children.
    for (const auto& c : instance->components())
        if (dynamic_cast<IPoolCallbacks*>(c.get())) components.emplace_back(c.get());
    record._pCallbackComponents(std::move(components));
}

PrefabPool::InstanceData* PrefabPool::CreateOneInstance(GameObject* source, bool sourceIsTemplate) {
    if (!engine::IsAlive(source)) return nullptr;
    engine::World& world = engine::World::Get();
    // Batched so the clone's creation handlers wait; it is switched off before the batch
    // ends, so they run only once the clone is first handed out.
    world.BeginConstruction();
    GameObject* clone = engine::Instantiate(source, _pInstanceContainerTransform(), false);
    if (clone) clone->SetActive(false);
    world.EndConstruction();
    if (!clone) return nullptr;

    auto record = std::make_unique<InstanceData>();
    record->_instance = clone;
    // A clone copied from another instance keeps _prefab empty, which tells Grow to copy that
    // record's own instance instead of a template.
    if (sourceIsTemplate) record->_prefab = source;
    // The reference is taken before the pointer moves into the list; it stays valid because the
    // record itself does not move.
    InstanceData& r = *record;
    _instanceDatas.push_back(std::move(record));

    if (!_instanceName.empty()) clone->name(_instanceName);
    // Raised before the callbacks are collected, so a component that a listener adds to the
    // clone's root still takes part in them, starting with OnInstantiated.
    _OnInstanceCreated(clone);
    CollectCallbacks(r, clone);
    RunCallbacks(r, [this](IPoolCallbacks& cb) { cb.OnInstantiated(this); });
    SetInstanceStateFree(clone);
    return &r;
}

void PrefabPool::SetInstanceStateFree(GameObject* instance) {
    // With the default handling switched off, activation, parent and position are left to the
    // listeners of the event below, which is raised either way.
    if (_isEnableDefaultInstanceStateSetting) {
        instance->SetActive(false);
        instance->transform()->SetParent(_pInstanceContainerTransform(), false);
        instance->transform()->localPosition(engine::Vector3::zero());
    }
    _OnSetInstanceStateFree(instance);
}

void PrefabPool::SetInstanceStateAllocated(GameObject* instance) {
    // Activation comes before the event, so listeners get an instance that is already active.
    if (_isEnableDefaultInstanceStateSetting) instance->SetActive(true);
    _OnSetInstanceStateAllocated(instance);
}

// ---------------------------------------------------------------------------
// 3. Handing out, returning, growing
// ---------------------------------------------------------------------------

bool PrefabPool::RefuseDuringReturnAll(const char* operation) const {
    // Every operation that could change the active list while ReturnAllToPool works through it
    // asks this first. True means the caller must stop; the error is already logged.
    if (!_isReturningAll) return false;
    Log::Error(_pLogTag() + operation + ": refused while every instance is being returned", this);
    return true;
}

// A record whose instance was destroyed behind the pool's back stays parked in the
// record pool's active list for good, so it is never handed out again.
void PrefabPool::DropRecord(InstanceData* record) {
    // The count must rise only once per record, because _pActiveCount subtracts it from the record
    // pool's active count.
    if (record->_isDropped) return;
    record->_isDropped = true;
    ++_droppedActiveCount;
    // The instance is gone and cannot be asked for its ID, so the map is searched by record. Each
    // record has at most one entry, and the loop must end after the erase because the iterator is
    // no longer valid.
    for (auto it = _instanceDataDict.begin(); it != _instanceDataDict.end(); ++it)
        if (it->second == record) {
            _instanceDataDict.erase(it);
            break;
        }
    Log::Warning(_pLogTag() + "An instance was destroyed outside the pool; it is dropped from the pool", this);
}

PrefabPool::InstanceData* PrefabPool::TakeFreeRecord() {
    // Allocate has already moved the record to the active list, so a dropped one simply stays
    // there and the loop tries the next. It ends with a live instance or when no free record is
    // left.
    while (InstanceData* record = _instancePool->Allocate()) {
        if (!record->_instance.get()) {
            DropRecord(record);
            continue;
        }
        // Keeps the low-water mark: with 8 records and at most 5 out at once it ends at 3.
        if (_isTrackUsage && _instancePool->FreeCount() < _usageData._minFreeCount)
            _usageData._minFreeCount = _instancePool->FreeCount();
        SetInstanceStateAllocated(record->_instance.get());
        return record;
    }
    return nullptr;
}

GameObject* PrefabPool::AllocateFromPool(std::optional<engine::Vector3> position,
                                         std::optional<engine::Quaternion> rotation, engine::Transform* parent) {
    if (!_isInitialized) {
        Log::Error(_pLogTag() + "Not initialized", this);
        return nullptr;
    }
    if (RefuseDuringReturnAll("AllocateFromPool")) return nullptr;
    InstanceData* record = TakeFreeRecord();
    if (!record) {
        switch (_onInstantiateFailed) {
            case EInstantiateFailedPolicy::FAIL:
                return nullptr;
            case EInstantiateFailedPolicy::USE_OLDEST:
                // DropRecord leaves the active list alone, so the walk can go on after it. Free
                // does change the list, which is why the loop ends right after it. If no live
                // instance is found, the next TakeFreeRecord returns null and so does the
                // allocation.
                for (InstanceData* oldest : _instancePool->ActiveObjects()) {
                    if (oldest->_isDropped) continue;
                    if (!oldest->_instance.get()) {
                        DropRecord(oldest);
                        continue;
                    }
                    _instancePool->Free(oldest);
                    break;
                }
                record = TakeFreeRecord();
                break;
            case EInstantiateFailedPolicy::GROW_BY_ONE:
            case EInstantiateFailedPolicy::GROW_BY_ORIG:
            case EInstantiateFailedPolicy::GROW_DOUBLE:
                record = Grow();
                break;
        }
        if (!record) return nullptr;
    }
    GameObject* instance = record->_instance.get();
    // The instance was activated in TakeFreeRecord, before it is placed here. OnAllocatedFromPool
    // comes last, so the components see the final position, rotation and parent.
    engine::Transform* t = instance->transform();
    if (position) t->position(*position);
    if (rotation) t->rotation(*rotation);
    if (parent) {
        // Attaching with true can rewrite the local scale to keep the size in the world. Putting
        // the old value back lets the new parent's scale apply to the instance.
        const engine::Vector3 scale = t->localScale();
        t->SetParent(parent, true);
        t->localScale(scale);
    }
    RunCallbacks(*record, [](IPoolCallbacks& cb) { cb.OnAllocatedFromPool(); });
    return instance;
}

PrefabPool::InstanceData* PrefabPool::Grow() {
    Log::Info(_pLogTag() + "GrowAndReallocateInstance");
    // With 4 initial instances, two growths in a row give 5 and 6 for GROW_BY_ONE, 8 and 12 for
    // GROW_BY_ORIG, and 8 and 16 for GROW_DOUBLE. The pool size includes dropped records, since
    // they stay in the list.
    std::int32_t n = 0;
    switch (_onInstantiateFailed) {
        case EInstantiateFailedPolicy::GROW_BY_ONE: n = 1; break;
        case EInstantiateFailedPolicy::GROW_DOUBLE: n = _pPoolSize(); break;
        case EInstantiateFailedPolicy::GROW_BY_ORIG: n = _origInstanceCount; break;
        default: break;
    }
    // Without initial instances there is nothing to clone from, and the index below would have no
    // valid record.
    if (n <= 0 || _origInstanceCount <= 0) return nullptr;

    std::int32_t made = 0;
    for (; made < n; ++made) {
        // Refers to the heap record, not to the list slot, so it survives the reallocation that
        // adding a clone to the list may cause.
        InstanceData& from = *_instanceDatas[static_cast<std::size_t>(_growCloneInstanceIdx)];
        GameObject* prefab = from._prefab.get();
        GameObject* source = prefab ? prefab : from._instance.get();
        InstanceData* record = source ? CreateOneInstance(source, prefab != nullptr) : nullptr;
        if (!record) {
            Log::Warning(_pLogTag() + "Failed to instantiate source '" + (source ? source->name() : "null") + "'",
                         this);
            break;
        }
        // FinaliseInstanceData mapped only the initial records, so each grown one is added here;
        // without this ReturnToPool would reject it.
        _instanceDataDict[record->_instance->GetInstanceID()] = record;
        // Wraps at the initial count: with 3 initial instances the sources run 0, 1, 2, 0. The
        // position carries over to the next growth, which spreads clones over the sources.
        if (++_growCloneInstanceIdx >= _origInstanceCount) _growCloneInstanceIdx = 0;
    }
    // Clones made before a failure are registered all the same, so the record pool
    // and the record list never drift apart.
    if (made == 0) return nullptr;
    // The new records must be in the list by now, because the creation callback takes them from
    // there. The size rises by the clones really made, which can be fewer than n.
    _instancePool->Size(_instancePool->Size() + made);

    if (_isTrackUsage) {
        // Counts growth steps, not clones.
        ++_usageData._growCount;
        if (!_isGrowOk)
            Log::Warning(_pLogTag() + "- Has grown " + std::to_string(_usageData._growCount) +
                         " times; currSize=" + std::to_string(_pPoolSize()) +
                         ", origSize=" + std::to_string(_origInstanceCount));
    }
    Log::Error("Pool size increased: " + gameObject()->name(), this);
    return TakeFreeRecord();
}

PrefabPool::InstanceData* PrefabPool::FindInstanceData(GameObject* instance) {
    if (!_hasInstanceDataDict) {
        Log::Error("[PrefabPool] GetInstanceData: No instance data dict");
        return nullptr;
    }
    // Checked before the ID is read, so a null or destroyed instance ends as not found.
    if (!engine::IsAlive(instance)) return nullptr;
    auto it = _instanceDataDict.find(instance->GetInstanceID());
    return it == _instanceDataDict.end() ? nullptr : it->second;
}

void PrefabPool::ReturnToPool(GameObject* instance) {
    if (RefuseDuringReturnAll("ReturnToPool")) return;
    InstanceData* record = FindInstanceData(instance);
    if (!record) {
        Log::Error("[PrefabPool] ReturnToPool: Unexpected instance: " +
                   (instance ? instance->ToString() : std::string("null")));
        return;
    }
    // Runs before parking, so the components can still see the instance as its user left it.
    RunCallbacks(*record, [](IPoolCallbacks& cb) { cb.OnReturnToPool(); });
    SetInstanceStateFree(instance);
    // Before initialisation there is no record pool; an already free record stays where it is.
    if (_instancePool && _instancePool->ActiveList().Contains(record->_pObjectPoolListNode()))
        _instancePool->Free(record);
}

void PrefabPool::ReturnAllToPool() {
    if (!_isInitialized || !_instancePool) return;
    if (RefuseDuringReturnAll("ReturnAllToPool")) return;
    // Set before the callbacks and event listeners run, so that a nested allocation, return or
    // second return of everything is refused while the scratch list is in use.
    _isReturningAll = true;
    _returnAllScratch.clear();
    // Collected into a separate list first, because freeing records changes the active list being
    // walked.
    for (InstanceData* record : _instancePool->ActiveObjects()) {
        if (record->_isDropped) continue;
        if (!record->_instance.get()) {
            DropRecord(record);
            continue;
        }
        _returnAllScratch.push_back(record);
    }
    // Three passes: all components are notified before the first instance is parked, and all
    // instances are parked before the first record becomes free.
    for (InstanceData* record : _returnAllScratch)
        RunCallbacks(*record, [](IPoolCallbacks& cb) { cb.OnReturnToPool(); });
    // The instance is looked up again because a callback may have destroyed it. Its record is
    // still freed below, and TakeFreeRecord drops it when its turn comes.
    for (InstanceData* record : _returnAllScratch)
        if (GameObject* go = record->_instance.get()) SetInstanceStateFree(go);
    for (InstanceData* record : _returnAllScratch) _instancePool->Free(record);
    _returnAllScratch.clear();
    _isReturningAll = false;
}

engine::Object* PrefabPool::CreateInstance() { return AllocateFromPool(); }

// An object that is not a GameObject becomes null in the cast, and ReturnToPool logs it as
// unexpected.
void PrefabPool::DestroyInstance(engine::Object* instance) { ReturnToPool(dynamic_cast<GameObject*>(instance)); }

// ---------------------------------------------------------------------------
// 4. Reports, offline operations, queries
// ---------------------------------------------------------------------------

void PrefabPool::ReportUsage() {
    if (!_isTrackUsage || _instanceDatas.empty()) return;
    // Growth is reported first, as the initial size was then too small. Otherwise a lowest free
    // count of 0 means all instances were out at some moment, and 3 means three were never needed
    // at the same time.
    if (_pPoolSize() > _origInstanceCount) {
        Log::Info(_pLogTag() + "- Has grown " + std::to_string(_usageData._growCount) +
                  " times; currSize=" + std::to_string(_pPoolSize()) +
                  ", origSize=" + std::to_string(_origInstanceCount));
    } else if (_usageData._minFreeCount <= 0) {
        Log::Info(_pLogTag() + "- Has Used ALL Allocations, Consider Raising");
    } else {
        Log::Info(_pLogTag() + "- Has NOT Used Some Allocations: " + std::to_string(_usageData._minFreeCount));
    }
}

bool PrefabPool::OfflineCreateInstances() {
    if (engine::Application::isPlaying()) {
        Log::Error(_pLogTag() + "Offline create not allowed when playing", this);
        return false;
    }
    if (!_isCreateOffline) {
        Log::Error(_pLogTag() + "Offline create not allowed by settings", this);
        return false;
    }
    // Also builds the lookup map, so ReturnToPool can find these instances before the pool is
    // initialised. Initialize later takes the stored records without cloning again.
    CreateInstances();
    return true;
}

bool PrefabPool::OfflineDestroyInstances() {
    if (engine::Application::isPlaying()) {
        Log::Error(_pLogTag() + "Offline destroy not allowed when playing", this);
        return false;
    }
    if (!_isCreateOffline) {
        Log::Error(_pLogTag() + "Offline destroy not allowed by settings", this);
        return false;
    }
    // The record pool links the records: it goes first, and the pool must be initialised again.
    _instancePool.reset();
    _isInitialized = false;
    // The objects have to go before the list is cleared, since the records are what leads to them.
    for (auto& record : _instanceDatas) engine::Object::DestroyImmediate(record->_instance.get());
    _instanceDatas.clear();
    _instanceDataDict.clear();
    _hasInstanceDataDict = false;
    return true;
}

std::string PrefabPool::_pLogTag() const { return "[PrefabPool:" + gameObject()->name() + "] "; }

std::int32_t PrefabPool::_pActiveCount() const {
    // Records are dropped only while they sit in the active list, so the subtraction is exact: 5
    // active with 1 dropped gives 4. Before initialisation the answer is 0.
    return _instancePool ? _instancePool->ActiveCount() - _droppedActiveCount : 0;
}

bool PrefabPool::_pCanGrow() const {
    // A new growing policy has to be added here, in the switch of AllocateFromPool and in the step
    // sizes of Grow.
    return _onInstantiateFailed == EInstantiateFailedPolicy::GROW_BY_ONE ||
           _onInstantiateFailed == EInstantiateFailedPolicy::GROW_BY_ORIG ||
           _onInstantiateFailed == EInstantiateFailedPolicy::GROW_DOUBLE;
}

engine::Transform* PrefabPool::_pInstanceContainerTransform() const {
    // Looked up on each call, so a changed or destroyed override takes effect the next time an
    // instance is created or parked.
    if (engine::Transform* t = _instanceContainerOverride.get()) return t;
    return transform();
}

}  // namespace TrelkEngine
