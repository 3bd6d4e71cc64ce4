// Web requests on libcurl's multi interface.
//
//   1. The module (NetSystem): multi handle, requests in flight, frame hook, reset
//   2. curl callbacks: headers, body, progress
//   3. Creation and set-up
//   4. Sending, aborting, finishing
//   5. Results
#include "engine/net/WebRequest.h"

#include "engine/resources/SceneBundle.h"

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <system_error>
#include <thread>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/net/detail/LocalAddress.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr const char* kAborted = "Request aborted";
constexpr const char* kTimedOut = "Request timeout";
// Response headers past this many bytes end the request: a server cannot grow
// the header list without bound.
constexpr std::uint64_t kMaxHeaderBytes = 1024 * 1024;

// Shared by the web and local file paths, so both report the limit in the same words.
std::string OverCapText(std::uint64_t cap) { return "Response body exceeds " + std::to_string(cap) + " bytes"; }
// Reserving for an announced body is capped, so a lying header cannot make us
// allocate a huge buffer up front.
constexpr std::int64_t kMaxReserve = 64ll * 1024 * 1024;

// Changes ASCII letters only and ignores the locale, which is what header names need.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// Line ends are stripped only at the back, since curl hands over each header line with its
// trailing CR LF. The result is a view into the input and lives no longer than that.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// RFC 9110 token characters.
bool IsTokenChar(unsigned char c) {
    if (c >= '0' && c <= '9') return true;
    // Setting bit 0x20 turns upper case into lower case ('A' 0x41 becomes 0x61), so one range test
    // covers both.
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Returns the first match, so of several response headers with the same name only the first is
// found this way. The pointer goes stale when the vector changes.
const WebHeader* FindHeader(const std::vector<WebHeader>& headers, std::string_view name) {
    for (const auto& h : headers)
        if (EqualsIgnoreCase(h.name, name)) return &h;
    return nullptr;
}

std::string TransferErrorText(CURLcode code) {
    switch (code) {
        // Shares its text with the stall check in Poll, so a caller sees one message for both
        // kinds of timeout.
        case CURLE_OPERATION_TIMEDOUT: return kTimedOut;
        case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return "Cannot resolve destination host";
        case CURLE_UNSUPPORTED_PROTOCOL: return "Unsupported protocol";
        case CURLE_URL_MALFORMAT: return "Malformed URL";
        case CURLE_TOO_MANY_REDIRECTS: return "Redirect limit exceeded";
        case CURLE_PEER_FAILED_VERIFICATION: return "TLS peer verification failed";
        case CURLE_SSL_CONNECT_ERROR: return "Unable to complete TLS connection";
        default: return curl_easy_strerror(code);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// 1. The module
// ---------------------------------------------------------------------------

namespace detail {

// libcurl's global initialisation (with the TLS library's, which reads its
// configuration file), done once. It may run on a thread started early
// (WebRequest::PrepareInBackground); the first use joins that thread before any
// other curl call, so the initialisation never overlaps one, as curl requires.
// Only the main thread starts, joins and uses it.
struct CurlLibrary {
    std::thread early;
    bool done = false;
    bool ok = false;

    // A function-local static, built on first use. The NetSystem constructor calls it, so this
    // object is finished first and therefore destroyed after NetSystem.
    static CurlLibrary& L() {
        static CurlLibrary l;
        return l;
    }
    void Init() {
        ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        done = true;
    }
    void Start() {
        // A second call does nothing, whether the thread is still to be joined or the work is
        // already done.
        if (done || early.joinable()) return;
        try {
            early = std::thread([this] { Init(); });
        } catch (const std::system_error&) {
            // No thread to be had: the first use initialises.
        }
    }
    bool Ready() {
        // Joining comes before done and ok are read: they are plain fields written by the thread,
        // and the join makes its writes visible here.
        if (early.joinable()) early.join();
        if (!done) Init();
        return ok;
    }
    ~CurlLibrary() {
        // Destroying a std::thread that is still joinable would terminate the program.
        if (early.joinable()) early.join();
    }
};

// Owns the curl multi handle and the requests in flight. SendWebRequest adds to active, and Poll
// moves finished requests to ending and runs their completion there. The callbacks below write
// straight into the WebRequest that curl hands back as their user pointer.
struct NetSystem {
    // Created by Multi() on the first web transfer and null again after Clear; a later transfer
    // creates a new one.
    CURLM* multi = nullptr;
    bool curlReady = false;
    // In flight, in send order. Strong references: a request runs to its end
    // even when its creator let go of it.
    std::vector<std::shared_ptr<WebRequest>> active;
    // Those that ended in the current poll; kept between polls so that
    // finishing requests does not allocate.
    std::vector<std::shared_ptr<WebRequest>> ending;
    // The world whose frame already calls PollAll. Compared by address, and set to null in Clear
    // so that the next send registers the hook again.
    World* hookWorld = nullptr;
    // Set for the whole of Poll, so a completion handler that reaches PollAll again returns at
    // once.
    bool polling = false;

    static NetSystem& S() {
        static NetSystem s;
        return s;
    }

    NetSystem() {
        // Before any transfer, and before this object's destructor is queued,
        // so the TLS library is still there when we clean up at exit.
        curlReady = CurlLibrary::L().Ready();
        if (!curlReady) Log::Error("[WebRequest] The HTTP client could not be initialised");
        active.reserve(16);
        ending.reserve(16);
    }
    ~NetSystem() { Clear(); }

    // Returns null when curl could not be initialised; StartTransfer turns that into a failed
    // request.
    CURLM* Multi() {
        if (!multi && curlReady) multi = curl_multi_init();
        return multi;
    }

    // Joins the frame (once per world) and registers the reset for tests.
    void Use() {
        KELVO_REGISTER_STATIC_RESET("net", [] { S().Clear(); });
        World& world = World::Get();
        if (hookWorld != &world) {
            world.AddHook(FramePhase::AsyncOperations, "net", [](float) { WebRequest::PollAll(); });
            hookWorld = &world;
        }
    }

    // Drops every request without raising events (statics reset, exit).
    void Clear() {
        for (auto& r : active) {
            if (!r) continue;
            // Easy handles leave the multi handle before it is cleaned up further down. It also
            // leaves easy_ null, so a request destroyed later has nothing more to release.
            r->ReleaseTransfer();
            // Others may still hold the request; they find it failed instead of in progress
            // forever.
            if (r->result_ == WebRequest::Result::InProgress) r->Fail(kAborted);
        }
        active.clear();
        ending.clear();
        if (multi) curl_multi_cleanup(multi);
        multi = nullptr;
        hookWorld = nullptr;
        polling = false;
    }

    void Poll();

    // ---- curl callbacks ----
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user);
    static int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);
};

void NetSystem::Poll() {
    if (polling || active.empty()) return;
    polling = true;
    if (multi) {
        int running = 0;
        // Does whatever work is possible without waiting. The header, body and progress callbacks
        // run inside this call, on the polling thread.
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            char* priv = nullptr;
            // Gets back the WebRequest pointer that StartTransfer stored in the handle.
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            auto* r = reinterpret_cast<WebRequest*>(priv);
            if (!r) continue;
            // Only notes the outcome. Releasing the handle here would invalidate the message being
            // read, so that is left to the loop over active.
            r->transferEnded_ = true;
            r->transferCode_ = static_cast<int>(msg->data.result);
        }
    }

    // One time stamp for the whole pass, so each request is judged against the same moment.
    const auto now = WebRequest::Clock::now();
    for (auto& slot : active) {
        WebRequest& r = *slot;
        if (r.isDone()) {  // aborted since the last poll
            // Leaves an empty slot; erasing here would disturb the loop. Abort has already run
            // Finish, so this request must not go to ending.
            slot.reset();
            continue;
        }
        if (r.failAtPoll_) {
            // StartTransfer has already recorded the error, so the check at the end of this loop
            // body picks the request up.
            r.failAtPoll_ = false;
        } else if (r.localFile_) {
            r.ReadLocalFile();
        } else if (r.transferEnded_) {
            r.CompleteTransfer(r.transferCode_);
        } else {
            // Activity is recorded before the stall test, so bytes that arrived in this pass reset
            // the clock first.
            r.MarkActivity(now);
            if (r.Stalled(now)) {
                r.ReleaseTransfer();
                r.Fail(kTimedOut);
            }
        }
        r.SetProgress(r.downloadProgress());
        // Moving the pointer leaves a null slot behind, which the erase after the loop removes.
        // Requests enter ending in send order, so their handlers run in that order too.
        if (r.result_ != WebRequest::Result::InProgress) ending.push_back(std::move(slot));
    }
    std::erase(active, nullptr);

    // Completion handlers may send, abort or drop requests; they never see a
    // half-updated list.
    for (auto& r : ending) {
        // Each handler has its own try block: one that throws does not keep the others from
        // finishing.
        try {
            r->Finish();
        } catch (const std::exception& e) {
            Log::Exception(std::string("[WebRequest] Exception in a completion handler: ") + e.what());
        } catch (...) {
            Log::Exception("[WebRequest] Exception in a completion handler");
        }
    }
    // May drop the last reference to a request and so destroy it here.
    ending.clear();
    polling = false;
}

// ---------------------------------------------------------------------------
// 2. curl callbacks (C code calls these: nothing may be thrown through it)
// ---------------------------------------------------------------------------

std::size_t NetSystem::OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* r = static_cast<WebRequest*>(user);
    const std::size_t n = size * count;
    try {
        r->headerBytes_ += n;
        // The count keeps growing across redirects and interim responses, although the header list
        // is cleared, so a chain of responses shares one limit.
        if (r->headerBytes_ > kMaxHeaderBytes) return 0;  // curl ends the transfer with a write error
        const std::string_view line = Trim(std::string_view(data, n));
        if (line.starts_with("HTTP/")) {
            // A new response (after a redirect or an interim 1xx): only the last one counts.
            r->responseHeaders_.clear();
            // Kept as the error text for responses of 400 and above.
            r->statusLine_.assign(line);
        } else if (!line.empty() && (data[0] == ' ' || data[0] == '\t')) {
            // The first byte is read from data, because trimming has already removed it from line.
            // A continuation before any header is ignored.
            if (!r->responseHeaders_.empty()) {  // folded continuation of the previous value
                auto& value = r->responseHeaders_.back().value;
                if (!value.empty()) value.push_back(' ');
                value.append(line);
            }
        } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
            // "Content-Type: text/html" is split at the first colon, so colons inside the value
            // survive. A line without a colon, or with nothing before it, is skipped.
            r->responseHeaders_.push_back(
                WebHeader{std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
        }
    } catch (...) {
        return 0;  // out of memory: curl ends the transfer with a write error
    }
    return n;
}

std::size_t NetSystem::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* r = static_cast<WebRequest*>(user);
    const std::size_t n = size * count;
    try {
        // True only until storage is first reserved, so the announced length is looked up at the
        // start and not for each chunk.
        if (r->body_.empty() && r->body_.capacity() == 0 && r->easy_) {
            curl_off_t length = -1;
            if (curl_easy_getinfo(r->easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0) {
                // Refuses a body announced as too large before any of it is stored. Returning 0
                // makes curl end the transfer with a write error, and overCap_ tells
                // CompleteTransfer the real reason.
                if (static_cast<std::uint64_t>(length) > r->maxBodyBytes_) {
                    r->overCap_ = true;
                    return 0;
                }
                // An announced 200 MiB reserves 64 MiB; the vector grows as the rest really
                // arrives.
                r->body_.reserve(static_cast<std::size_t>(std::min<std::int64_t>(length, kMaxReserve)));
            }
        }
        // Needed even after the announced length passed, since a response may announce none.
        // Written as a subtraction so that the sum cannot overflow; the stored size never exceeds
        // the limit.
        if (n > r->maxBodyBytes_ - r->body_.size()) {
            r->overCap_ = true;
            return 0;
        }
        r->body_.insert(r->body_.end(), data, data + n);
    } catch (...) {
        return 0;
    }
    return n;
}

int NetSystem::OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    auto* r = static_cast<WebRequest*>(user);
    r->downloadTotal_ = dlTotal;
    r->downloadNow_ = dlNow;
    r->uploadTotal_ = ulTotal;
    // Kept unsigned because MarkActivity adds it to the byte counts.
    r->uploadedNow_ = ulNow > 0 ? static_cast<std::uint64_t>(ulNow) : 0;
    // Any other value would normally make curl abort the transfer.
    return 0;
}

}  // namespace detail

