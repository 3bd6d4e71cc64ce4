#pragma once
// Small utilities: safe identifier text for persisted keys, inspector labels
// from field names, memory sizes as text, solid textures.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace TrelkEngine {

struct Utils {
    // Every UTF-16 code unit other than an ASCII letter, digit or "_" becomes
    // one "_" (a character outside the basic plane gives two); the count of
    // code units does not change. Persisted keys are built from it.
    static std::string MakeSafeIDStr(std::string_view unsafeIDStr);

    // "_myXMLReader2Name" -> "My XML Reader2 Name".
    static std::string FormatLikeInspectorVariable(std::string_view fieldName);

    // A byte count as number, blank and unit (B, KB, MB, GB, TB), the unit
    // padded on the right to minSuffixLength: with "0.0" and 2, 1536 gives
    // "1.5 KB" and 512 gives "512.0 B ". The count is taken in single precision.
    static std::string MemSizeToString(std::int64_t bytes, std::string_view numberFormat = "0.0",
                                       int minSuffixLength = 0);

    // A new width x height texture in the default format with every pixel set
    // to colour, marked for upload before it is returned. The caller owns it.
    static std::shared_ptr<engine::Texture2D> GetSolidTexture(const engine::Color& colour, int width, int height);
};

}  // namespace TrelkEngine
