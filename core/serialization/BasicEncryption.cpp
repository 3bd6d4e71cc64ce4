#include "core/serialization/BasicEncryption.h"

#include <array>
#include <random>

#include "core/serialization/detail/BasicEncryptionSteps.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/text/Utf16.h"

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
    const std::u16string units = engine::Utf8ToUtf16(input);
    const std::size_t length = units.size();
    if (length == 0) return {};

    const std::size_t outCount = BasicEncryptionSteps::ScrambledLength(length);
    std::string out(outCount, '\0');
    std::minstd_rand rng(BasicEncryptionSteps::FreshSeed());

    // Walk the digit stream with its fillers and write each character at its
    // mirrored place, substituted, so reversal and substitution need no pass of their own.
    std::size_t pos = 0;
    int counter = 0;
    std::uint32_t randomBits = 0;
    int randomLeft = 0;
    for (std::size_t idx = 0; idx < length; ++idx) {
        const std::uint32_t sum = BasicEncryptionSteps::GroupSum(units, idx);
        for (int shift = 12; shift >= 0; shift -= 4) {
            if (counter > 1) {
                // One draw of the generator gives seven filler digits.
                if (randomLeft == 0) {
                    randomBits = static_cast<std::uint32_t>(rng());
                    randomLeft = 7;
                }
                out[outCount - 1 - pos++] = key[randomBits & 0xF];
                randomBits >>= 4;
                --randomLeft;
                counter = 0;
            } else {
                ++counter;
            }
            out[outCount - 1 - pos++] = key[(sum >> shift) & 0xF];
        }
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
    std::string nibbles;
    nibbles.reserve(n);
    int counter = 1;
    for (std::size_t i = 0; i < n; ++i) {
        const int value = table[static_cast<unsigned char>(input[n - 1 - i])];
        if (value < 0) {
            engine::Log::Error(std::string(LOG_TAG) + "DecryptImmediateFast: not a scrambled text");
            return {};
        }
        if (counter > 2) {
            counter = 0;
        } else {
            nibbles.push_back(static_cast<char>(value));
            ++counter;
        }
    }
    const std::size_t c = nibbles.size();
    if (!BasicEncryptionSteps::IsConsistent(c, n)) {
        engine::Log::Error(std::string(LOG_TAG) + "DecryptImmediateFast: not a scrambled text");
        return {};
    }
    // The last group is the first character.
    std::u16string units(c / 4, u'\0');
    for (std::size_t j = 0; j < units.size(); ++j) {
        const std::size_t p = c - 4 - 4 * j;
        const auto* g = reinterpret_cast<const unsigned char*>(nibbles.data() + p);
        const std::uint32_t value = (std::uint32_t{g[0]} << 12) | (std::uint32_t{g[1]} << 8) |
                                    (std::uint32_t{g[2]} << 4) | std::uint32_t{g[3]};
        units[j] = BasicEncryptionSteps::UnitFromGroup(value, p);
    }
    return engine::Utf16ToUtf8(units);
}

// --- the shared component and the frame-sliced operations -------------------

namespace {
engine::Ref<BasicEncryption>& SharedInstance() {
    static engine::Ref<BasicEncryption> instance;
    KELVO_REGISTER_STATIC_RESET("BasicEncryption instance", [] { instance.Reset(); });
    return instance;
}

int SliceSize() { return BasicEncryption::CHARACTER_THRESHOLD > 0 ? BasicEncryption::CHARACTER_THRESHOLD : 1; }
}  // namespace

BasicEncryption* BasicEncryption::Instance() {
    auto& instance = SharedInstance();
    if (BasicEncryption* alive = instance.get()) return alive;
    auto* go = engine::GameObject::Create("BasicEncryption");
    engine::Object::DontDestroyOnLoad(go);
    instance = go->AddComponent<BasicEncryption>();
    return instance.get();
}

void BasicEncryption::encrypt(std::string_view input, ReturnFunction onComplete) {
    if (_isBusy) {
        engine::Log::Error(std::string(LOG_TAG) + "Can not encrypt because busy!", this);
        if (onComplete) onComplete(std::string());
        return;
    }
    _isBusy = true;
    _busyEncrypting = true;
    returnOnEncryptionComplete = [this, onComplete = std::move(onComplete)](const std::string& result) {
        _isBusy = false;
        if (onComplete) onComplete(result);
    };
    Start(Encrypt(std::string(input)), true);
}

void BasicEncryption::decrypt(std::string_view input, ReturnFunction onComplete) {
    if (_isBusy) {
        engine::Log::Error(std::string(LOG_TAG) + "Can not decrypt because busy!", this);
        if (onComplete) onComplete(std::string());
        return;
    }
    _isBusy = true;
    _busyEncrypting = false;
    returnOnDecryptionComplete = [this, onComplete = std::move(onComplete)](const std::string& result) {
        _isBusy = false;
        if (onComplete) onComplete(result);
    };
    Start(Decrypt(std::string(input)), false);
}