// ---------------------------------------------------------------------------
// 3. Creation and set-up
// ---------------------------------------------------------------------------

WebRequest::WebRequest(PassKey, std::string method, std::string url)
    : method_(std::move(method)), url_(std::move(url)) {}

// Covers a request dropped while it still owns curl handles; after a normal end there is nothing
// left to release.
WebRequest::~WebRequest() { ReleaseTransfer(); }

// Nothing is sent before SendWebRequest. The request must be owned by a shared_ptr, because
// sending calls shared_from_this.
std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(PassKey{}, "GET", std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    auto r = std::make_shared<WebRequest>(PassKey{}, "POST", std::move(url));
    // Encoded now, so fields added to the form later are not part of this request.
    const std::string body = form.EncodedBody();
    r->upload_.assign(body.begin(), body.end());
    r->requestHeaders_.push_back(WebHeader{"Content-Type", "application/x-www-form-urlencoded"});
    return r;
}

std::shared_ptr<WebRequest> WebRequest::PostRaw(std::string url, std::vector<std::uint8_t> body,
                                                std::string contentType) {
    auto r = std::make_shared<WebRequest>(PassKey{}, "POST", std::move(url));
    r->upload_ = std::move(body);
    // Goes through the header checks: an invalid content type is logged and left out, and the
    // request is still returned.
    if (!contentType.empty()) r->SetRequestHeader("Content-Type", contentType);
    return r;
}

