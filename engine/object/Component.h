#pragma once
// Components live on a GameObject, which owns them. Behaviour adds the enabled
// flag; Script (Script.h) adds the lifecycle callbacks.

#include <string>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // Lookups on the owning object (defined in GameObject.h).
    template <typename T> T* GetComponent() const;
    template <typename T> bool TryGetComponent(T*& out) const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T> void GetComponents(std::vector<T*>& out) const;
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    std::string ToString() const override;

protected:
    // Called by the owner once it has attached the component (before any callback).
    virtual void OnAttached() {}
    // Called when the owning object's active-in-hierarchy state changes.
    virtual void OnHierarchyActiveChanged(bool active) {}
    // Called just before the component is torn down (after OnDestroy).
    virtual void OnDetaching() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void enabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    // Called when `enabled` changes (before lifecycle callbacks of the change).
    virtual void OnEnabledChanged() {}

private:
    friend class World;
    bool enabled_ = true;
};

}  // namespace engine
