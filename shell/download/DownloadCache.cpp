// The cache side of DownloadRequest: writing a body and its header file,
// reading a header file back, and the freshness rules.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/net/WebRequest.h"
#include "core/io/FileHelper.h"
#include "shell/download/DownloadRequest.h"

namespace TrelkEngine {

using engine::Log;
namespace fs = std::filesystem;

namespace {
constexpr std::size_t kMaxHeaderPairs = 256;
constexpr std::int64_t kMaxLifetimeSeconds = 100LL * 365 * 24 * 3600;  // keeps download time + lifetime in range

// False for an empty path, a directory or a path that cannot be examined; the error_code overload
// keeps a file-system error from throwing.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// The casts to unsigned char matter: std::tolower is undefined for negative char values other than
// EOF.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Writes `bytes` beside `path` under a name no other writer uses, flushes it to disk and
// renames it into place: readers see the old file or the new one, never a mix.
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    // The process id separates processes and the counter separates calls within one, giving names
    // such as body.tmp-4242-1. Staying in the target's folder keeps both names on one file system,
    // which rename requires.
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::string(std::strerror(errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so the loop goes on from done; an interrupted
        // call is repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The message is built before close and unlink, which may change errno. A write of
            // zero bytes sets no errno, so it is reported as a full disk.
            const std::string err = std::strerror(n < 0 ? errno : ENOSPC);
            ::close(fd);
            ::unlink(tmp.c_str());
            return err;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string err = std::strerror(errno);
        ::unlink(tmp.c_str());
        return err;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const std::string err = std::strerror(errno);
        ::unlink(tmp.c_str());
        return err;
    }
    return std::nullopt;
}

// Escapes the characters that would end or break a quoted token, in the form ParseHeaderInfoText
// undoes: a value a"b is written as a\"b. Other characters go through unchanged.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
}
}  // namespace

bool DownloadRequest::hasLocalFile() const { return FileExists(localFilePath); }
bool DownloadRequest::hasLocalHeaderFile() const { return FileExists(_persistantHeaderInfoFilePath); }
bool DownloadRequest::hasLocalStreamingFile() const { return FileExists(streamingFilePath); }
bool DownloadRequest::hasLocalStreamingHeaderFile() const { return FileExists(_streamingHeaderInfoFilePath); }

// ---- writing ----

bool DownloadRequest::writeCacheFile(const std::string& path, std::string_view bytes, const std::string& what) {
    const fs::path target(path);
    // Checks the last path component alone, before anything touches the disk. Cache names are made
    // from whole URLs, so a long query can exceed the limit.
    if (target.filename().string().size() > MAX_CACHE_FILE_NAME_BYTES) {
        Log::Error(std::string(LOG_TAG) + "Cache file name of " + what + " is longer than " +
                   std::to_string(MAX_CACHE_FILE_NAME_BYTES) + " bytes; not written: " + target.filename().string());
        return false;
    }
    const fs::path dir = target.parent_path();
    std::error_code ec;
    if (!dir.empty() && !fs::is_directory(dir, ec)) {
        debugLog("Directory [" + dir.string() + "] did not exist, attempting to Create.");
        fs::create_directories(dir, ec);
        if (ec) {
            Log::Error("Failed to Create directory, EXEPTION: " + ec.message());
            return false;
        }
    }
    if (std::optional<std::string> err = WriteFileAtomically(path, bytes)) {
        if (what == "body")
            Log::Error("Failed to write download [" + requestName + "] to file! Error [" + *err + "]");
        else
            Log::Error("Failed to write header info to file! Error [" + *err + "]");
        return false;
    }
    return true;
}

bool DownloadRequest::cacheDownload(const std::vector<std::uint8_t>& bytes) {
    // True here means there was nothing to write: local copies and runs with caching off pass, so
    // the caller sees false only for a failed write.
    if (_downloadLocation != DownloadLocation::REMOTE || !doCacheDownload) return true;
    debugLog("Download complete. Writing download to file [" + localFilePath + "]");
    return writeCacheFile(localFilePath,
                          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "body");
}

// Stores the headers in a file of their own, so a later local run can read the date and cache
// lifetime back and judge the copy's age.
bool DownloadRequest::cacheHeaderInfo() {
    if (_downloadLocation != DownloadLocation::REMOTE || !doCacheHeaderInfo) return true;
    const std::string text = BuildHeaderInfoText(_responseHeaders);
    debugLog("Header info save location [" + _persistantHeaderInfoFilePath + "]");
    return writeCacheFile(_persistantHeaderInfoFilePath, text, "header info");
}

