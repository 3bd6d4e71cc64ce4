#pragma once
// A scene object: a named, tagged, layered set of components with a Transform
// first. Objects are owned by the World and belong to one scene.

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"

namespace engine {

class Transform;
struct SceneHandleTag;

class GameObject final : public Object {
public:
    // Creates an active object in the current construction target (the active
    // scene, or a template being built), optionally under a parent.
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
    // As Create, with `transform` (a Transform subclass such as RectTransform) in
    // place of the plain Transform. It is swapped in before the object is
    // parented or seen by anyone, so it is the object's first component.
    static GameObject* CreateWithTransform(std::unique_ptr<Transform> transform, std::string name,
                                           Transform* parent = nullptr);
    static GameObject* Find(const std::string& name);  // active objects only; "a/b" paths too

    ~GameObject() override;

    Transform* transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    int layer() const { return layer_; }
    void layer(int value) { layer_ = value; }
    const std::string& tag() const { return tag_; }
    void tag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }

    int sceneHandle() const { return scene_; }
    // True for objects of a template (resources), which never run callbacks.
    bool isTemplateAsset() const;
    // The template this object was built from, if any ("" otherwise).
    const std::string& templateName() const { return templateName_; }

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        auto comp = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = comp.get();
        Attach(std::move(comp));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Depth-first, this object first, children in sibling order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](Component* c) {
            if (!found) found = dynamic_cast<T*>(c);
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        VisitHierarchy(includeInactive, [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
            return true;
        });
    }
    // This object first, then each ancestor.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        T* found = nullptr;
        VisitParents(includeInactive, [&](Component* c) {
            if (!found) found = dynamic_cast<T*>(c);
            return found == nullptr;
        });
        return found;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    int componentCount() const { return static_cast<int>(components_.size()); }

    std::string ToString() const override;

private:
    friend class World;
    friend class Transform;
    friend class Resources;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> comp);

    template <typename F>
    void VisitHierarchy(bool includeInactive, F&& f) const {
        VisitHierarchyImpl(includeInactive, [](Component* c, void* ctx) { return (*static_cast<F*>(ctx))(c); }, &f);
    }
    template <typename F>
    void VisitParents(bool includeInactive, F&& f) const {
        VisitParentsImpl(includeInactive, [](Component* c, void* ctx) { return (*static_cast<F*>(ctx))(c); }, &f);
    }
    using Visitor = bool (*)(Component*, void*);
    bool VisitHierarchyImpl(bool includeInactive, Visitor v, void* ctx) const;
    void VisitParentsImpl(bool includeInactive, Visitor v, void* ctx) const;

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool everActive_ = false;
    bool destroyQueued_ = false;
    int layer_ = 0;
    int scene_ = -1;
    std::string tag_ = "Untagged";
    std::string templateName_;
};

// ---- Component lookups, forwarded to the owner ----
template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> bool Component::TryGetComponent(T*& out) const {
    out = gameObject_->GetComponent<T>();
    return out != nullptr;
}
template <typename T> T* Component::GetComponentInChildren(bool inc) const {
    return gameObject_->GetComponentInChildren<T>(inc);
}
template <typename T> T* Component::GetComponentInParent(bool inc) const {
    return gameObject_->GetComponentInParent<T>(inc);
}
template <typename T> void Component::GetComponents(std::vector<T*>& out) const { gameObject_->GetComponents(out); }
template <typename T> void Component::GetComponentsInChildren(std::vector<T*>& out, bool inc) const {
    gameObject_->GetComponentsInChildren(out, inc);
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    std::vector<T*> out;
    gameObject_->GetComponentsInChildren(out, inc);
    return out;
}

}  // namespace engine
