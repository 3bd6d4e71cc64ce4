/*
 * Computes MD5 digests with OpenSSL's one-shot call and writes bytes as lower-case hex, high
 * nibble first.
 */
#include "engine/text/Md5.h"

#include <openssl/evp.h>

#include "engine/log/Log.h"

namespace engine::Md5 {

std::array<uint8_t, 16> Digest(std::string_view bytes) {
    std::array<uint8_t, 16> out{};
    unsigned int len = 0;
    // A failure is logged and yields sixteen zero bytes, so callers get no other sign of it and
    // HexDigest then returns 32 zeros.
    if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &len, EVP_md5(), nullptr) != 1 || len != out.size()) {
        Log::Error("[Md5] The digest could not be computed");
        out.fill(0);
    }
    return out;
}

std::string ToHex(const uint8_t* bytes, std::size_t count) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0xF];
    }
    return out;
}

std::string HexDigest(std::string_view bytes) {
    auto d = Digest(bytes);
    return ToHex(d.data(), d.size());
}

}  // namespace engine::Md5