std::shared_ptr<WebRequest> WebRequest::PostRaw(std::string url, std::string_view body, std::string contentType) {
    return PostRaw(std::move(url), std::vector<std::uint8_t>(body.begin(), body.end()), std::move(contentType));
}

// Guards the setters, since curl has been given the settings once the request is sent. It logs the
// attempt and leaves the decision to return to the caller.
bool WebRequest::CheckModifiable(const char* what) const {
    if (!sent_) return true;
    Log::Error(std::string("[WebRequest] ") + what + ": the request has already been sent [" + url_ + "]");
    return false;
}

bool WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    if (!CheckModifiable("SetRequestHeader")) return false;
    const bool nameOk = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return IsTokenChar(static_cast<unsigned char>(c));
    });
    if (!nameOk) {
        Log::Error("[WebRequest] SetRequestHeader: invalid header name [" + std::string(name) + "]");
        return false;
    }
    // A line break in a value would let it smuggle further headers into the request.
    const bool valueOk = std::none_of(value.begin(), value.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && u != '\t') || u == 0x7f;
    });
    if (!valueOk) {
        Log::Error("[WebRequest] SetRequestHeader: invalid value for header [" + std::string(name) + "]");
        return false;
    }
    // These describe how the body is framed; a value that disagrees with the real body would
    // corrupt the request.
    if (EqualsIgnoreCase(name, "Content-Length") || EqualsIgnoreCase(name, "Transfer-Encoding")) {
        Log::Error("[WebRequest] SetRequestHeader: [" + std::string(name) + "] follows from the body");
        return false;
    }
    // Names are compared without regard to case, so setting "content-type" replaces the
    // "Content-Type" of a form and no duplicate is sent.
    for (auto& h : requestHeaders_)
        if (EqualsIgnoreCase(h.name, name)) {
            h.value.assign(value);
            return true;
        }
    requestHeaders_.push_back(WebHeader{std::string(name), std::string(value)});
    return true;
}

