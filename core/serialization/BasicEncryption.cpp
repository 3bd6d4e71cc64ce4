#include "core/serialization/BasicEncryption.h"

#include <array>
#include <random>

#include "core/serialization/detail/BasicEncryptionSteps.h"
#include "core/serialization/detail/Utf16.h"
#include "engine/log/Log.h"

namespace TrelkEngine {

bool BasicEncryption::IsEncryptionKeyValid(std::string_view key) {
    if (key.size() != 16) return false;
    bool seen[26] = {};
    for (char c : key) {
        if (c < 'a' || c > 'z') return false;
        if (seen[c - 'a']) return false;
        seen[c - 'a'] = true;
    }
    return true;
}

std::string BasicEncryption::EncryptImmediateFast(std::string_view input, std::string_view keyOverride) {
    const std::string_view key = keyOverride.empty() ? keyDefault : keyOverride;
    if (!IsEncryptionKeyValid(key)) {
        engine::Log::Error(std::string(LOG_TAG) + "EncryptImmediateFast: invalid key override");
        return {};
    }
    const std::u16string units = detail::Utf8ToUtf16(input);
    const std::size_t length = units.size();
    if (length == 0) return {};

    const std::size_t digitCount = 4 * length;
    const std::size_t outCount = BasicEncryptionSteps::ScrambledLength(length);
    std::string out(outCount, '\0');
    std::minstd_rand rng(BasicEncryptionSteps::FreshSeed());

    // Walk the digit stream with its fillers and write each character at its
    // mirrored place, substituted, so reversal and substitution need no pass of their own.
    std::size_t pos = 0;
    int counter = 0;
    char group[4];
    for (std::size_t k = 0; k < digitCount; ++k) {
        if (k % 4 == 0) BasicEncryptionSteps::WriteGroup(units, k / 4, group);
        if (counter > 1) {
            out[outCount - 1 - pos++] = key[static_cast<std::size_t>(rng() % 16)];
            counter = 0;
        } else {
            ++counter;
        }
        out[outCount - 1 - pos++] = key[BasicEncryptionSteps::DigitValue(group[k % 4])];
    }
    return out;
}

std::string BasicEncryption::DecryptImmediateFast(std::string_view input, std::string_view keyOverride) {
    const std::string_view key = keyOverride.empty() ? keyDefault : keyOverride;
    if (!IsEncryptionKeyValid(key)) {
        engine::Log::Error(std::string(LOG_TAG) + "DecryptImmediateFast: invalid key override");
        return {};
    }
    if (input.empty()) return {};

    const auto table = BasicEncryptionSteps::LetterTable(key);
    const std::size_t n = input.size();
    // Reversed and without fillers: walk the input from its end.
    std::string digits;
    digits.reserve(n);
    int counter = 1;
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(input[n - 1 - i]);
        const int value = table[c];
        if (value < 0) {
            engine::Log::Error(std::string(LOG_TAG) + "DecryptImmediateFast: not a scrambled text");
            return {};
        }
        if (counter > 2) {
            counter = 0;
        } else {
            digits.push_back(bases[static_cast<std::size_t>(value)]);
            ++counter;
        }
    }
    std::u16string units;
    if (!BasicEncryptionSteps::DecodeDigits(digits, n, units)) {
        engine::Log::Error(std::string(LOG_TAG) + "DecryptImmediateFast: not a scrambled text");
        return {};
    }
    return detail::Utf16ToUtf8(units);
}

}  // namespace TrelkEngine