// Writes one quoted pair per line with a comma after all but the last; an empty list gives just
// the two braces on separate lines.
std::string DownloadRequest::BuildHeaderInfoText(const Headers& headers) {
    std::string out = "{";
    for (std::size_t i = 0; i < headers.size(); ++i) {
        out += NEW_LINE;
        out += TAB;
        out += QUOTE;
        AppendEscaped(out, headers[i].first);
        out += "\":\"";
        AppendEscaped(out, headers[i].second);
        out += QUOTE;
        if (i + 1 < headers.size()) out += ',';
    }
    out += NEW_LINE;
    out += '}';
    return out;
}

// ---- reading ----

// Tokens are the texts between unescaped double quotes; they alternate name, value.
DownloadRequest::Headers DownloadRequest::ParseHeaderInfoText(std::string_view text) {
    Headers out;
    std::optional<std::string> pendingName;
    std::string token;
    // Braces, colons, commas and white space lie outside tokens and are skipped, so {"A":"1"}
    // yields token A, held as the pending name, then 1, which completes the pair.
    bool inToken = false;
    for (std::size_t i = 0; i < text.size() && out.size() < kMaxHeaderPairs; ++i) {
        const char c = text[i];
        if (!inToken) {
            if (c == QUOTE) {
                inToken = true;
                token.clear();
            }
            continue;
        }
        if (c == '\\' && i + 1 < text.size()) {
            const char e = text[i + 1];
            // Zero means no known escape: \d stays \d, since only the backslash is consumed here.
            const char decoded = e == '\\' ? '\\' : e == '"' ? '"' : e == 'r' ? '\r' : e == 'n' ? '\n' : e == 't' ? '\t' : 0;
            if (decoded) {
                token += decoded;
                ++i;
                continue;
            }
            token += c;  // a backslash of an older file stands for itself
            continue;
        }
        if (c != QUOTE) {
            token += c;
            continue;
        }
        inToken = false;
        if (!pendingName) {
            if (!token.empty()) pendingName = token;
            continue;
        }
        // The first pair of a name wins, compared with case. The pending name is dropped either
        // way, so the next token is read as a name again.
        const bool known = std::any_of(out.begin(), out.end(), [&](const auto& p) { return p.first == *pendingName; });
        if (!known) out.emplace_back(*pendingName, token);
        pendingName.reset();
    }
    // A token without a closing quote, or a name without a value, has been dropped by now.
    return out;
}

void DownloadRequest::processResponseHeaders() {
    // Cleared first, or headers of an earlier attempt would win over the new ones below.
    _responseHeaders.clear();
    if (!_kelvoWebRequest) return;
    for (const engine::WebHeader& h : _kelvoWebRequest->GetResponseHeaders()) {
        const bool known =
            std::any_of(_responseHeaders.begin(), _responseHeaders.end(), [&](const auto& p) { return p.first == h.name; });
        if (!known) _responseHeaders.emplace_back(h.name, h.value);
    }
}

void DownloadRequest::fetchLocalHeaderInfo() {
    // Set before the transfer: success() tests it and would otherwise start this fetch again each
    // time the header path returns to it.
    _hasCheckedForLocalHeaderInfo = true;
    _timeoutTimer = 0.0f;
    _lastBytes = 0;
    ensureUpdateObject();
    const std::string address = FileHelper::AddLocalFileUrlScheme(
        _downloadLocation == DownloadLocation::LOCAL_STREAMING ? _streamingHeaderInfoFilePath
                                                                : _persistantHeaderInfoFilePath);
    debugLog("Fetching local header info from [" + address + "]");
    if (_downloadLibraryUsed != EDownloadLibrary::KELVO_WEBREQUEST) return;
    _localHeaderInfoDownload_KelvoWebRequest = engine::WebRequest::Get(address);
    _localHeaderInfoDownload_KelvoWebRequest->SendWebRequest();
}

// Polled each frame by UpdateDownload, also after the body has succeeded. An error, a stall or an
// oversized file all end in localHeaderInfoDownloadFail.
void DownloadRequest::updateLocalHeaderDownload() {
    engine::WebRequest* req = _localHeaderInfoDownload_KelvoWebRequest.get();
    if (!req) return;
    if (!req->error().empty()) {
        debugLog("local header file download failed. Error [" + req->error() + "]");
        localHeaderInfoDownloadFail();
        return;
    }
    if (!req->isDone()) {
        if (updateTimeout(req->downloadedBytes().size())) {
            debugLog("local header file download failed. Timed out.");
            localHeaderInfoDownloadFail();
        }
        return;
    }
    if (req->downloadedBytes().size() > MAX_HEADER_INFO_BYTES) {
        Log::Error(std::string(LOG_TAG) + "Header file is larger than " + std::to_string(MAX_HEADER_INFO_BYTES) +
                   " bytes; the local copy is used without it");
        localHeaderInfoDownloadFail();
        return;
    }
    localHeaderInfoDownloadSuccess(req->text());
}

void DownloadRequest::releaseHeaderRequest() {
    if (_localHeaderInfoDownload_KelvoWebRequest) _localHeaderInfoDownload_KelvoWebRequest->Dispose();
    _localHeaderInfoDownload_KelvoWebRequest.reset();
}

