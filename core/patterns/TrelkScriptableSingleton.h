#pragma once
// The singleton of a data asset: loaded from the resources by class name, else
// taken from the scene's reference carrier, else created empty with a warning.

#include <memory>

#include "core/patterns/TrelkScriptableObjectReference.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/object/TypeName.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"

namespace TrelkEngine {

// Base of data assets that are reached as singletons.
class ScriptableAsset : public engine::Asset {
public:
    using engine::Asset::Asset;
};

template <typename T>
class TrelkScriptableSingleton : public ScriptableAsset {
public:
    static bool _pExists() { return Slot() != nullptr && Slot()->IsAlive(); }

    static T* _pInstance() {
        auto& slot = Slot();
        if (slot && slot->IsAlive()) return slot.get();
        std::shared_ptr<T> found = engine::Resources::LoadAssetAs<T>(engine::ShortTypeNameOf<T>());
        if (!found) found = TrelkScriptableObjectReference::GetScriptableObject<T>();
        if (!found) {
            engine::Log::Warning("TrelkScriptableSingleton instance of type [" + engine::FullTypeNameOf<T>() +
                                 "] couldn't be found. Does it exist? Is it in a Resources folder, or has it been "
                                 "added to the TrelkScriptableObjectReference?");
            found = std::make_shared<T>();
        }
        slot = found;
        slot->Initialise();
        return slot.get();
    }

    virtual void Initialise() {}

private:
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> slot;
        KELVO_REGISTER_STATIC_RESET(engine::FullTypeNameOf<T>() + " data singleton", [] { slot.reset(); });
        return slot;
    }
};

}  // namespace TrelkEngine
