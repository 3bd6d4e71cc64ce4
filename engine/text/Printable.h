#pragma once
// Outside bytes echoed in an error text (a bad line of a file, a key of a
// store): control characters become \xNN, so a file cannot forge log lines
// or drive the terminal. Other bytes, UTF-8 included, stay as they are.

#include <string>
#include <string_view>

namespace engine {

inline std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace engine
