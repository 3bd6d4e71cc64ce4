/*
 * Makes, prints and parses 16-byte identifiers held in text order. Printing and parsing both walk
 * the bytes from 0 to 15 and expect the dashes, where the form has them, before bytes 4, 6, 8 and
 * 10, so the two must change together. ToByteArray alone reorders bytes, and does so on a copy.
 */
#include "engine/text/Guid.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

#include "engine/log/Log.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The kernel may deliver fewer bytes than asked or be interrupted by a signal, so the loop
// continues from the count reached. Another error ends it, and the fallback fills just the
// remaining bytes.
void FillRandom(uint8_t* out, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = ::getrandom(out + got, n - got, 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            break;
        }
        got += static_cast<std::size_t>(r);
    }
    if (got < n) {
        // No kernel source: fall back to the library's (still unpredictable enough for ids).
        std::random_device rd;
        for (; got < n; ++got) out[got] = static_cast<uint8_t>(rd());
    }
}

}  // namespace

Guid Guid::NewGuid() {
    std::array<uint8_t, 16> b{};
    FillRandom(b.data(), b.size());
    // Only the high nibble is replaced: 0xAB becomes 0x4B.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    // The top two bits become 10, so 0xFF turns into 0xBF.
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(b);
}

bool Guid::IsEmpty() const {
    for (uint8_t v : bytes_)
        if (v != 0) return false;
    return true;
}

std::string Guid::ToString(std::string_view format) const {
    static constexpr char kHex[] = "0123456789abcdef";
    char f = format.empty() ? 'D' : format[0];
    if (f >= 'a' && f <= 'z') f = static_cast<char>(f - 'a' + 'A');
    // An empty format means "D" and logs nothing; a longer one such as "DN" is refused although
    // its first letter is valid.
    if (format.size() > 1 || (f != 'D' && f != 'N' && f != 'B' && f != 'P')) {
        Log::Error("[Guid] Invalid format \"" + std::string(format) + "\"");
        f = 'D';
    }
    std::string out;
    out.reserve(38);
    if (f == 'B') out += '{';
    if (f == 'P') out += '(';
    for (int i = 0; i < 16; ++i) {
        if (f != 'N' && (i == 4 || i == 6 || i == 8 || i == 10)) out += '-';
        out += kHex[bytes_[i] >> 4];
        out += kHex[bytes_[i] & 0xF];
    }
    if (f == 'B') out += '}';
    if (f == 'P') out += ')';
    return out;
}

std::array<uint8_t, 16> Guid::ToByteArray() const {
    std::array<uint8_t, 16> out = bytes_;
    // Text 00112233-4455-6677 becomes bytes 33 22 11 00 55 44 77 66; the last eight bytes keep
    // their order.
    std::swap(out[0], out[3]);
    std::swap(out[1], out[2]);
    std::swap(out[4], out[5]);
    std::swap(out[6], out[7]);
    return out;
}

bool Guid::TryParse(std::string_view text, Guid& result) {
    std::string_view s = TrimBlanks(text);
    // Brackets come off only as a matching pair around the dashed form; around 32 plain digits the
    // length is 34, which is refused below.
    if (s.size() == 38 && ((s.front() == '{' && s.back() == '}') || (s.front() == '(' && s.back() == ')')))
        s = s.substr(1, 36);
    std::array<uint8_t, 16> b{};
    if (s.size() == 32) {
        for (int i = 0; i < 16; ++i) {
            int hi = Hex(s[2 * i]), lo = Hex(s[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            b[i] = static_cast<uint8_t>(hi * 16 + lo);
        }
    } else if (s.size() == 36) {
        if (s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-') return false;
        std::size_t k = 0;
        for (int i = 0; i < 16; ++i) {
            // Dashes stand only before bytes 4, 6, 8 and 10; any other dash is not a hex digit.
            if (i == 4 || i == 6 || i == 8 || i == 10) ++k;
            int hi = Hex(s[k]), lo = Hex(s[k + 1]);
            if (hi < 0 || lo < 0) return false;
            b[i] = static_cast<uint8_t>(hi * 16 + lo);
            k += 2;
        }
    } else {
        return false;
    }
    // Written only after every digit has passed, so a failed parse leaves the caller's value as it
    // was.
    result = Guid(b);
    return true;
}

}  // namespace engine
