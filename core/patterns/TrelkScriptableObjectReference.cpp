/*
 * Hands the scene carrier's assets once to a static cache, which the typed lookups then search.
 */
#include "core/patterns/TrelkScriptableObjectReference.h"

namespace TrelkEngine {

std::optional<TrelkScriptableObjectReference::AssetList>& TrelkScriptableObjectReference::CachedArray() {
    static std::optional<AssetList> cached;
    KELVO_REGISTER_STATIC_RESET("TrelkScriptableObjectReference cache", [] { cached.reset(); });
    return cached;
}

TrelkScriptableObjectReference::AssetList TrelkScriptableObjectReference::GetAllScriptableObjects() {
    AssetList result;
    if (TrelkScriptableObjectReference* inst = _pInstance()) {
        if (inst->_scriptableObjects) {
            result = std::move(*inst->_scriptableObjects);
            // Moving out leaves the optional engaged; this reset makes it null, which marks the
            // list as handed over.
            inst->_scriptableObjects.reset();
        }
    }
    return result;
}

void TrelkScriptableObjectReference::OnDestroy() {
    TrelkMonoSingleton<TrelkScriptableObjectReference>::OnDestroy();
    // Releases the cached shared pointers, so the next typed lookup collects again.
    CachedArray().reset();
}

}  // namespace TrelkEngine
