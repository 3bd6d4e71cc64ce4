/*
 * Connects a prefab pool to a list of live components. Initialisation subscribes to the pool's
 * allocate and free events, which switch objects on and off, and then initialises the pool.
 * CreateInstance takes an object from the pool, lists its component and runs the creation hooks;
 * DestroyInstance runs the destruction hooks, unlists it and gives the object back. The singleton
 * form adds a static slot that is claimed in Awake and released in OnDestroy.
 */
#pragma once
// A base for components that manage live instances of one component type,
// taken from a PrefabPool and kept in creation order. Each instance carries
// its own list node and knows the manager that destroys it, so it can remove
// itself in constant time (IObjectDestroyer::DestroyObject).
//
// The manager initialises by its _initType: AWAKE when created, START when it
// first becomes active, MANUAL on Initialize(), INIT_FACADE when an
// InitialisationProxy starts it (it finishes in that same call).
// InstanceManagerT<SingletonT, InstanceT> adds one static instance per manager
// type; a second one destroys its own object when created.
//
// Replacing the pool, or initialising again, first unhooks the old pool's
// events, so each allocation calls back once.

#include <string>

#include "core/pools/EInitializeType.h"
#include "core/pools/PrefabPool.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/object/TypeName.h"
#include "shell/instances/IInstance.h"
#include "shell/instances/IObjectDestroyer.h"
#include "shell/startup/InitialisationProxy.h"
#include "shell/startup/InitialisationState.h"

namespace TrelkEngine {

// InstanceT has to be a component that implements IInstance<InstanceT>, since the manager uses its
// node, destroyer setter and hooks as well as its gameObject and ToString.
template <typename InstanceT>
class InstanceManager : public engine::Script,
                        public IObjectDestroyer<InstanceT>,
                        public InitialisationProxy::ITarget {
public:
    static constexpr const char* LOG_TAG = "[InstanceManager] ";
    using IInstance = TrelkEngine::IInstance<InstanceT>;

    // ---- editor settings ----
    EInitializeType _initType = EInitializeType::MANUAL;
    engine::Ref<PrefabPool> _prefabPool;  // or given with SetPrefabPool

    const InstanceList<InstanceT>& _pInstances() const { return _activeList; }
    bool _pIsInitialized() const { return _isInitialized; }
    PrefabPool* _pPrefabPool() const { return _prefabPool.get(); }

    // Setting the same pool again does nothing. Before initialisation the new pool is only stored,
    // and Initialize_ hooks it up later; afterwards it is hooked up at once.
    void SetPrefabPool(PrefabPool* newPrefabPool) {
        if (newPrefabPool == _prefabPool.get()) return;
        UnhookPool();
        _prefabPool = newPrefabPool;
        if (_isInitialized) {
            engine::Log::Warning(std::string(LOG_TAG) + "SetPrefabPool: Reinitializing prefab pool", this);
            HookUpPool();
        }
    }

    // Accepted only for MANUAL, so outside code cannot initialise a manager that another trigger
    // starts. A second call is allowed and reinitialises with a warning.
    void Initialize() {
        if (_initType != EInitializeType::MANUAL) {
            engine::Log::Error(std::string(LOG_TAG) + "Initialize: Unexpected init type: " + engine::EnumToString(_initType),
                               this);
            return;
        }
        Initialize_();
    }

    // ---- IObjectDestroyer ----
    void DestroyObject(InstanceT* obj) override { DestroyInstance(obj); }

    // ---- InitialisationProxy::ITarget ----
    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState state) override { _initState = state; }
    // With any other init type the manager reports FINISHED without initialising, so the proxy
    // does not wait for something that Awake, OnStart or a manual call takes care of.
    void OnStartInitialising() override {
        if (_initType == EInitializeType::INIT_FACADE) {
            _initState = InitialisationState::INITIALISING;
            Initialize_();
        }
        _initState = InitialisationState::FINISHED;
    }
    InitialisationState OnUpdateInitialising() override { return _initState; }

protected:
    // A subclass that overrides Awake or OnStart must call the base version, or the matching init
    // type has no effect.
    void Awake() override {
        if (_initType == EInitializeType::AWAKE) Initialize_();
    }
    void OnStart() override {
        if (_initType == EInitializeType::START) Initialize_();
    }
    // The pool's callbacks capture this, so they must be gone before the manager is; a pool that
    // outlives it would otherwise call into a destroyed object.
    void OnDestroy() override { UnhookPool(); }

