#pragma once
// Small text utilities: safe identifier text for persisted keys, inspector
// labels from field names, memory sizes as text.

#include <cstdint>
#include <string>
#include <string_view>

namespace TrelkEngine {

struct Utils {
    // Every UTF-16 code unit other than an ASCII letter, digit or "_" becomes
    // one "_" (a character outside the basic plane gives two); the count of
    // code units does not change. Persisted keys are built from it.
    static std::string MakeSafeIDStr(std::string_view unsafeIDStr);

    // "_myXMLReader2Name" -> "My XML Reader2 Name".
    static std::string FormatLikeInspectorVariable(std::string_view fieldName);
};

}  // namespace TrelkEngine
