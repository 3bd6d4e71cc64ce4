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
};

// Reads the file a local address names.
//   file://PATH, file://localhost/PATH, file:/PATH: PATH as written; when no
//     file is there and PATH holds %XX escapes, the decoded path.
//   jar:file://PACKAGE!/ENTRY: ENTRY inside PACKAGE; packages are folders here.
LocalRead ReadLocalAddress(std::string_view url);

// The last path segment an address names (no query or fragment for remote ones).
std::string AddressFileName(std::string_view url);

}  // namespace engine::detail