std::optional<std::string> WebRequest::GetRequestHeader(std::string_view name) const {
    if (const WebHeader* h = FindHeader(requestHeaders_, name)) return h->value;
    return std::nullopt;
}

void WebRequest::timeout(float seconds) {
    if (!CheckModifiable("timeout")) return;
    // Zero, negative, NaN and infinite values mean no timeout.
    timeout_ = (seconds > 0.0f && std::isfinite(seconds)) ? seconds : 0.0f;
}

// The limit applies to web responses and local files alike; a body of exactly this size is still
// accepted.
void WebRequest::maxBodyBytes(std::uint64_t bytes) {
    if (!CheckModifiable("maxBodyBytes")) return;
    maxBodyBytes_ = bytes;
}

void WebRequest::stallTimeout(float seconds) {
    if (!CheckModifiable("stallTimeout")) return;
    // Unlike timeout, which limits the whole transfer, this limits the time without any progress.
    stallTimeout_ = (seconds > 0.0f && std::isfinite(seconds)) ? seconds : 0.0f;
}

void WebRequest::redirectLimit(int limit) {
    if (!CheckModifiable("redirectLimit")) return;
    redirectLimit_ = std::max(0, limit);
}

// ---------------------------------------------------------------------------
// 4. Sending, aborting, finishing
// ---------------------------------------------------------------------------

