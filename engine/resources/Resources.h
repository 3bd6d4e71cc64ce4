#pragma once
// The resources folder: named templates and named assets.
//
// A template is a factory that builds a fresh hierarchy and returns its root.
// Loading a template builds one copy outside every scene (it runs no
// callbacks) that callers may inspect; Instantiate builds a new live copy.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/loop/AsyncOperation.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Asset.h"

namespace engine {

class Transform;

using TemplateFactory = std::function<GameObject*()>;

class Resources {
public:
    static void RegisterTemplate(const std::string& name, TemplateFactory factory);
    static bool HasTemplate(const std::string& name);
    // The inspectable template copy, or null when no template has that name.
    static GameObject* LoadTemplate(const std::string& name);

    // A component of type T on the template's root, or an asset of type T.
    template <typename T>
    static T* Load(const std::string& name) {
        if constexpr (std::is_base_of_v<Component, T>) {
            GameObject* root = LoadTemplate(name);
            return root ? root->GetComponent<T>() : nullptr;
        } else if constexpr (std::is_base_of_v<GameObject, T>) {
            return LoadTemplate(name);
        } else {
            return dynamic_cast<T*>(LoadAsset(name).get());
        }
    }

    static void RegisterAsset(const std::string& name, std::shared_ptr<Asset> asset);
    static std::shared_ptr<Asset> LoadAsset(const std::string& name);
    template <typename T>
    static std::shared_ptr<T> LoadAssetAs(const std::string& name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name));
    }
    static std::vector<std::shared_ptr<Asset>> AllAssets();

    // Every live asset of kind T (textures, shaders, meshes, materials, ...),
    // registered by name or not, oldest first.
    template <typename T>
    static std::vector<T*> FindObjectsOfTypeAll() {
        std::vector<T*> out;
        for (Asset* a : Asset::Live())
            if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
        return out;
    }
    // Live scene objects of every scene, template copies included.
    static int LoadedGameObjectCount();
    // Live engine objects of any kind.
    static int LiveObjectCount();

    // Releases assets nothing references any more. Assets here are registered by name and
    // cannot be reloaded, so nothing is released; the operation is done at once (a
    // memory report before and after it shows 0 unloaded).
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

    // Builds a live copy of a registered template (used by Instantiate).
    static GameObject* BuildInstance(const std::string& templateName);

    // Drops the built template copies and assets (templates stay registered).
    static void ResetForTests();
};

// Clones an object built from a template, named "<name> (Clone)". The clone is
// rebuilt from the template, so run-time changes to `original` are not copied.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Clones the object a root component is on and returns the clone's matching component.
template <typename T>
T* Instantiate(T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
    if (!original) return nullptr;
    GameObject* src = original->gameObject();
    int index = -1;
    for (int i = 0; i < src->componentCount(); ++i)
        if (src->components()[static_cast<std::size_t>(i)].get() == original) index = i;
    GameObject* clone = Instantiate(src, parent, worldPositionStays);
    if (!clone || index < 0 || index >= clone->componentCount()) return nullptr;
    return dynamic_cast<T*>(clone->components()[static_cast<std::size_t>(index)].get());
}

}  // namespace engine
