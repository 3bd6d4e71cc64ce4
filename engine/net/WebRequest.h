#pragma once
// Asynchronous web requests (libcurl's multi interface), advanced once a frame
// in the asynchronous-operations phase; no threads of our own.
//
//   auto req = engine::WebRequest::Get("https://example.org/a.json");
//   req->SetRequestHeader("Accept", "application/json");
//   co_await engine::WaitForOperation(req->SendWebRequest());
//   if (req->result() == engine::WebRequest::Result::Success) Use(req->text());
//
// A request is set up (headers, time-outs), sent once, and is done when it
// succeeds, fails or is aborted; `completed` is raised then, inside the frame's
// poll (or inside Abort). A request in flight is kept alive by the module until
// it is done, so a caller may drop its handle.
//
// Addresses: http and https (TLS peers and host names are always verified;
// redirects only to http and https), "file://" paths read from disk, and
// "jar:file://PACKAGE!/ENTRY", read from the entry inside a package that is a
// folder on this platform. File addresses are taken literally, as file-URL
// helpers build them without escaping; a path only found after decoding its
// %XX escapes once is read too, unless that decoding made a ".." segment.
//
// Limits: every request has a total time-out (kDefaultTimeoutSeconds) and a
// body cap (kDefaultMaxBodyBytes, also for local files), both settable per
// request before sending. Passing either ends the request as a connection
// error: "Request timeout", or "Response body exceeds N bytes" (the partial
// body is released).
//
// Results: an HTTP status of 400 or more is a protocol error (the body and
// headers are still kept); no response at all (refused, unresolved, timed
// out, aborted, missing file, over the body cap) is a connection error with
// an error text.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/AsyncOperation.h"
#include "engine/net/WebForm.h"

namespace engine {

class SceneBundle;
class Texture2D;

namespace detail {
struct NetSystem;
}

struct WebHeader {
    std::string name;
    std::string value;
};

class WebRequest final : public AsyncOperation {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    enum class Result : std::uint8_t {
        InProgress,           // not sent yet, or in flight
        Success,              // a response with a status below 400, or a file read whole
        ConnectionError,      // no complete response: see error()
        ProtocolError,        // the server answered with a status of 400 or more
        DataProcessingError,  // reserved for handlers that reject received data
    };

    static constexpr int kDefaultRedirectLimit = 32;
    // What a request may take unless its own set-up says otherwise.
    static constexpr float kDefaultTimeoutSeconds = 60.0f;
    static constexpr std::uint64_t kDefaultMaxBodyBytes = 64ull * 1024 * 1024;

    // ---- creation (nothing is sent until SendWebRequest) ----
    static std::shared_ptr<WebRequest> Get(std::string url);
    // The form's fields in their order, form-escaped, as application/x-www-form-urlencoded.
    static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);
    // The body as it stands; an empty content type sends no Content-Type header.
    static std::shared_ptr<WebRequest> PostRaw(std::string url, std::vector<std::uint8_t> body,
                                               std::string contentType);
    static std::shared_ptr<WebRequest> PostRaw(std::string url, std::string_view body, std::string contentType);

    WebRequest(PassKey, std::string method, std::string url);
    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    const std::vector<std::uint8_t>& uploadData() const { return upload_; }

    // ---- set-up, only before sending (later calls are logged and ignored) ----
    // Sets or replaces a header (names compared without regard to case). Names
    // must be HTTP tokens, values free of control characters other than tab;
    // Content-Length and Transfer-Encoding follow from the body and cannot be
    // set. Returns false (logged) when the header is refused.
    bool SetRequestHeader(std::string_view name, std::string_view value);
    std::optional<std::string> GetRequestHeader(std::string_view name) const;
    const std::vector<WebHeader>& requestHeaders() const { return requestHeaders_; }

    // Seconds the whole request may take (kDefaultTimeoutSeconds unless set);
    // 0 is no limit, for a caller that bounds the request itself.
    float timeout() const { return timeout_; }
    void timeout(float seconds);
    // Bytes of response body kept at most (kDefaultMaxBodyBytes unless set);
    // a longer body (or a longer announced length) ends the request.
    std::uint64_t maxBodyBytes() const { return maxBodyBytes_; }
    void maxBodyBytes(std::uint64_t bytes);
    // Seconds without a byte moving either way (also before the first byte
    // of the response) before the request gives up; 0 (the default) is no limit.
    float stallTimeout() const { return stallTimeout_; }
    void stallTimeout(float seconds);
    // Redirects followed at most; 0 follows none (the redirect response is the result).
    int redirectLimit() const { return redirectLimit_; }
    void redirectLimit(int limit);

