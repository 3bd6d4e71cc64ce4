#pragma once
// Base of scene-component singletons. The instance is found in the scene, else
// instantiated from a resources template named after the class, else created
// on a new object named after the type's full name; it is initialised once and
// kept across scene loads unless set otherwise. A second instance is resolved
// by the first one's conflict hook (by default the newcomer's object goes).

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/object/Find.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/object/TypeName.h"
#include "engine/resources/Resources.h"

namespace TrelkEngine {

template <typename T>
class TrelkMonoSingleton : public engine::Script {
public:
    // The instance, resolved on first access; null for good after a final destroy.
    static T* _pInstance();
    static bool _pExists() { return State().instance.get() != nullptr; }
    static bool _pIsInitialised() { return _pExists() && State().initialised; }

    // OnInitialise, then marks the instance initialised. Callers guard against a second call.
    void Initialise() {
        OnInitialise();
        State().initialised = true;
    }

protected:
    virtual void OnInitialise() {}
    // Asked on the existing instance when another one is created; true means it handled it.
    virtual bool OnResolveSingletonConflict(T* newInstance) { return false; }

    // Creation handler: overrides call this first.
    void Awake() override;
    // Destruction handler: overrides call this first.
    void OnDestroy() override;

public:
    // Editor settings; defaults from the constructor.
    bool _dontDestroyOnLoad = true;
    bool _isAutoInitialise = true;
    bool _allowBeingDestroyed = false;

private:
    struct Statics {
        engine::Ref<T> instance;
        bool initialised = false;
        bool finalDestroyed = false;
    };
    static Statics& State() {
        static Statics s;
        KELVO_REGISTER_STATIC_RESET(engine::FullTypeNameOf<T>() + " singleton", [] { s = Statics{}; });
        return s;
    }
    T* Self() { return static_cast<T*>(this); }
};

template <typename T>
T* TrelkMonoSingleton<T>::_pInstance() {
    Statics& st = State();
    if (st.finalDestroyed) return nullptr;
    if (T* existing = st.instance.get()) return existing;

    T* found = engine::FindObjectOfType<T>();
    if (!found) {
        if (T* tmpl = engine::Resources::Load<T>(engine::ShortTypeNameOf<T>())) found = engine::Instantiate(tmpl);
    }
    if (!found) {
        auto* go = engine::GameObject::Create(engine::FullTypeNameOf<T>());
        found = go->template AddComponent<T>();
    }
    if (!found) return nullptr;
    // Created while a scene or template was being built, its creation handler has not run yet.
    if (!st.instance.get() && !st.finalDestroyed) st.instance = found;
    T* inst = st.instance.get();
    if (!inst) return nullptr;
    if (!st.initialised) {
        if (inst->_isAutoInitialise) {
            inst->Initialise();
        } else {
            engine::Log::Error(engine::FullTypeNameOf<T>() + " was not initialised before it's instance was accessed!",
                               inst);
        }
    }
    return inst;
}

template <typename T>
void TrelkMonoSingleton<T>::Awake() {
    if (_dontDestroyOnLoad) engine::Object::DontDestroyOnLoad(gameObject());
    Statics& st = State();
    T* current = st.instance.get();
    if (!current && !st.finalDestroyed) {
        st.instance = Self();
        if (_isAutoInitialise && !st.initialised) Initialise();
        return;
    }
    if (current && current != Self()) {
        if (!static_cast<TrelkMonoSingleton<T>*>(current)->OnResolveSingletonConflict(Self())) engine::Object::Destroy(gameObject());
    }
}

template <typename T>
void TrelkMonoSingleton<T>::OnDestroy() {
    Statics& st = State();
    if (st.instance.identity() != static_cast<const void*>(Self())) return;
    st.instance.Reset();
    st.finalDestroyed = !_allowBeingDestroyed;
    st.initialised = false;
}

}  // namespace TrelkEngine
