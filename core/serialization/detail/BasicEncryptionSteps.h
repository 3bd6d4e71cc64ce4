#pragma once
// Steps of the scrambled format shared by the immediate and the frame-sliced
// operations of BasicEncryption.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "core/serialization/BasicEncryption.h"

namespace TrelkEngine {

struct BasicEncryptionSteps {
    static std::size_t ScrambledLength(std::size_t unitCount) {
        return 4 * unitCount + (4 * unitCount) / 3;
    }

    static std::uint32_t FreshSeed() { return std::random_device{}(); }

    static int DigitValue(char hex) { return hex <= '9' ? hex - '0' : hex - 'A' + 10; }

    // Group idx of the stream: the code unit idx places from the end, plus idx
    // and the offset, modulo 0x10000, as four upper-case digits.
    static std::uint32_t GroupSum(std::u16string_view units, std::size_t idx) {
        const std::uint32_t code = units[units.size() - 1 - idx];
        return (code + static_cast<std::uint32_t>(idx & 0xFFFF) + BasicEncryption::CODE_OFFSET) & 0xFFFF;
    }

    static void WriteGroup(std::u16string_view units, std::size_t idx, char out[4]) {
        const std::uint32_t sum = GroupSum(units, idx);
        for (int d = 3, shift = 0; d >= 0; --d, shift += 4)
            out[d] = BasicEncryption::bases[(sum >> shift) & 0xF];
    }

    // Letter -> digit value, -1 for characters that are not in the key.
    static std::array<std::int8_t, 256> LetterTable(std::string_view key) {
        std::array<std::int8_t, 256> table;
        table.fill(-1);
        for (std::size_t p = 0; p < key.size() && p < 16; ++p)
            table[static_cast<unsigned char>(key[p])] = static_cast<std::int8_t>(p);
        return table;
    }

    // The code unit of the four digits at position p of the stream.
    static char16_t DecodeGroup(std::string_view digits, std::size_t p) {
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < 4; ++k)
            value = (value << 4) | static_cast<std::uint32_t>(DigitValue(digits[p + k]));
        return UnitFromGroup(value, p);
    }

    // A group's value at stream position p back to its code unit.
    static char16_t UnitFromGroup(std::uint32_t value, std::size_t p) {
        const std::uint32_t index = static_cast<std::uint32_t>((p / 4) & 0xFFFF);
        return static_cast<char16_t>((value - index - BasicEncryption::CODE_OFFSET) & 0xFFFF);
    }

    // A scrambled text of scrambledLength letters must leave a whole number of
    // groups once its fillers are gone, and exactly as many fillers as they need.
    static bool IsConsistent(std::size_t digitCount, std::size_t scrambledLength) {
        return digitCount % 4 == 0 && scrambledLength == digitCount + digitCount / 3;
    }
};

}  // namespace TrelkEngine
