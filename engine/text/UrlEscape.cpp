/*
 * Escapes text byte by byte for URLs and web forms, and reverses both through one shared decoder.
 * The two escapers differ in the characters they keep and in how they write a space. Unescape
 * gathers each run of escapes into bytes, then decodes the valid UTF-8 in it and puts back the
 * original escapes for the rest.
 */
#include "engine/text/UrlEscape.h"


namespace engine {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Tests ASCII ranges directly, so the locale has no say and bytes of multi-byte characters are
// never taken for letters.
bool IsAlnum(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Takes an unsigned char so that bytes from 0x80 up give a table index of 8 to 15, not a negative
// one.
void AppendEscaped(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

bool EscapeAt(std::string_view s, std::size_t i) {
    return i + 2 < s.size() && s[i] == '%' && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0;
}

// Length of the well-formed UTF-8 sequence starting at b[j], or 0.
std::size_t ValidSequenceLength(const std::string& b, std::size_t j) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(b[k]); };
    unsigned char b0 = at(j);
    if (b0 < 0x80) return 1;
    std::size_t need;
    // The second byte has a narrower range after some lead bytes. This refuses overlong forms (E0,
    // F0), surrogates (ED) and values above U+10FFFF (F4).
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (j + need >= b.size()) return 0;
    for (std::size_t n = 1; n <= need; ++n) {
        unsigned char c = at(j + n);
        if (c < (n == 1 ? lo : 0x80) || c > (n == 1 ? hi : 0xBF)) return 0;
    }
    return need + 1;
}

// Decodes %XX runs; bytes that do not form valid UTF-8 stay escaped as written.
std::string Unescape(std::string_view s, bool plusIsSpace) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        if (EscapeAt(s, i)) {
            std::size_t runStart = i;
            std::string bytes;
            // The whole run is collected before decoding because one character can span several
            // escapes. A raw byte ends the run and cannot complete a sequence begun by an escape.
            while (EscapeAt(s, i)) {
                bytes += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
                i += 3;
            }
            // Valid UTF-8 sequences are decoded; stray bytes keep their escape.
            for (std::size_t j = 0; j < bytes.size();) {
                std::size_t len = ValidSequenceLength(bytes, j);
                if (len > 0) {
                    out.append(bytes, j, len);
                    j += len;
                } else {
                    // Each decoded byte came from three characters, so byte j maps back to
                    // runStart + 3 * j. In "%C3%A9%ff" the first two bytes decode to U+00E9, and
                    // byte 2 copies "%ff" from offset 6 with its case unchanged.
                    out.append(s.substr(runStart + 3 * j, 3));
                    ++j;
                }
            }
            continue;
        }
        // Only a literal '+' turns into a space; "%2B" goes through the branch above and stays a
        // plus. Output is not scanned again, so "%2541" gives "%41".
        out += (plusIsSpace && s[i] == '+') ? ' ' : s[i];
        ++i;
    }
    return out;
}

}  // namespace

std::string EscapeDataString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (IsAlnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += ch;
        else
            AppendEscaped(out, c);
    }
    return out;
}

std::string UnescapeDataString(std::string_view text) { return Unescape(text, false); }

// Unlike EscapeDataString it keeps '*' and escapes '~': "a b~" becomes "a+b%7E", where the other
// gives "a%20b~".
std::string FormEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (IsAlnum(c) || c == '*' || c == '-' || c == '.' || c == '_')
            out += ch;
        else if (c == ' ')
            out += '+';
        else
            AppendEscaped(out, c);
    }
    return out;
}

std::string FormUnescape(std::string_view text) { return Unescape(text, true); }

}  // namespace engine
