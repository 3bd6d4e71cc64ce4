#pragma once
// A reversible text scrambler: text in, lower-case letters out, and back.
//
// Format, for an input of L UTF-16 code units:
//  1. group idx (0..L-1) = code unit L-1-idx + idx + CODE_OFFSET, modulo
//     0x10000, as four upper-case hexadecimal digits (so every text round-trips);
//  2. a random hexadecimal filler before every digit k with k % 3 == 2;
//  3. the whole text reversed;
//  4. every digit d replaced by the key's letter d.
// The result has 4L + floor(4L / 3) letters. Texts scrambled elsewhere must
// use the same CODE_OFFSET and key.
//
// Failures (a malformed scrambled text, a key override that is not a valid
// key) are logged and answered with the empty text.

#include <cstdint>
#include <string>
#include <string_view>

namespace TrelkEngine {

class BasicEncryption {
public:
    static constexpr const char* LOG_TAG = "[BasicEncryption] ";
    // The default substitution alphabet: letter p stands for hexadecimal digit p.
    static constexpr std::string_view keyDefault = "mqzhtbwkdxrapcjn";
    static constexpr std::string_view bases = "0123456789ABCDEF";
    // Added to every code unit, so ordinary texts give no obvious digit runs.
    static constexpr std::uint32_t CODE_OFFSET = 0x1DC;
    // Slice size of the frame-sliced operations; values below 1 count as 1.
    static inline int CHARACTER_THRESHOLD = 200;

    // Scrambles at once with keyOverride, or keyDefault when it is empty.
    static std::string EncryptImmediateFast(std::string_view input, std::string_view keyOverride = {});
    // Unscrambles at once, same key rule.
    static std::string DecryptImmediateFast(std::string_view input, std::string_view keyOverride = {});
    // 16 characters, each a lower-case ASCII letter, no letter twice.
    static bool IsEncryptionKeyValid(std::string_view key);

    // Scrambles at once with keyDefault.
    std::string encryptImmediate(std::string_view input) const { return EncryptImmediateFast(input); }

private:
    friend struct BasicEncryptionSteps;
};

}  // namespace TrelkEngine
