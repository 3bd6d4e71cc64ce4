#pragma once
// Local addresses of web requests: "file:" URLs and "jar:" URLs of packaged
// files. Only WebRequest uses these.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

// True for "file:" and "jar:" addresses (the scheme compared without case).
bool IsLocalAddress(std::string_view url);

struct LocalRead {
    std::vector<std::uint8_t> bytes;
    std::string path;   // the file that was read (or looked for)
    std::string error;  // empty when the read succeeded
    bool overCap = false;  // the file is longer than the cap (nothing read)
};

// Reads the file a local address names.
//   file://PATH, file://localhost/PATH, file:/PATH: PATH as written; when no
//     file is there and PATH holds %XX escapes, PATH decoded once, unless the
//     decoding made a ".." segment (a path that was let through as escaped
//     text must not climb out of its folder once read).
//   jar:file://PACKAGE!/ENTRY: ENTRY inside PACKAGE; packages are folders here.
// Only regular files are read, and none longer than maxBytes.
LocalRead ReadLocalAddress(std::string_view url, std::uint64_t maxBytes);

// The last path segment an address names (no query or fragment for remote ones).
std::string AddressFileName(std::string_view url);

}  // namespace engine::detail