    // Runs before the pool is hooked up, so a subclass can still choose the pool here.
    // OnManagerInitialized runs last, when the pool has been initialised and _pIsInitialized is
    // true.
    virtual void OnInitializeManager() {}
    virtual void OnManagerInitialized() {}
    virtual void OnInstanceCreated(InstanceT* inst) {
        engine::Log::Info(std::string(LOG_TAG) + "OnInstanceCreated: " + inst->ToString(), this);
    }
    virtual void OnDestroyInstance(InstanceT* inst) {
        engine::Log::Info(std::string(LOG_TAG) + "OnDestroyInstance: " + inst->ToString(), this);
    }
    // Reached through the pool's event, not from CreateInstance. An override that leaves out the
    // base call must activate the object itself if it needs to be active; the same holds for the
    // free hook and deactivation.
    virtual void OnSetInstanceStateAllocated(InstanceT* inst) {
        engine::Log::Info(std::string(LOG_TAG) + "OnSetInstanceStateAllocated: " + inst->ToString(), this);
        inst->gameObject()->SetActive(true);
    }
    virtual void OnSetInstanceStateFree(InstanceT* inst) {
        engine::Log::Info(std::string(LOG_TAG) + "OnSetInstanceStateFree: " + inst->ToString(), this);
        inst->gameObject()->SetActive(false);
    }

    InstanceList<InstanceT>& _pInstanceList() { return _activeList; }


    // Null when the pool has nothing to give.
    InstanceT* CreateInstance() {
        engine::Log::Info(std::string(LOG_TAG) + "CreateInstance", this);
        PrefabPool* pool = _prefabPool.get();
        engine::GameObject* go = pool ? pool->AllocateFromPool() : nullptr;
        if (!go) return nullptr;
        auto* inst = go->GetComponent<InstanceT>();
        // An object without the component goes straight back to the pool. It was never listed and
        // no creation hook has run, so there is nothing else to undo.
        if (!inst) {
            engine::Log::Error(std::string(LOG_TAG) + "CreateInstance: the pooled object has no " +
                                   engine::ShortTypeNameOf<InstanceT>(),
                               this);
            pool->ReturnToPool(go);
            return nullptr;
        }
        engine::Log::Info(std::string(LOG_TAG) + "AllocateInstance: " + inst->ToString(), this);
        // Listing and setting the destroyer come before the hooks, so both hooks find the instance
        // in _pInstances with its destroyer known. The manager's hook runs first, then the
        // instance's own.
        _activeList.AddLast(inst->_pInstanceListNode());
        inst->_pInstanceDestroyer(this);
        OnInstanceCreated(inst);
        inst->OnInstanceCreated();
        return inst;
    }

    // Undoes CreateInstance in reverse: the instance's hook, then the manager's, both while it is
    // still listed. It goes back to the pool last, when it no longer has a list or a destroyer.
    // Null is ignored, and without a pool the object is only unlisted.
    void DestroyInstance(InstanceT* inst) {
        if (!inst) return;
        engine::Log::Info(std::string(LOG_TAG) + "DestroyInstance: " + inst->ToString(), this);
        inst->OnDestroyInstance();
        OnDestroyInstance(inst);
        _activeList.Remove(inst->_pInstanceListNode());
        inst->_pInstanceDestroyer(nullptr);
        engine::Log::Info(std::string(LOG_TAG) + "FreeInstance: " + inst->ToString(), this);
        if (PrefabPool* pool = _prefabPool.get()) pool->ReturnToPool(inst->gameObject());
    }

