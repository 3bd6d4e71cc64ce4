#pragma once
// Readable type names: "TrelkEngine.InitialisationFacade" (full) and
// "InitialisationFacade" (short), from the demangled C++ name with "::" as ".".
// A class may register a different full name with KELVO_TYPE_NAME.

#include <string>
#include <typeinfo>

namespace engine {

std::string FullTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

template <typename T>
struct TypeNameOverride {
    static constexpr const char* value = nullptr;
};

template <typename T>
const std::string& FullTypeNameOf() {
    static const std::string name = TypeNameOverride<T>::value ? std::string(TypeNameOverride<T>::value)
                                                               : FullTypeName(typeid(T));
    return name;
}

template <typename T>
const std::string& ShortTypeNameOf() {
    static const std::string name = [] {
        const std::string& full = FullTypeNameOf<T>();
        auto dot = full.rfind('.', full.find('<'));
        return dot == std::string::npos ? full : full.substr(dot + 1);
    }();
    return name;
}

}  // namespace engine

// Gives T the full name NAME in every text (use at namespace scope).
#define KELVO_TYPE_NAME(T, NAME)                          \
    template <>                                           \
    struct engine::TypeNameOverride<T> {                  \
        static constexpr const char* value = NAME;        \
    }