std::shared_ptr<WebRequest> WebRequest::SendWebRequest() {
    // Sending twice logs an error and returns the same request, without a second transfer.
    auto self = std::static_pointer_cast<WebRequest>(shared_from_this());
    if (!CheckModifiable("SendWebRequest")) return self;
    sent_ = true;
    auto& sys = detail::NetSystem::S();
    sys.Use();
    // The stall clock starts at sending, so time spent connecting counts as well.
    lastActivity_ = Clock::now();
    if (detail::IsLocalAddress(url_))
        localFile_ = true;
    else if (!StartTransfer())
        failAtPoll_ = true;  // reported like any other failure, in the next poll
    else if (sys.multi) {
        // Sets the transfer going now (name lookup, connection), so its first
        // steps overlap the rest of the caller's frame; what it reports is read,
        // and its events raised, in the poll as ever.
        int running = 0;
        curl_multi_perform(sys.multi, &running);
    }
    sys.active.push_back(self);
    return self;
}

// Configures a curl easy handle and adds it to the multi handle. On failure the handles are
// released, the error is recorded and false is returned; the caller delays reporting it until the
// next poll.
bool WebRequest::StartTransfer() {
    CURLM* multi = detail::NetSystem::S().Multi();
    CURL* e = multi ? curl_easy_init() : nullptr;
    if (!e) {
        Fail("Cannot start the transfer");
        return false;
    }
    easy_ = e;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, static_cast<void*>(this));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, curlError_.data());
    // Keeps libcurl from using signals for its timeouts, which would not suit a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Local files are ours to read (see ReadLocalFile); nothing but the web here.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With a limit of 0 redirects are not followed, and the 3xx response itself becomes the
    // result.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, redirectLimit_ > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(redirectLimit_));
    if (timeout_ > 0.0f) {
        // Rounding up matters: 0.0004 s becomes 1 ms, whereas 0 would tell curl to use no timeout.
        // The upper bound keeps the conversion to long in range.
        const double ms = std::min<double>(std::ceil(static_cast<double>(timeout_) * 1000.0), LONG_MAX / 2.0);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(ms));
    }
    const std::string& version = Application::version();
    const std::string agent = version.empty() ? std::string("Kelvo") : "Kelvo/" + version;
    curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());  // curl copies option strings
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &detail::NetSystem::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, static_cast<void*>(this));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &detail::NetSystem::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, static_cast<void*>(this));
    // Progress reporting is off by default, and OnProgress would not be called without this.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &detail::NetSystem::OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, static_cast<void*>(this));

    curl_slist* list = nullptr;
    bool failed = false;
    // On failure curl_slist_append returns null and leaves the old list intact, so list keeps its
    // value and can still be freed.
    auto add = [&](const std::string& line) {
        curl_slist* next = curl_slist_append(list, line.c_str());
        if (next) list = next;
        else failed = true;
    };
    for (const auto& h : requestHeaders_)
        add(h.value.empty() ? h.name + ";" : h.name + ": " + h.value);  // "Name;" sends an empty value
    if (method_ == "POST") {
        // No 100-continue round trip (it stalls a second on servers that ignore it).
        if (!FindHeader(requestHeaders_, "Expect")) add("Expect:");
        // Without a content type of our own curl would claim a form.
        if (!FindHeader(requestHeaders_, "Content-Type")) add("Content-Type:");
        static const char kEmpty[] = "";
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes; without it curl would measure it as
        // a C string.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload_.size()));
        // curl does not copy the body, so upload_ must stay unchanged until the handle is
        // released. A null pointer would make curl ask a read callback for data, hence the empty
        // string for an empty body.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS,
                         upload_.empty() ? kEmpty : reinterpret_cast<const char*>(upload_.data()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    // Stored before the failure check, so ReleaseTransfer frees it on that path too.
    headerList_ = list;
    if (list) curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);
    if (failed || curl_multi_add_handle(multi, e) != CURLM_OK) {
        ReleaseTransfer();
        Fail("Cannot start the transfer");
        return false;
    }
    return true;
}