    void DestroyAllInstances() {
        engine::Log::Info(std::string(LOG_TAG) + "DestroyAllInstances", this);
        // Walks from the oldest instance to the newest. Only the following node is remembered, so
        // a destruction hook must not destroy that next instance itself.
        for (auto* node = _activeList._pFirst(); node;) {
            auto* next = node->_pNext();  // taken first: the destruction unlinks the node
            DestroyInstance(node->_pValue());
            node = next;
        }
    }

private:
    void Initialize_() {
        if (_isInitialized) engine::Log::Warning(std::string(LOG_TAG) + "_Initialize: Reinitializing", this);
        OnInitializeManager();
        // Unhooking first keeps a second initialisation from adding a second pair of callbacks,
        // which would run each state hook twice per event.
        UnhookPool();
        HookUpPool();
        _isInitialized = true;
        OnManagerInitialized();
    }

    void HookUpPool() {
        PrefabPool* pool = _prefabPool.get();
        if (!pool) return;
        // Remembers which pool issued the handles. When pool A is replaced by B, the callbacks
        // still have to be removed from A, even if _prefabPool already names B.
        _hookedPool = pool;
        // Both callbacks skip null objects and objects without an InstanceT. They are added before
        // SafeInitialize so that events raised while the pool initialises are not missed.
        _allocatedHandle = pool->_OnSetInstanceStateAllocated.Add([this](engine::GameObject* go) {
            if (auto* inst = go ? go->GetComponent<InstanceT>() : nullptr) OnSetInstanceStateAllocated(inst);
        });
        _freeHandle = pool->_OnSetInstanceStateFree.Add([this](engine::GameObject* go) {
            if (auto* inst = go ? go->GetComponent<InstanceT>() : nullptr) OnSetInstanceStateFree(inst);
        });
        pool->SafeInitialize();
    }

    void UnhookPool() {
        // A pool that has been destroyed resolves to null, and then only the reference is cleared.
        // The handles keep their old values but are not used again until HookUpPool replaces them.
        if (PrefabPool* old = _hookedPool.get()) {
            old->_OnSetInstanceStateAllocated.Remove(_allocatedHandle);
            old->_OnSetInstanceStateFree.Remove(_freeHandle);
        }
        _hookedPool.Reset();
    }

    bool _isInitialized = false;
    InstanceList<InstanceT> _activeList;
    // Follows only the proxy's calls: a manager initialised in Awake still reads WAITING_TO_START
    // until the proxy starts it. Use _isInitialized to learn whether the pool was set up.
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
    engine::Ref<PrefabPool> _hookedPool;
    engine::EventHandle _allocatedHandle = 0;
    engine::EventHandle _freeHandle = 0;
};

// The singleton form: one static instance per manager type SingletonT.
template <typename SingletonT, typename InstanceT>
class InstanceManagerT : public InstanceManager<InstanceT> {
public:
    // Null until the first manager of this type has run Awake, and again once that one is
    // destroyed.
    static SingletonT* _pInstance() { return Slot().get(); }

protected:
    void Awake() override {
        // A duplicate returns before the base Awake, so with AWAKE it does not hook up the pool.
        // The casts need SingletonT to derive from this class, with itself as the first argument.
        if (SingletonT* existing = Slot().get(); existing && existing != static_cast<SingletonT*>(this)) {
            engine::Object::Destroy(this->gameObject());
            return;
        }
        // Claimed before the base Awake, so initialisation hooks that run there can already use
        // _pInstance.
        Slot() = static_cast<SingletonT*>(this);
        InstanceManager<InstanceT>::Awake();
    }
    void OnDestroy() override {
        // A duplicate being destroyed does not match the slot, so the registered manager stays
        // reachable.
        if (Slot().get() == static_cast<SingletonT*>(this)) Slot().Reset();
        InstanceManager<InstanceT>::OnDestroy();
    }

private:
    static engine::Ref<SingletonT>& Slot() {
        static engine::Ref<SingletonT> slot;
        // Each manager type has its own slot, and the full type name in the key tells their resets
        // apart.
        KELVO_REGISTER_STATIC_RESET(engine::FullTypeNameOf<SingletonT>() + "._pInstance", [] { slot.Reset(); });
        return slot;
    }
};

}  // namespace TrelkEngine
