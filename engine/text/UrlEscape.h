#pragma once
// URL escaping.
//
// EscapeDataString: RFC 3986 data escaping. The unreserved characters
// A-Z a-z 0-9 - _ . ~ stay, every other byte of the UTF-8 text becomes %XX
// (upper-case hex). UnescapeDataString reverses it: each %XX becomes its byte,
// except where the bytes decoded from a run of escapes are not valid UTF-8,
// which stay escaped as they were; a '%' not followed by two hex digits stays.
//
// FormEscape: the application/x-www-form-urlencoded escaping that web form
// posts use (as browsers send them): A-Z a-z 0-9 * - . _ stay, a space becomes
// '+', every other byte %XX. FormUnescape also reads '+' as a space.

#include <string>
#include <string_view>

namespace engine {

std::string EscapeDataString(std::string_view text);
std::string UnescapeDataString(std::string_view text);

std::string FormEscape(std::string_view text);
std::string FormUnescape(std::string_view text);

}  // namespace engine