// Can be called repeatedly, because each pointer is set to null once released. The order is fixed:
// leave the multi handle, clean up the easy handle, then free the header list, which curl uses
// without copying.
void WebRequest::ReleaseTransfer() {
    if (easy_) {
        if (CURLM* multi = detail::NetSystem::S().multi) curl_multi_remove_handle(multi, static_cast<CURL*>(easy_));
        curl_easy_cleanup(static_cast<CURL*>(easy_));
        easy_ = nullptr;
    }
    if (headerList_) {
        curl_slist_free_all(static_cast<curl_slist*>(headerList_));
        headerList_ = nullptr;
    }
}

// Records the outcome without raising events; those follow in Finish.
void WebRequest::Fail(std::string error) {
    result_ = Result::ConnectionError;
    error_ = std::move(error);
}

void WebRequest::MarkActivity(Clock::time_point now) {
    // Headers, received body and sent body all count as movement. If 300 header bytes grow by 1000
    // body bytes, the sum changes from 300 to 1300 and the stall clock restarts.
    const std::uint64_t moved = headerBytes_ + body_.size() + uploadedNow_;
    if (moved != lastMoved_) {
        lastMoved_ = moved;
        lastActivity_ = now;
    }
}

bool WebRequest::Stalled(Clock::time_point now) const {
    if (stallTimeout_ <= 0.0f) return false;
    return std::chrono::duration<double>(now - lastActivity_).count() > static_cast<double>(stallTimeout_);
}

void WebRequest::CompleteTransfer(int curlCode) {
    long code = 0;
    // Must be read before ReleaseTransfer, which destroys the handle.
    if (easy_) curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &code);
    responseCode_ = code;
    ReleaseTransfer();
    const auto c = static_cast<CURLcode>(curlCode);
    // Tested before the curl code, which would only report the write error caused by OnBody. The
    // partial body is dropped and its memory returned.
    if (overCap_) {
        body_.clear();
        body_.shrink_to_fit();
        Fail(OverCapText(maxBodyBytes_));
        return;
    }
    if (c != CURLE_OK) {
        // The same kind of write error results when OnHeader refuses more input, so the byte count
        // decides which message is shown.
        Fail(headerBytes_ > kMaxHeaderBytes ? std::string("Response headers too large") : TransferErrorText(c));
        return;
    }
    // Set even for error statuses, since the response did arrive complete; both progress values
    // then read 1.
    receivedWhole_ = true;
    // The body is kept for 400 and above, so callers can read the error page. Lower codes succeed,
    // including a 302 that was not followed.
    if (code >= 400) {
        result_ = Result::ProtocolError;
        error_ = statusLine_.empty() ? "HTTP " + std::to_string(code) : statusLine_;
    } else {
        result_ = Result::Success;
    }
}