// A missing header file does not fail the run, because the body has already arrived. With no
// headers at all, parseDownloadTime takes the current time and turns the expiry test off, so the
// copy is accepted.
void DownloadRequest::localHeaderInfoDownloadFail() {
    releaseHeaderRequest();
    // timedOut() feeds _pErrorString, so a stalled header read must not leave its time on the
    // counter.
    _timeoutTimer = 0.0f;
    destroyUpdateObject();
    success();
}

void DownloadRequest::localHeaderInfoDownloadSuccess(const std::string& text) {
    if (text.empty()) {
        debugLog("local header file download succeeded but was empty!");
        localHeaderInfoDownloadFail();
        return;
    }
    debugLog("Local header file downloaded. [" + text + "]");
    for (auto& [name, value] : ParseHeaderInfoText(text)) {
        // Headers delivered with the body itself take precedence over stored ones.
        const bool known =
            std::any_of(_responseHeaders.begin(), _responseHeaders.end(), [&](const auto& p) { return p.first == name; });
        if (!known) _responseHeaders.emplace_back(std::move(name), std::move(value));
    }
    releaseHeaderRequest();
    destroyUpdateObject();
    success();
}

// ---- freshness ----

const std::string* DownloadRequest::findHeader(std::string_view name) const {
    // The pointer leads into _responseHeaders and holds only until that list changes. The first
    // match wins where names differ only in case.
    for (const auto& [n, v] : _responseHeaders)
        if (EqualsIgnoreCase(n, name)) return &v;
    return nullptr;
}

void DownloadRequest::parseDownloadTime() {
    // Before success the flags stay unset, so _pDownloadDate and _pCacheTimeout return what is
    // stored and try again on their next call.
    if (_currentStatus != DownloadStatus::SUCCEEDED) return;
    engine::DateTime when;
    const std::string* date = findHeader(DATE_KEY);
    // A missing or unreadable date counts as downloaded now.
    if (!date || !engine::DateTime::TryParseHttpDate(*date, when)) when = engine::DateTime::UtcNow();
    _downloadTime = when;
    _hasDLDateBeenSet = true;

    const std::string* cacheControl = findHeader(CACHE_CONTROL_KEY);
    if (!cacheControl) {
        // Without the header there is no expiry: with doUseCacheTimeout off, success() takes a
        // local copy whatever its age.
        _cacheTimeout = engine::TimeSpan::FromSeconds(0);
        doUseCacheTimeout = false;
        _hasCacheTimeoutBeenSet = true;
        return;
    }
    std::optional<std::int64_t> seconds;
    std::string_view rest = *cacheControl;
    // Walks the comma-separated directives; public, max-age=3600 passes over the first and sets
    // 3600 from the second.
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view directive = rest.substr(0, comma);
        if (directive.find(MAX_AGE_KEY) != std::string_view::npos) {
            const std::size_t eq = directive.find('=');
            if (eq != std::string_view::npos && directive.find('=', eq + 1) == std::string_view::npos) {
                std::string_view number = directive.substr(eq + 1);
                while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
                while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
                std::int64_t n = 0;
                const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
                // The whole text must be a number: 60s and a value too large for 64 bits both
                // become 0, and 0 becomes -1, meaning already expired.
                if (ec != std::errc() || end != number.data() + number.size()) n = 0;
                seconds = n == 0 ? -1 : std::clamp<std::int64_t>(n, -kMaxLifetimeSeconds, kMaxLifetimeSeconds);
            }
        } else if (directive.find("no-cache") != std::string_view::npos ||
                   directive.find("no-store") != std::string_view::npos) {
            seconds = -1;
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // A header that gave no usable lifetime ends at -1 and counts as expired, unlike a missing
    // header.
    _cacheTimeout = engine::TimeSpan::FromSeconds(static_cast<double>(seconds.value_or(-1)));
    _hasCacheTimeoutBeenSet = true;
}

engine::DateTime DownloadRequest::_pDownloadDate() {
    if (!_hasDLDateBeenSet) parseDownloadTime();
    return _downloadTime;
}

engine::TimeSpan DownloadRequest::_pCacheTimeout() {
    if (!_hasCacheTimeoutBeenSet) parseDownloadTime();
    return _cacheTimeout;
}

bool DownloadRequest::_pIsCacheInDate() {
    // Either getter may parse the headers first. A lifetime of zero or less is stale at once;
    // otherwise a copy dated 12:00 with 3600 seconds is in date until just before 13:00.
    const engine::TimeSpan lifetime = _pCacheTimeout();
    const engine::DateTime downloaded = _pDownloadDate();
    if (lifetime.TotalSeconds() <= 0) return false;
    return engine::DateTime::UtcNow() < downloaded + lifetime;
}

}  // namespace TrelkEngine
