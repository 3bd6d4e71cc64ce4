#pragma once
// A prefab pool for one template that creates itself on first use:
//
//   class FloatingTextPool : public OnDemandPrefabPool<FloatingTextPool, FloatingText> {
//   protected:
//       engine::GameObject* _pPrefab() const override { return engine::Resources::LoadTemplate("DebugFloatingText"); }
//   };
//   FloatingText* t = FloatingTextPool::_pInstance()->InstantiateTyped();
//   ...
//   FloatingTextPool::_pInstance()->Destroy(t);
//
// The first `_pInstance()` makes a persistent object named after the pool
// class holding 16 clones named "<template> (Clone)"; the pool grows by
// doubling, quietly. The static slot is a weak handle reset with the other
// statics, so it never points at a destroyed pool.

#include <cstdint>

#include "core/pools/PrefabPool.h"
#include "engine/loop/Statics.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeName.h"

namespace TrelkEngine {

template <typename PoolType, typename PrefabType>
class OnDemandPrefabPool : public PrefabPool {
public:
    static constexpr const char* LOG_TAG = "[OnDemandPrefabPool] ";
    static constexpr std::int32_t INIT_POOL_SIZE = 16;

    static PoolType* _pInstance() {
        engine::Ref<PoolType>& slot = InstanceSlot();
        if (PoolType* existing = slot.get()) return existing;
        auto* go = engine::GameObject::Create(engine::ShortTypeNameOf<PoolType>());
        engine::Object::DontDestroyOnLoad(go);
        auto* pool = go->template AddComponent<PoolType>();
        slot = pool;
        // Made while a scene is being built, its creation handler has not run yet.
        static_cast<OnDemandPrefabPool*>(pool)->OnCreated();
        return pool;
    }

    // One instance with no position, rotation or parent, as its PrefabType component.
    PrefabType* InstantiateTyped() {
        engine::GameObject* go = AllocateFromPool();
        return go ? go->template GetComponent<PrefabType>() : nullptr;
    }

    using PrefabPool::Destroy;
    void Destroy(PrefabType* instance) {
        ReturnToPool(engine::IsAlive(instance) ? instance->gameObject() : nullptr);
    }

protected:
    // The template the pool clones; each subclass supplies it.
    virtual engine::GameObject* _pPrefab() const = 0;

    void Awake() override {
        PrefabPool::Awake();
        OnCreated();
    }

    // Configures and initialises the pool once; nothing without a template.
    virtual void OnCreated() {
        if (_isConfigured) return;
        engine::GameObject* prefab = _pPrefab();
        if (!prefab) return;
        _isConfigured = true;
        _initType = EInitializeType::MANUAL;
        _prefabs = {PrefabInfo{prefab, INIT_POOL_SIZE}};
        _instanceName = prefab->name() + " (Clone)";
        _isShuffleInstances = false;
        _isCreateOffline = false;
        _onInstantiateFailed = EInstantiateFailedPolicy::GROW_DOUBLE;
        _isGrowOk = true;
        Initialize();
    }

private:
    static engine::Ref<PoolType>& InstanceSlot() {
        static engine::Ref<PoolType> slot;
        KELVO_REGISTER_STATIC_RESET(engine::FullTypeNameOf<PoolType>() + "._sInstance", [] { slot.Reset(); });
        return slot;
    }
    bool _isConfigured = false;
};

}  // namespace TrelkEngine