void BasicEncryption::Start(engine::Coroutine routine, bool encrypting) {
    const engine::CoroutineHandle handle = StartCoroutine(std::move(routine));
    // Not started (the object is inactive; the engine has said so): fail now
    // rather than stay busy for ever.
    if (!handle && _isBusy) {
        if (encrypting)
            encrpytionComplete(std::string());
        else
            decrpytionComplete(std::string());
    }
}

void BasicEncryption::OnDisable() {
    // Deactivation ends the routine; report the failure instead of staying busy.
    if (!_isBusy) return;
    engine::Log::Warning(std::string(LOG_TAG) + "Stopped by deactivation before completing", this);
    if (_busyEncrypting)
        encrpytionComplete(std::string());
    else
        decrpytionComplete(std::string());
}

void BasicEncryption::encrpytionComplete(const std::string& returnString) {
    // A copy: the callback may start the next operation, which replaces the field.
    if (ReturnFunction done = returnOnEncryptionComplete) done(returnString);
}

void BasicEncryption::decrpytionComplete(const std::string& returnString) {
    if (ReturnFunction done = returnOnDecryptionComplete) done(returnString);
}

engine::Coroutine BasicEncryption::Encrypt(std::string input) {
    const int slice = SliceSize();
    const std::u16string units = engine::Utf8ToUtf16(input);
    const std::size_t length = units.size();
    const std::string_view key = keyDefault;

    // (a) the groups
    std::string digits;
    digits.reserve(4 * length);
    char group[4];
    for (std::size_t i = 0; i < length; ++i) {
        BasicEncryptionSteps::WriteGroup(units, i, group);
        digits.append(group, 4);
        if (i % static_cast<std::size_t>(slice) == 0) co_await engine::WaitForSeconds(0.0f);
    }
    // (b) the fillers
    std::minstd_rand rng(BasicEncryptionSteps::FreshSeed());
    std::string stream;
    stream.reserve(BasicEncryptionSteps::ScrambledLength(length));
    int counter = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (counter > 1) {
            stream.push_back(bases[static_cast<std::size_t>(rng() % 16)]);
            counter = 0;
        } else {
            ++counter;
        }
        stream.push_back(digits[i]);
        if (i % static_cast<std::size_t>(slice) == 0) co_await engine::WaitForSeconds(0.0f);
    }
    // (c) reversal
    std::string reversed;
    reversed.reserve(stream.size());
    for (std::size_t i = 0; i < stream.size(); ++i) {
        reversed.push_back(stream[stream.size() - 1 - i]);
        if (i % static_cast<std::size_t>(slice) == 0) co_await engine::WaitForSeconds(0.0f);
    }
    // (d) substitution
    std::string out;
    out.reserve(reversed.size());
    for (std::size_t i = 0; i < reversed.size(); ++i) {
        out.push_back(key[static_cast<std::size_t>(BasicEncryptionSteps::DigitValue(reversed[i]))]);
        if (i % static_cast<std::size_t>(slice) == 0) co_await engine::WaitForSeconds(0.0f);
    }
    // Completion goes to the component that started the work.
    encrpytionComplete(out);
}

engine::Coroutine BasicEncryption::Decrypt(std::string input) {
    const int slice = SliceSize();
    const auto table = BasicEncryptionSteps::LetterTable(keyDefault);
    const std::size_t n = input.size();
    auto fail = [this] {
        engine::Log::Error(std::string(LOG_TAG) + "Can not decrypt: not a scrambled text", this);
        decrpytionComplete(std::string());
    };

    // (a) letters back to digits
    std::string digits;
    digits.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const int value = table[static_cast<unsigned char>(input[i])];
        if (value < 0) {
            fail();
            co_return;
        }
        digits.push_back(bases[static_cast<std::size_t>(value)]);
        if (i % static_cast<std::size_t>(slice) == 0) co_await engine::WaitForSeconds(0.0f);
    }
    // (b) reversal
    std::string stream;
    stream.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        stream.push_back(digits[n - 1 - i]);
        if (i % static_cast<std::size_t>(slice) == 0) co_await engine::WaitForSeconds(0.0f);
    }
    // (c) the fillers dropped
    std::string kept;
    kept.reserve(n);
    int counter = 1;
    for (std::size_t i = 0; i < n; ++i) {
        if (counter > 2) {
            counter = 0;
        } else {
            kept.push_back(stream[i]);
            ++counter;
        }
        if (i % static_cast<std::size_t>(slice) == 0) co_await engine::WaitForSeconds(0.0f);
    }
    if (!BasicEncryptionSteps::IsConsistent(kept.size(), n)) {
        fail();
        co_return;
    }
    // (d) one character per group; the first group is the last character
    std::u16string units;
    units.reserve(kept.size() / 4);
    for (std::size_t e = 0; e < kept.size(); e += 4) {
        units.push_back(BasicEncryptionSteps::DecodeGroup(kept, e));
        if (e % static_cast<std::size_t>(slice) == 0) co_await engine::WaitForSeconds(0.0f);
    }
    std::u16string ordered(units.rbegin(), units.rend());
    decrpytionComplete(engine::Utf16ToUtf8(ordered));
}

}  // namespace TrelkEngine
