#pragma once
// MD5 digests (OpenSSL). Used for stable identifiers and cache names, never
// for security.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::Md5 {

std::array<uint8_t, 16> Digest(std::string_view bytes);
// 32 lower-case hex digits.
std::string HexDigest(std::string_view bytes);
std::string ToHex(const uint8_t* bytes, std::size_t count);

}  // namespace engine::Md5
