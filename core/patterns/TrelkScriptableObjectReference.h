#pragma once
// A scene singleton that carries data assets, so they can be found without
// the resources folder. The carried list is handed over once.

#include <memory>
#include <optional>
#include <vector>

#include "core/patterns/TrelkMonoSingleton.h"
#include "engine/resources/Asset.h"

namespace TrelkEngine {

class TrelkScriptableObjectReference : public TrelkMonoSingleton<TrelkScriptableObjectReference> {
public:
    using AssetList = std::vector<std::shared_ptr<engine::Asset>>;

    // Set on the scene or template object; emptied (null) once handed over.
    std::optional<AssetList> _scriptableObjects;

    template <typename T>
    static std::shared_ptr<T> GetScriptableObject() {
        auto& cached = CachedArray();
        if (!cached) cached = GetAllScriptableObjects();
        for (const auto& a : *cached)
            if (auto t = std::dynamic_pointer_cast<T>(a)) return t;
        return nullptr;
    }

    static AssetList GetAllScriptableObjects();

protected:
    void OnDestroy() override;

private:
    static std::optional<AssetList>& CachedArray();
};

}  // namespace TrelkEngine
