/*
 * Builds objects through the World, attaches components to them and walks the hierarchy for the
 * typed lookups in the header. Those lookups wrap a lambda as a plain function plus context
 * pointer, and a visitor returning false stops the walk. Attachment and active changes are stored
 * here first, then reported to the World.
 */
#include "engine/object/GameObject.h"

#include "engine/loop/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    GameObject* go = World::Get().NewGameObject(std::move(name));
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

GameObject* GameObject::CreateWithTransform(std::unique_ptr<Transform> transform, std::string name,
                                            Transform* parent) {
    GameObject* go = World::Get().NewGameObject(std::move(name));
    if (transform) {
        // The plain Transform is fresh (no parent, no children, not a script):
        // nothing else refers to it yet, so it can simply be replaced.
        transform->gameObject_ = go;
        transform->name(go->name());
        go->transform_ = transform.get();
        // The pointer had to be taken before this move empties the unique_ptr; the assignment
        // frees the Transform that held slot 0.
        go->components_.front() = std::move(transform);
        // The swap bypasses Attach, so the hook is called by hand.
        go->transform_->OnAttached();
    }
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

GameObject* GameObject::Find(const std::string& name) {
    const auto slash = name.find('/');
    // For "a/b/c" head is "a", which must name a root object, and Transform::Find receives "b/c".
    const std::string head = slash == std::string::npos ? name : name.substr(0, slash);
    for (GameObject* go : World::Get().objects()) {
        if (!go->IsAlive() || !go->activeInHierarchy() || go->isTemplateAsset()) continue;
        if (slash == std::string::npos) {
            if (go->name() == name) return go;
        } else if (go->transform()->parent() == nullptr && go->name() == head) {
            // A failed path or an inactive target does not end the search; a later root with the
            // same name is still tried.
            if (Transform* t = go->transform()->Find(name.substr(slash + 1)); t && t->gameObject()->activeInHierarchy())
                return t->gameObject();
        }
    }
    return nullptr;
}

bool GameObject::isTemplateAsset() const { return scene_ == SceneManager::kTemplateSceneHandle; }

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    World::Get().OnActiveChanged(this);
}

void GameObject::Attach(std::unique_ptr<Component> comp) {
    Component* raw = comp.get();
    raw->gameObject_ = this;
    raw->name(name());
    components_.push_back(std::move(comp));
    if (auto* t = dynamic_cast<Transform*>(raw); t && !transform_) transform_ = t;
    // Owner, name, list slot and transform_ are set before this hook because overrides read them:
    // Collider::OnAttached calls gameObject() at once.
    raw->OnAttached();
    World::Get().OnComponentAttached(this, raw);
}

bool GameObject::VisitHierarchyImpl(bool includeInactive, Visitor v, void* ctx) const {
    // Returning true skips only this branch, so the parent goes on with the siblings; false would
    // end the whole walk.
    if (!includeInactive && !activeInHierarchy_) return true;
    for (const auto& c : components_)
        if (!v(c.get(), ctx)) return false;
    if (transform_) {
        for (std::size_t i = 0; i < transform_->children().size(); ++i) {
            if (!transform_->children()[i]->gameObject()->VisitHierarchyImpl(includeInactive, v, ctx)) return false;
        }
    }
    return true;
}

void GameObject::VisitParentsImpl(bool includeInactive, Visitor v, void* ctx) const {
    for (const GameObject* go = this; go;) {
        // An inactive object is passed over but the climb continues, since an ancestor above it
        // may be active.
        if (includeInactive || go->activeInHierarchy_) {
            for (const auto& c : go->components_)
                if (!v(c.get(), ctx)) return;
        }
        Transform* p = go->transform_ ? go->transform_->parent() : nullptr;
        go = p ? p->gameObject() : nullptr;
    }
}

std::string GameObject::ToString() const { return name() + " (GameObject)"; }

}  // namespace engine
