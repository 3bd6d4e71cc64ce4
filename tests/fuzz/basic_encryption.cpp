// BasicEncryption: unscrambling any text gives a text or the empty failure
// answer, never a crash; any text scrambles and unscrambles back to itself;
// what unscrambles, scrambled again, unscrambles the same.
#include <string>

#include "core/serialization/BasicEncryption.h"
#include "engine/text/Utf16.h"
#include "tests/fuzz/FuzzSupport.h"

using TrelkEngine::BasicEncryption;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const std::string plain = BasicEncryption::DecryptImmediateFast(text);
    if (!plain.empty()) FUZZ_CHECK(BasicEncryption::DecryptImmediateFast(BasicEncryption::EncryptImmediateFast(plain)) == plain);

    // Scrambling works on UTF-16 units, so a text with broken UTF-8 comes back sanitised.
    const std::string valid = engine::SanitizeUtf8(text);
    const std::string scrambled = BasicEncryption::EncryptImmediateFast(valid);
    FUZZ_CHECK(valid.empty() == scrambled.empty());
    FUZZ_CHECK(BasicEncryption::DecryptImmediateFast(scrambled) == valid);

    // A key override: the first 16 bytes, used only when they form a valid key.
    if (size >= 16) {
        const std::string_view key = text.substr(0, 16);
        const std::string withKey = BasicEncryption::EncryptImmediateFast(valid, key);
        if (BasicEncryption::IsEncryptionKeyValid(key)) FUZZ_CHECK(BasicEncryption::DecryptImmediateFast(withKey, key) == valid);
        else FUZZ_CHECK(withKey.empty());
    }
    return 0;
}
