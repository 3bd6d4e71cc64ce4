#pragma once
// A static per-type locator: a component registers itself as the one T.
// The slot is a weak handle, so a destroyed instance reads as null.

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeName.h"

namespace TrelkEngine {

template <typename T>
class Facades {
public:
    // Stores `instance` as the one T; warns when a slot is overwritten (even by the same one).
    // Registering null clears the slot silently.
    static void Register(T* instance) {
        auto& slot = Slot();
        if (instance && slot.identity() != nullptr)
            engine::Log::Warning("Overwritten pre-existing singleton reference for " + engine::FullTypeNameOf<T>());
        slot.Reset(instance);
    }
    // The stored instance or null; never creates anything.
    static T* Instance() { return Slot().get(); }

private:
    static engine::Ref<T>& Slot() {
        static engine::Ref<T> slot;
        KELVO_REGISTER_STATIC_RESET(engine::FullTypeNameOf<T>() + " facade", [] { slot.Reset(); });
        return slot;
    }
};

}  // namespace TrelkEngine
