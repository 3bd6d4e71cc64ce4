#pragma once
// 128-bit identifiers. NewGuid makes a random version-4 GUID from the system's
// random source. Texts: "D" (the default) 8-4-4-4-12 lower-case hex digits,
// "N" 32 digits, "B" braces around "D", "P" parentheses around "D". Parsing
// takes any of these forms in any case, with blanks around.
//
// The bytes are kept in text order (the first hex pair is byte 0); ToByteArray
// gives the common mixed-endian layout (first three groups little-endian).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Guid {
public:
    constexpr Guid() = default;
    explicit Guid(const std::array<uint8_t, 16>& bytesInTextOrder) : bytes_(bytesInTextOrder) {}

    static Guid NewGuid();
    static Guid Empty() { return Guid(); }
    static bool TryParse(std::string_view text, Guid& result);

    // format: "D", "N", "B" or "P" (upper or lower case); anything else logs an error and uses "D".
    std::string ToString(std::string_view format = "D") const;
    std::array<uint8_t, 16> ToByteArray() const;
    const std::array<uint8_t, 16>& Bytes() const { return bytes_; }
    bool IsEmpty() const;

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;

private:
    std::array<uint8_t, 16> bytes_{};
};

}  // namespace engine