    // ---- running ----
    // Starts the transfer; returns this request, so it can be awaited at once.
    // A second call is logged and changes nothing.
    std::shared_ptr<WebRequest> SendWebRequest();
    // Stops the request: done at once with the error "Request aborted".
    // Nothing when it is already done.
    void Abort();
    // Aborts, then releases the received body and headers.
    void Dispose();

    bool isSent() const { return sent_; }
    bool isModifiable() const { return !sent_; }

    // ---- results ----
    Result result() const { return result_; }
    bool isNetworkError() const { return result_ == Result::ConnectionError; }
    bool isHttpError() const { return result_ == Result::ProtocolError; }
    // HTTP status of the final response; 0 while none has arrived. 200 for a file read.
    std::int64_t responseCode() const { return responseCode_; }
    // Empty unless the request failed; for a protocol error the status line.
    const std::string& error() const { return error_; }
    // 0..1 of the announced length (0 while the length is unknown); 1 once a
    // response has been received whole.
    float downloadProgress() const;
    // 0..1 of the body sent; 1 once a response has been received whole.
    float uploadProgress() const;
    std::uint64_t uploadedBytes() const { return uploadedNow_; }

    const std::vector<std::uint8_t>& downloadedBytes() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    // The body decoded as an image (PNG, JPEG, ...), once, when the request is
    // done; null (logged once) when it is not an image.
    std::shared_ptr<Texture2D> texture();
    // The body as a verified scene bundle when the request succeeded, checked
    // once; null otherwise (a body that fails a check is logged by the check).
    std::shared_ptr<SceneBundle> assetBundle();

    // The first response header of that name, looked up without regard to case.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    // Every header of the final response, in the order received, names as sent.
    const std::vector<WebHeader>& GetResponseHeaders() const { return responseHeaders_; }

    // ---- the module ----
    // Requests sent and not yet done.
    static std::size_t activeCount();
    // Advances every request in flight and finishes those that ended. The frame
    // does this through its "net" hook; benchmarks and tools without a frame may
    // call it directly.
    static void PollAll();
    // Starts the HTTP library's one-time initialisation (TLS set-up included) on
    // a thread of its own, so that the first request does not do it on the
    // caller's thread; the first request waits for it. Optional: without it the
    // first request initialises. Call it from the main thread, before any
    // request and while no other thread sets environment variables.
    static void PrepareInBackground();
    // Waits for that thread, if any. A program that started it calls this
    // before it returns, so the initialisation never overlaps the exit.
    static void WaitForPreparation();

private:
    friend struct detail::NetSystem;
    using Clock = std::chrono::steady_clock;

    bool CheckModifiable(const char* what) const;
    bool StartTransfer();  // false: failed at once (result and error set)
    void ReadLocalFile();
    void CompleteTransfer(int curlCode);
    void Fail(std::string error);
    void ReleaseTransfer();
    void MarkActivity(Clock::time_point now);
    bool Stalled(Clock::time_point now) const;

    std::string method_;
    std::string url_;
    std::vector<std::uint8_t> upload_;
    std::vector<WebHeader> requestHeaders_;
    float timeout_ = kDefaultTimeoutSeconds;
    std::uint64_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    float stallTimeout_ = 0.0f;
    int redirectLimit_ = kDefaultRedirectLimit;

    bool sent_ = false;
    bool localFile_ = false;      // file: or jar: address, read in the next poll
    bool failAtPoll_ = false;     // the transfer could not start; finish in the next poll
    bool transferEnded_ = false;  // curl reported the end; finish in this poll
    bool overCap_ = false;        // the body passed maxBodyBytes_; curl was told to stop
    int transferCode_ = 0;
    void* easy_ = nullptr;         // CURL*
    void* headerList_ = nullptr;   // curl_slist*
    std::array<char, 256> curlError_{};

    Result result_ = Result::InProgress;
    std::int64_t responseCode_ = 0;
    std::string error_;
    std::string statusLine_;
    std::vector<WebHeader> responseHeaders_;
    std::uint64_t headerBytes_ = 0;
    std::vector<std::uint8_t> body_;
    std::int64_t downloadTotal_ = 0;
    std::int64_t downloadNow_ = 0;
    std::int64_t uploadTotal_ = 0;
    std::uint64_t uploadedNow_ = 0;
    bool receivedWhole_ = false;

    // stall watch
    std::uint64_t lastMoved_ = 0;
    Clock::time_point lastActivity_{};

    std::shared_ptr<Texture2D> texture_;
    bool textureTried_ = false;
    std::shared_ptr<SceneBundle> bundle_;
    bool bundleTried_ = false;
};

}  // namespace engine
