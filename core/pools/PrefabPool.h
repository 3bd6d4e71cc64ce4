#pragma once
// A scene component that owns clones of template objects, all made when the
// pool initialises, and hands them out and takes them back instead of
// creating and destroying objects:
//
//   auto* pool = go->AddComponent<PrefabPool>();
//   pool->_prefabs = {{bulletTemplate, 8}};
//   pool->_onInstantiateFailed = PrefabPool::EInstantiateFailedPolicy::GROW_DOUBLE;
//   pool->Initialize();
//   engine::GameObject* b = pool->AllocateFromPool(muzzlePosition);
//   ...
//   pool->ReturnToPool(b);
//
// A free instance is inactive and parked at local zero under the container; an
// allocated one is active wherever the caller put it. When none is free the
// policy decides: fail (null), take the longest-allocated one away from its
// user (no return callbacks), or grow by cloning the initial instances'
// sources in turn. Growth never destroys; a grown pool stays grown.
//
// Contract beyond the plain rules:
// - Records live on the heap and never move, so growth does not disturb the
//   record pool or the lookup map.
// - An instance destroyed behind the pool's back is dropped from the pool the
//   next time it would be handed out (or returned), never given out again.
// - Growth that cannot clone (no template and no live instance to copy)
//   fails; clones made before the failure are registered and handed out.
// - Inside ReturnAllToPool, callbacks that allocate from or return to the
//   same pool are refused with an error.
// - Offline instances are children a content builder made under the
//   container (or the records OfflineCreateInstances stored); initialising an
//   offline pool takes them as they are.
//
// Main thread only. Callbacks run guarded: a throw ends that callback only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/pools/EInitializeType.h"
#include "core/pools/IObjectInstantiator.h"
#include "core/pools/IObjectPoolFFItem.h"
#include "core/pools/ObjectPoolFF.h"
#include "engine/event/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/text/EnumNames.h"

namespace engine {
class Transform;
}

namespace TrelkEngine {

class PrefabPool : public engine::Script, public IObjectInstantiator {
public:
    static constexpr const char* LOG_TAG = "[PrefabPool] ";

    enum class EInstantiateFailedPolicy : std::int32_t {
        FAIL = 0,
        USE_OLDEST = 1,
        GROW_BY_ONE = 2,
        GROW_BY_ORIG = 3,
        GROW_DOUBLE = 4
    };
    KELVO_ENUM_NAMES_IN_CLASS(EInstantiateFailedPolicy, FAIL, USE_OLDEST, GROW_BY_ONE, GROW_BY_ORIG, GROW_DOUBLE)

    // Components on an instance's root object that take part in its life in the pool.
    class IPoolCallbacks {
    public:
        virtual ~IPoolCallbacks() = default;
        virtual void OnInstantiated(PrefabPool* pool) = 0;
        virtual void OnAllocatedFromPool() = 0;
        virtual void OnReturnToPool() = 0;
    };

    struct PrefabInfo {
        engine::Ref<engine::GameObject> _prefab;
        std::int32_t _count = 0;
    };

    class InstanceData : public IObjectPoolFFItem<InstanceData> {
    public:
        engine::Ref<engine::GameObject> _instance;
        engine::Ref<engine::GameObject> _prefab;  // empty when cloned from another instance

        // The components; setting them rebuilds the interface view on next use.
        const std::vector<engine::Ref<engine::Component>>& _pCallbackComponents() const { return _callbackComponents; }
        void _pCallbackComponents(std::vector<engine::Ref<engine::Component>> components);
        // The components viewed through IPoolCallbacks, built on first use.
        const std::vector<engine::Ref<IPoolCallbacks>>& _pCallbacks();

        ObjectPoolListNode<InstanceData>* _pObjectPoolListNode() override { return &_node; }

    private:
        friend class PrefabPool;
        std::vector<engine::Ref<engine::Component>> _callbackComponents;
        std::vector<engine::Ref<IPoolCallbacks>> _callbacks;
        bool _callbacksBuilt = false;
        bool _isDropped = false;  // its instance was destroyed: never handed out again
        ObjectPoolListNode<InstanceData> _node{this};
    };

    struct UsageData {
        std::int32_t _minFreeCount = 0;
        std::int32_t _growCount = 0;
    };

