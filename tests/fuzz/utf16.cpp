// UTF-8 <-> UTF-16: any bytes convert without a crash to well-formed text,
// valid text round-trips unchanged, counts agree with the conversion, and
// substrings stay inside the text.
#include <string>

#include "engine/text/Utf16.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const std::u16string units = engine::Utf8ToUtf16(text);
    FUZZ_CHECK(engine::CountUtf16(text) == units.size());
    const std::string back = engine::Utf16ToUtf8(units);
    FUZZ_CHECK(back == engine::SanitizeUtf8(text));
    FUZZ_CHECK(engine::IsValidUtf8(back));
    FUZZ_CHECK(engine::IsValidUtf8(text) == (back == text));

    // The same bytes read as UTF-16 units (unpaired surrogates included).
    std::u16string raw(size / 2, u'\0');
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const std::string fromRaw = engine::Utf16ToUtf8(raw);
    FUZZ_CHECK(engine::IsValidUtf8(fromRaw));
    FUZZ_CHECK(engine::Utf8ToUtf16(fromRaw).size() == raw.size());

    if (size >= 2) {
        const std::size_t start = data[0], length = data[1];
        const std::string part = engine::Utf16Substring(text, start, length);
        FUZZ_CHECK(engine::CountUtf16(part) <= length);
        FUZZ_CHECK(engine::IsValidUtf8(part));
    }
    return 0;
}
