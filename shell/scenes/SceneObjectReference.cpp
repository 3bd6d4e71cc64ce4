/*
 * Keeps one map from name to reference, shared by the whole process. Awake works out the type and
 * enters the object under its name, and OnDestroy takes the entry out again. The lookups go
 * through Find, which answers null for an empty or unknown name.
 */
#include "shell/scenes/SceneObjectReference.h"

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"

namespace TrelkEngine {

std::map<std::string, engine::Ref<SceneObjectReference>>& SceneObjectReference::References() {
    static std::map<std::string, engine::Ref<SceneObjectReference>> refs;
    KELVO_REGISTER_STATIC_RESET("SceneObjectReference", [] { refs.clear(); });
    return refs;
}

std::string SceneObjectReference::_pName() const {
    return !_nameOverride.empty() ? _nameOverride : gameObject()->name();
}

SceneObjectReference* SceneObjectReference::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& refs = References();
    auto it = refs.find(name);
    return it == refs.end() ? nullptr : it->second.get();
}

engine::GameObject* SceneObjectReference::FindGameObject(const std::string& name) {
    SceneObjectReference* ref = Find(name);
    return ref ? ref->gameObject() : nullptr;
}

bool SceneObjectReference::DoesReferenceExactlyMatchType(const SceneObjectReference* ref, const std::type_info& type) {
    return ref && *ref->_type == type;
}

// typeid on the dereferenced component gives its dynamic type, so a component held through the
// base class still reports its real class. Without a component the type is that of the game
// object.
void SceneObjectReference::SetType() {
    _type = _component ? &typeid(*_component.get()) : &typeid(engine::GameObject);
}

// A name held by a live reference is refused with an error, while an entry whose reference is gone
// is overwritten.
void SceneObjectReference::RegisterReference(SceneObjectReference* ref) {
    const std::string name = ref->_pName();
    auto& refs = References();
    auto it = refs.find(name);
    if (it != refs.end() && it->second) {
        engine::Log::Error(std::string(LOG_TAG) + "Already registered reference named '" + name + "'", ref);
        return;
    }
    refs[name] = ref;
    // Remembering the key lets removal find this entry even if the object is renamed or
    // _nameOverride changes later.
    ref->_registeredName = name;
}

void SceneObjectReference::UnregisterReference(SceneObjectReference* ref) {
    const std::string name = ref->_registeredName.empty() ? ref->_pName() : ref->_registeredName;
    auto& refs = References();
    auto it = refs.find(name);
    if (it == refs.end()) {
        engine::Log::Warning(std::string(LOG_TAG) + "Reference named '" + name + "' not registered", ref);
        return;
    }
    refs.erase(it);
}

void SceneObjectReference::Awake() {
    SetType();
    RegisterReference(this);
}

void SceneObjectReference::OnDestroy() { UnregisterReference(this); }

}  // namespace TrelkEngine
