/*
 * Converts, counts, checks and cuts text between UTF-8 and UTF-16 units. Everything that reads
 * UTF-8 goes through DecodeOne, so conversion, counting and cutting agree on how many units a
 * malformed sequence takes. The internal AppendUtf8 overload encodes single code points and relies
 * on its callers to pass no surrogates.
 */
#include "engine/text/Utf16.h"

#include <cstdint>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at s[i], advancing i. Follows the Unicode "maximal
// subpart" practice: a bad sequence consumes only the bytes that could have
// started a valid one.
char32_t DecodeOne(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int need;
    char32_t cp;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        ++i;
        return kReplacement;
    }
    std::size_t k = i + 1;
    for (int n = 0; n < need; ++n, ++k) {
        if (k >= s.size()) {
            i = k;
            return kReplacement;
        }
        unsigned char b = byte(k);
        unsigned char l = n == 0 ? lo : 0x80, h = n == 0 ? hi : 0xBF;
        if (b < l || b > h) {
            // Leaves the offending byte unread, as it may start a character of its own: E2 82 41
            // gives U+FFFD and then 'A'.
            i = k;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i = k;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // Enough for the whole result, since no sequence yields more units than it has bytes.
    out.reserve(s.size());
    AppendUtf16(s, out);
    return out;
}

void AppendUtf16(std::string_view s, std::u16string& out) {
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = DecodeOne(s, i);
        if (cp >= 0x10000) {
            // Splits the 20 bits left after the subtraction: U+1F600 leaves 0xF600, giving D83D
            // and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    // Only a lower bound, as one unit can need up to three bytes; the string grows when it must.
    out.reserve(s.size());
    AppendUtf8(s, out);
    return out;
}

void AppendUtf8(std::u16string_view s, std::string& out) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t u = s[i];
        // Joins a high surrogate only with a low one right after it and skips both. An unpaired
        // one is replaced alone, and the unit after it is still read normally.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (static_cast<char32_t>(s[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
}

std::size_t CountUtf16(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) n += DecodeOne(s, i) >= 0x10000 ? 2 : 1;
    return n;
}

std::string SanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // Valid text comes out unchanged. The result can be longer than the input, since a single bad
    // byte becomes the three bytes of U+FFFD.
    for (std::size_t i = 0; i < s.size();) AppendUtf8(out, DecodeOne(s, i));
    return out;
}

bool IsValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        std::size_t start = i;
        char32_t cp = DecodeOne(s, i);
        // A genuine U+FFFD in the text is three bytes; a replacement for bad input is not.
        if (cp == kReplacement && i - start != 3) return false;
        // A truncated four-byte sequence can also consume three bytes, but it starts with F0 to
        // F4, whereas a real U+FFFD is EF BF BD.
        if (cp == kReplacement && static_cast<unsigned char>(s[start]) != 0xEF) return false;
    }
    return true;
}

std::string Utf16Substring(std::string_view s, std::size_t start, std::size_t length) {
    std::string out;
    std::size_t unit = 0;
    // A sum that wraps around is treated as no upper limit.
    std::size_t end = length == std::string_view::npos || start + length < start ? std::string_view::npos : start + length;
    for (std::size_t i = 0; i < s.size() && unit < end;) {
        char32_t cp = DecodeOne(s, i);
        std::size_t width = cp >= 0x10000 ? 2 : 1;
        // A character whose two units straddle either edge is left out whole, never split. With
        // U+1F600 between 'a' and 'b', start 0 and length 2 give "a", and start 2 gives "b".
        if (unit >= start && unit + width <= end) AppendUtf8(out, cp);
        unit += width;
    }
    return out;
}

}  // namespace engine
