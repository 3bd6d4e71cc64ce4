/*
 * Walks the World's object list, skips dead, template and (unless asked for) inactive objects, and
 * reads components through GameObject's dynamic_cast lookups, which is why an interface works as
 * T.
 */
#pragma once
// Scene-wide lookups of components by type or interface, in creation order.
// Template copies (resources) are never found.

#include <vector>

#include "engine/loop/World.h"
#include "engine/object/GameObject.h"

namespace engine {

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    const auto& objs = World::Get().objects();
    for (std::size_t i = 0; i < objs.size(); ++i) {
        GameObject* go = objs[i];
        if (!go->IsAlive() || go->isTemplateAsset() || (!includeInactive && !go->activeInHierarchy())) continue;
        // Further matches on the same object are reported only by FindObjectsOfType.
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
    const auto& objs = World::Get().objects();
    for (std::size_t i = 0; i < objs.size(); ++i) {
        GameObject* go = objs[i];
        if (!go->IsAlive() || go->isTemplateAsset() || (!includeInactive && !go->activeInHierarchy())) continue;
        // Appends without clearing, so entries already in out stay, and an object with two
        // matching components adds both.
        go->GetComponents(out);
    }
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

}  // namespace engine
