// URL escaping: unescaping any text never crashes or grows it; data and form
// escaping of any valid text unescape back to it, and escaped texts hold only
// unreserved characters and escapes.
#include <string>

#include "engine/text/UrlEscape.h"
#include "engine/text/Utf16.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    FUZZ_CHECK(engine::UnescapeDataString(text).size() <= text.size());
    FUZZ_CHECK(engine::FormUnescape(text).size() <= text.size());

    const std::string valid = engine::SanitizeUtf8(text);
    const std::string escaped = engine::EscapeDataString(valid);
    for (const char c : escaped) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~' || c == '%';
        FUZZ_CHECK(unreserved);
    }
    FUZZ_CHECK(engine::UnescapeDataString(escaped) == valid);
    FUZZ_CHECK(engine::FormUnescape(engine::FormEscape(valid)) == valid);
    return 0;
}