    PrefabPool();
    ~PrefabPool() override;

    // ---- editor settings ----
    EInitializeType _initType = EInitializeType::MANUAL;
    std::vector<PrefabInfo> _prefabs;
    std::string _instanceName;
    bool _isShuffleInstances = false;
    bool _isCreateOffline = false;
    bool _isEnableDefaultInstanceStateSetting = true;
    engine::Event<engine::GameObject*> _OnSetInstanceStateAllocated;
    engine::Event<engine::GameObject*> _OnSetInstanceStateFree;
    engine::Event<engine::GameObject*> _OnInstanceCreated;
    engine::Ref<engine::Transform> _instanceContainerOverride;
    EInstantiateFailedPolicy _onInstantiateFailed = EInstantiateFailedPolicy::FAIL;
    bool _isGrowOk = false;
    bool _isTrackUsage = false;

    // ---- operations ----
    void Initialize();
    void SafeInitialize();
    engine::GameObject* AllocateFromPool(std::optional<engine::Vector3> position = std::nullopt,
                                         std::optional<engine::Quaternion> rotation = std::nullopt,
                                         engine::Transform* parent = nullptr);
    engine::GameObject* Instantiate() { return AllocateFromPool(); }
    engine::GameObject* Instantiate(const engine::Vector3& position, const engine::Quaternion& rotation) {
        return AllocateFromPool(position, rotation);
    }
    void ReturnToPool(engine::GameObject* instance);
    // Returns the instance; the object is not destroyed.
    void Destroy(engine::GameObject* instance) { ReturnToPool(instance); }
    void ReturnAllToPool();
    void DestroyAllInstances() { ReturnAllToPool(); }
    void ReportUsage();
    bool OfflineCreateInstances();
    bool OfflineDestroyInstances();

    // ---- queries ----
    std::string _pLogTag() const;
    bool _pIsInitialised() const { return _isInitialized; }
    std::int32_t _pPoolSize() const { return static_cast<std::int32_t>(_instanceDatas.size()); }
    std::int32_t _pActiveCount() const;
    bool _pCanGrow() const;
    bool _pCanReuseInstances() const override { return _onInstantiateFailed == EInstantiateFailedPolicy::USE_OLDEST; }
    engine::Transform* _pInstanceContainerTransform() const;
    const UsageData& _pUsageData() const { return _usageData; }
    // All records, in pool order (for inspection and tests).
    const std::vector<std::unique_ptr<InstanceData>>& _pInstanceDatas() const { return _instanceDatas; }

    // ---- as IObjectInstantiator ----
    engine::Object* CreateInstance() override;
    void DestroyInstance(engine::Object* instance) override;

protected:
    void Awake() override;
    void OnStart() override;

private:
    void CreateInstances();
    void FinaliseInstanceData();
    void AdoptBuilderChildren();
    void CollectCallbacks(InstanceData& record, engine::GameObject* instance);
    InstanceData* CreateOneInstance(engine::GameObject* source, bool sourceIsTemplate);
    void SetInstanceStateFree(engine::GameObject* instance);
    void SetInstanceStateAllocated(engine::GameObject* instance);
    InstanceData* TakeFreeRecord();
    void DropRecord(InstanceData* record);
    InstanceData* FindInstanceData(engine::GameObject* instance);
    InstanceData* Grow();
    bool RefuseDuringReturnAll(const char* operation) const;
    template <typename F>
    void RunCallbacks(InstanceData& record, F&& call);

    std::vector<std::unique_ptr<InstanceData>> _instanceDatas;  // declared before the record pool, which links them
    std::unordered_map<std::int32_t, InstanceData*> _instanceDataDict;
    std::int32_t _origInstanceCount = 0;
    std::int32_t _growCloneInstanceIdx = 0;
    bool _isInitialized = false;
    std::unique_ptr<ObjectPoolFF<InstanceData>> _instancePool;
    std::size_t _nextRecordForPool = 0;  // the record pool's creation callback hands out records in list order
    std::int32_t _droppedActiveCount = 0;  // dropped records parked in the active list
    UsageData _usageData;
    bool _isReturningAll = false;
    bool _hasInstanceDataDict = false;
    std::vector<InstanceData*> _returnAllScratch;  // reused, so returning all allocates nothing once warm
};

}  // namespace TrelkEngine
