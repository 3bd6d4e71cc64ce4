#pragma once
// UTF-8 text to UTF-16 code units and back, for the formats whose rules count
// code units. Invalid input bytes and unpaired surrogates become U+FFFD.

#include <string>
#include <string_view>

namespace TrelkEngine::detail {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view units);
// Appends the UTF-8 form of one code unit (a surrogate alone becomes U+FFFD).
void AppendUtf8(std::string& out, char16_t unit);

}  // namespace TrelkEngine::detail
