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
// key, a frame-sliced request while busy) are logged and answered with the
// empty text, which no non-empty input scrambles to.
//
// The frame-sliced operations spread the work over frames, at most
// CHARACTER_THRESHOLD steps per phase per frame, on the component they were
// called on; BasicEncryption::Instance() is the shared one.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/coroutine/Coroutine.h"
#include "engine/object/Script.h"

namespace TrelkEngine {

class BasicEncryption : public engine::Script {
public:
    // Receives the finished text (empty on failure).
    using ReturnFunction = std::function<void(const std::string& returnString)>;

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

    // The shared component; made on a new object "BasicEncryption", kept across
    // scene loads, when none is alive.
    static BasicEncryption* Instance();

    // Scrambles at once with keyDefault.
    std::string encryptImmediate(std::string_view input) const { return EncryptImmediateFast(input); }

    // Frame-sliced scramble with keyDefault; the callback receives the result
    // on a later frame (at once for the empty text). While this component is
    // busy the request fails at once: an error line and an empty result.
    void encrypt(std::string_view input, ReturnFunction returnOnEncryptionComplete);
    // Frame-sliced unscramble, same rules; a malformed text completes with an
    // empty result and an error line.
    void decrypt(std::string_view input, ReturnFunction returnOnDecryptionComplete);

    bool _pIsBusy() const { return _isBusy; }

protected:
    void OnDisable() override;

private:
    ReturnFunction returnOnEncryptionComplete;
    ReturnFunction returnOnDecryptionComplete;
    bool _isBusy = false;
    bool _busyEncrypting = false;  // which completion the running work reports to

    engine::Coroutine Encrypt(std::string input);
    engine::Coroutine Decrypt(std::string input);
    void encrpytionComplete(const std::string& returnString);
    void decrpytionComplete(const std::string& returnString);
    void Start(engine::Coroutine routine, bool encrypting);
};

}  // namespace TrelkEngine
