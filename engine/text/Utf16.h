#pragma once
// UTF-8 <-> UTF-16 code units, for the rules that count or cut text in UTF-16
// units. Invalid input never fails:
// each maximal ill-formed subsequence of UTF-8, and each unpaired surrogate of
// UTF-16, becomes one U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
// The same conversions appended to `out`: no allocation once it has the room.
void AppendUtf16(std::string_view utf8, std::u16string& out);
void AppendUtf8(std::u16string_view utf16, std::string& out);

// The number of UTF-16 code units Utf8ToUtf16 would produce, without building it.
std::size_t CountUtf16(std::string_view utf8);

// Well-formed UTF-8 with invalid parts replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view utf8);
bool IsValidUtf8(std::string_view utf8);

// The UTF-8 of [start, start + length) counted in UTF-16 units; clamped to the text.
std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length = std::string_view::npos);

}  // namespace engine