// Runs inside the poll and reads the file in one go, so a large file holds up that frame.
void WebRequest::ReadLocalFile() {
    localFile_ = false;
    if (method_ != "GET") {
        Fail("Cannot post to a local file");
        return;
    }
    detail::LocalRead read = detail::ReadLocalAddress(url_, maxBodyBytes_);
    if (read.overCap) {
        Fail(OverCapText(maxBodyBytes_));
        return;
    }
    if (!read.error.empty()) {
        Fail(std::move(read.error));
        return;
    }
    body_ = std::move(read.bytes);
    // Gives a file the same progress figures and status as a finished download, so callers need no
    // special case.
    downloadTotal_ = downloadNow_ = static_cast<std::int64_t>(body_.size());
    responseCode_ = 200;
    receivedWhole_ = true;
    result_ = Result::Success;
}

void WebRequest::Abort() {
    if (result_ != Result::InProgress) return;  // done, or ending in this poll
    // Also marks a request that was not sent yet, so it can no longer be sent after being aborted.
    sent_ = true;
    ReleaseTransfer();
    localFile_ = false;
    failAtPoll_ = false;
    Fail(kAborted);
    // Completion runs right here, inside the caller's Abort, not in the next poll. Poll later just
    // removes the request from active.
    Finish();
}

// Ends the request if it is still running, then frees its results. The flags for attempted
// decoding stay set, so a texture or bundle already fetched is not rebuilt.
void WebRequest::Dispose() {
    Abort();
    body_.clear();
    body_.shrink_to_fit();
    responseHeaders_.clear();
    texture_.reset();
    bundle_.reset();
}

std::size_t WebRequest::activeCount() {
    std::size_t n = 0;
    for (const auto& r : detail::NetSystem::S().active)
        if (r && !r->isDone()) ++n;
    return n;
}

void WebRequest::PrepareInBackground() { detail::CurlLibrary::L().Start(); }

// Only waits for a preparation that was started; it does not initialise curl itself.
void WebRequest::WaitForPreparation() {
    auto& l = detail::CurlLibrary::L();
    if (l.early.joinable()) l.early.join();
}

void WebRequest::PollAll() { detail::NetSystem::S().Poll(); }

// ---------------------------------------------------------------------------
// 5. Results
// ---------------------------------------------------------------------------

float WebRequest::downloadProgress() const {
    if (receivedWhole_) return 1.0f;
    if (downloadTotal_ <= 0) return 0.0f;
    const double p = static_cast<double>(downloadNow_) / static_cast<double>(downloadTotal_);
    return static_cast<float>(std::clamp(p, 0.0, 1.0));
}

float WebRequest::uploadProgress() const {
    if (receivedWhole_) return 1.0f;
    if (uploadTotal_ <= 0) return 0.0f;
    const double p = static_cast<double>(uploadedNow_) / static_cast<double>(uploadTotal_);
    return static_cast<float>(std::clamp(p, 0.0, 1.0));
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    if (const WebHeader* h = FindHeader(responseHeaders_, name)) return h->value;
    return std::nullopt;
}

// Decodes on the first call after success and keeps the result. The flag is set before decoding,
// so a body that is not an image is tried once and not again on each call.
std::shared_ptr<Texture2D> WebRequest::texture() {
    if (!isDone() || result_ != Result::Success) return nullptr;
    if (!textureTried_) {
        textureTried_ = true;
        texture_ = Texture2D::FromImage(body_, detail::AddressFileName(url_));
    }
    return texture_;
}

// Works like texture(): opened on first use, remembered even when opening fails, and null unless
// the request succeeded.
std::shared_ptr<SceneBundle> WebRequest::assetBundle() {
    if (!isDone() || result_ != Result::Success) return nullptr;
    if (!bundleTried_) {
        bundleTried_ = true;
        bundle_ = SceneBundle::Open(body_, detail::AddressFileName(url_));
    }
    return bundle_;
}

}  // namespace engine
