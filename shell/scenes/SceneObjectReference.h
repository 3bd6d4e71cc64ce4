/*
 * Lets code reach a scene object, or a component on it, by name and ask what type a reference
 * stands for. The stored type is a snapshot taken by SetType, while FindComponent and
 * DoesReferenceMatchType test the component as it is now.
 */
#pragma once
// A name-to-object registry of scene objects: a reference registers its object
// (or one of its components) under a name when created.

#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/object/Ref.h"
#include "engine/object/Script.h"

namespace TrelkEngine {

class SceneObjectReference : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[SceneObjectReference] ";

    std::string _nameOverride;
    engine::Ref<engine::Component> _component;  // editor reference, may be empty

    std::string _pName() const;

    static engine::GameObject* FindGameObject(const std::string& name);
    // The chosen component wins when it casts to T. Otherwise the reference's own game object is
    // searched, so a reference set to one component can still lead to another kind on that object.
    template <typename T>
    static T* FindComponent(const std::string& name) {
        SceneObjectReference* ref = Find(name);
        if (!ref) return nullptr;
        if (auto* c = dynamic_cast<T*>(ref->_component.get())) return c;
        return ref->gameObject()->template GetComponent<T>();
    }

    static void RegisterReference(SceneObjectReference* ref);
    static void UnregisterReference(SceneObjectReference* ref);
    // T can be assigned from the reference's type.
    template <typename T>
    static bool DoesReferenceMatchType(const SceneObjectReference* ref) {
        if (!ref) return false;
        if (ref->_component) return dynamic_cast<T*>(ref->_component.get()) != nullptr;
        // Without a component the reference stands for the game object, so the answer is settled
        // at compile time: true for GameObject and its base classes.
        return std::is_base_of_v<T, engine::GameObject> || std::is_same_v<T, engine::GameObject>;
    }
    static bool DoesReferenceExactlyMatchType(const SceneObjectReference* ref, const std::type_info& type);

    void Initialize() { SetType(); }
    void SetType();
    const std::type_info& _pType() const { return *_type; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static SceneObjectReference* Find(const std::string& name);
    static std::map<std::string, engine::Ref<SceneObjectReference>>& References();
    const std::type_info* _type = &typeid(engine::GameObject);
    // The key used in the map, empty until RegisterReference succeeds.
    std::string _registeredName;
};

}  // namespace TrelkEngine
