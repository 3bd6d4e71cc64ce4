/*
 * Turns "file:" and "jar:" addresses into paths on disk and reads the file there whole into
 * memory, under a byte cap. A read first resolves the address: a jar address is split into package
 * and entry, and the package part goes through the same file-URL parsing as a plain file address.
 * Only then is the file checked, measured and read in blocks. Failures come back as error text in
 * the result, with the over-cap case also flagged. No state is kept between calls.
 */
#include "engine/net/detail/LocalAddress.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/text/UrlEscape.h"

namespace engine::detail {
namespace {

// Only `text` is folded, and only for ASCII, so `prefix` must be passed in lower case.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Compares whole segments, split at either slash: "a/../b" matches, "a/..b" does not.
bool HasDotDotSegment(std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = path.find_first_of("/\\", start);
        if (path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start) == "..")
            return true;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return false;
}

// The path of a file URL, or an error text.
bool FileUrlPath(std::string_view url, std::string& path, std::string& error) {
    if (!StartsWithIgnoreCase(url, "file:")) {
        error = "Malformed URL";
        return false;
    }
    std::string_view rest = url.substr(5);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) {
            error = "Malformed URL";
            return false;
        }
        const std::string_view host = rest.substr(0, slash);
        // The length test turns the prefix match into an exact one, so "localhost.example" is
        // refused.
        if (!host.empty() && !(host.size() == 9 && StartsWithIgnoreCase(host, "localhost"))) {
            error = "Unsupported file host";
            return false;
        }
        rest.remove_prefix(slash);
    } else if (!rest.starts_with("/")) {
        error = "Malformed URL";
        return false;
    }
    path.assign(rest);
    // File-URL helpers do not escape, so the path is taken as written first;
    // an escaped URL from elsewhere still finds its file. Decoded once only,
    // and a ".." that only the decoding made is refused.
    if (!IsFile(path) && path.find('%') != std::string::npos) {
        std::string decoded = UnescapeDataString(path);
        // For example "/a/%2e%2e/b" decodes to "/a/../b" and stops here.
        if (HasDotDotSegment(decoded) && !HasDotDotSegment(path)) {
            error = "Refused path";
            return false;
        }
        // When neither form names a file, the path stays as written and the caller's own checks
        // report it.
        if (IsFile(decoded)) path = std::move(decoded);
    }
    return true;
}

bool ResolvePath(std::string_view url, std::string& path, std::string& error) {
    if (!StartsWithIgnoreCase(url, "jar:")) return FileUrlPath(url, path, error);
    const std::string_view inner = url.substr(4);
    const std::size_t bang = inner.find("!/");
    if (bang == std::string_view::npos) {
        error = "Malformed URL";
        return false;
    }
    std::string package;
    if (!FileUrlPath(inner.substr(0, bang), package, error)) return false;
    std::error_code ec;
    if (!std::filesystem::is_directory(package, ec)) {
        path = package;
        error = std::filesystem::exists(package, ec) ? "Cannot read entries of a packed archive" : "File not found";
        return false;
    }
    std::string entry(inner.substr(bang + 2));
    path = package;
    if (!path.empty() && path.back() != '/') path.push_back('/');
    path += entry;
    return true;
}

}  // namespace

bool IsLocalAddress(std::string_view url) {
    return StartsWithIgnoreCase(url, "file:") || StartsWithIgnoreCase(url, "jar:");
}

LocalRead ReadLocalAddress(std::string_view url, std::uint64_t maxBytes) {
    LocalRead out;
    if (!ResolvePath(url, out.path, out.error)) return out;
    std::error_code ec;
    const auto status = std::filesystem::status(out.path, ec);
    if (ec || !std::filesystem::exists(status)) {
        out.error = "File not found";
        return out;
    }
    if (!std::filesystem::is_regular_file(status)) {
        out.error = "Cannot read file";
        return out;
    }
    // A failed size query is not fatal: only the early refusal and the reserve are skipped, and
    // the loop still enforces the cap.
    const auto size = std::filesystem::file_size(out.path, ec);
    if (!ec && size > maxBytes) {
        out.overCap = true;
        out.error = "File too large";
        return out;
    }
    std::ifstream in(out.path, std::ios::binary);
    if (!in) {
        out.error = "Cannot read file";
        return out;
    }
    if (!ec) out.bytes.reserve(static_cast<std::size_t>(size));
    // The last block usually falls short, which fails the stream but leaves its bytes counted in
    // gcount(): 40000 bytes arrive as 16384, 16384 and 7232.
    char buffer[16384];
    // The cap holds also for a file that grows while it is read.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        // Subtracting cannot wrap, as the bytes kept never exceed the cap; a file of exactly
        // maxBytes passes.
        if (static_cast<std::uint64_t>(in.gcount()) > maxBytes - out.bytes.size()) {
            out.bytes.clear();
            out.overCap = true;
            out.error = "File too large";
            return out;
        }
        out.bytes.insert(out.bytes.end(), buffer, buffer + in.gcount());
    }
    // Reaching the end sets eof and fail but not bad, so this catches real I/O errors only.
    if (in.bad()) {
        out.bytes.clear();
        out.error = "Cannot read file";
    }
    return out;
}

std::string AddressFileName(std::string_view url) {
    if (!IsLocalAddress(url)) {
        const std::size_t end = url.find_first_of("?#");
        if (end != std::string_view::npos) url = url.substr(0, end);
    }
    const std::size_t slash = url.find_last_of("/!");
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

}  // namespace engine::detail
