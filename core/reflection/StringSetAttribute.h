#pragma once
// A field option naming the function that lists the texts a text field may hold:
//
//   r.Field("_sceneName", &Loader::_sceneName).Option(
//       std::make_shared<TrelkEngine::StringSetAttribute>(&Loader::SceneNames, "SceneNames", "Loader"));
//
// The function is a plain pointer of the one valid signature (static, no
// parameters, returning the texts), so a wrong one does not compile; a null
// one throws std::invalid_argument when the option is made.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/reflect/Type.h"

namespace TrelkEngine {

class StringSetAttribute : public engine::reflect::MemberOption {
public:
    using GetStringSetMethod = std::vector<std::string> (*)();

    StringSetAttribute(GetStringSetMethod method, const std::string& methodName = {},
                       const std::string& className = {})
        : _getStringSetMethodInfo(method) {
        if (!IsValidGetStringSetMethod(method))
            throw std::invalid_argument("[StringSetAttribute] Invalid getStringSetMethod '" + methodName +
                                        "' in type '" + className + "'");
    }

    // The allowed texts, from the function.
    std::optional<std::vector<std::string>> _pStringSet() const {
        if (!_getStringSetMethodInfo) return std::nullopt;
        return _getStringSetMethodInfo();
    }

private:
    static bool IsValidGetStringSetMethod(GetStringSetMethod method) { return method != nullptr; }

    GetStringSetMethod _getStringSetMethodInfo;
};

}  // namespace TrelkEngine
