#pragma once
// A weak reference that reads as none once its target is gone: never set,
// destroyed, or set to none. It never keeps its target alive.
//
//   NullableWeakRef<engine::Transform> followed;
//   followed._pTarget(target);
//   if (engine::Transform* t = followed._pTarget()) ...
//
// For engine objects (and interfaces of them) only: their liveness is what
// the reference watches. A pointer to an interface whose object is not an
// engine object cannot be watched; it is refused with an error and the
// reference reads none.

#include <string>
#include <type_traits>

#include "engine/log/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeName.h"

namespace TrelkEngine {

template <typename T>
class NullableWeakRef {
    static_assert(std::is_class_v<T>, "NullableWeakRef holds class types");
    static_assert(std::is_base_of_v<engine::Object, std::remove_cv_t<T>> || std::is_polymorphic_v<T>,
                  "NullableWeakRef watches engine objects (or interfaces of them)");

public:
    static constexpr const char* LOG_TAG = "[NullableWeakRef] ";

    T* _pTarget() const { return _ref.get(); }
    void _pTarget(T* value) {
        if constexpr (!std::is_base_of_v<engine::Object, std::remove_cv_t<T>>) {
            if (value != nullptr && dynamic_cast<const engine::Object*>(value) == nullptr) {
                engine::Log::Error(std::string(LOG_TAG) + "A " + engine::FullTypeNameOf<T>() +
                                   " that is not an engine object cannot be held weakly");
                value = nullptr;
            }
        }
        _ref = value;
    }

private:
    engine::Ref<T> _ref;
};

}  // namespace TrelkEngine
