#pragma once
// One download of one address, from the first of three places that has it:
// the copy in the persistent cache folder, the packaged copy in the
// streaming-assets folder, and the remote address.
//
//   auto req = std::make_shared<DownloadRequest>();
//   req->requestUrl("http://host/level.json");
//   req->onSuccessCallBack.Add([](DownloadRequest* r) { Use(r->_pResponseString()); });
//   GlobalDownloadQueue::_pInstance()->Download(req, nullptr);
//
// A run polls its transfer every frame from a scene object of its own
// ("Download [<fileName>]"), retries a failed or stalled attempt up to
// `maxAttempts` times (so `maxAttempts` + 1 transfers), and ends with exactly
// one of the two callbacks. A failure always ends FAILED (or ERROR when the
// cache could not be written), never SUCCEEDED or NOT_DOWNLOADING.
//
// The cache (docs/ARCHITECTURE.md, "Download cache"):
// - A remote body enters the cache only after every check passed: a status
//   below 400 and not 206, the announced length received, a size within
//   `maxDownloadBytes`, an expected texture that decodes (and, with
//   `doFail8x8Textures`, is not 8 x 8), an expected bundle that verifies.
// - Body, then header file, each written to a temporary file that is renamed
//   into place, so a crash, a full disk or two writers never leave a partial
//   or mixed copy; a failed write keeps the old copy and ends ERROR. A cache
//   file name over 255 bytes is an ERROR.
// - The header file escapes \ " CR LF TAB; "DATE" and "CACHE-CONTROL" are
//   found without regard to case; freshness is compared in UTC.
// - An address that is a file URL names its local copy: a local-only request
//   reads that very file.
//
// Keep the request in a shared_ptr while it runs (the queue does). Main
// thread only; callbacks run inside the per-frame step.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "shell/download/DownloadTypes.h"

namespace engine {
class GameObject;
class SceneBundle;
class Texture2D;
class WebRequest;
}  // namespace engine

namespace TrelkEngine {

class DownloadRequest : public IWebRequest, public std::enable_shared_from_this<DownloadRequest> {
public:
    static constexpr const char* LOG_TAG = "[DownloadRequest] ";
    static constexpr char RETURN = 13;
    static constexpr char NEW_L = 10;
    static constexpr char TAB = 9;
    static constexpr char QUOTE = 34;
    static constexpr const char* DATE_KEY = "DATE";
    static constexpr const char* CACHE_CONTROL_KEY = "CACHE-CONTROL";
    static constexpr const char* MAX_AGE_KEY = "max-age";
    static constexpr const char* ASSET_BUNDLE_DEFAULT_FILETYPE = ".kelvo3d";
    static constexpr const char* ASSET_BUNDLE_MOBILE_FILETYPE = ".assetbundle";
    static constexpr int MAX_RETRYS = 3;
    static constexpr float DEFAULT_TIMEOUT = 2.5f;
    static constexpr const char* URL_FILENAME_REPLACEMENT = "_";
    static constexpr const char* NEW_LINE = "\r\n";
    static constexpr std::size_t MAX_CACHE_FILE_NAME_BYTES = 255;
    static constexpr std::size_t MAX_HEADER_INFO_BYTES = 64 * 1024;
    static constexpr std::int64_t DEFAULT_MAX_DOWNLOAD_BYTES = 64LL * 1024 * 1024;
    static const std::vector<std::string>& URL_FILENAME_PARTS_TO_REPLACE();
    static const std::vector<std::string>& IMAGE_FILE_EXTENSIONS();

    using Headers = std::vector<std::pair<std::string, std::string>>;  // insertion order
    using DOnParseUrl = std::function<void(std::string& url)>;
    using DCallback = std::function<void(DownloadRequest*)>;

    DownloadRequest();
    ~DownloadRequest() override;
    DownloadRequest(const DownloadRequest&) = delete;
    DownloadRequest& operator=(const DownloadRequest&) = delete;

    // ---- set-up ----
    std::string fileName;
    std::string requestName;
    std::string localFilePath;
    std::string streamingFilePath;
    std::vector<FormDataEntry> formData;
    std::optional<std::string> _postData;
    Headers formHeaders;
    bool doDebug = false;
    bool doVerboseDebug = false;
    float _requestTimeout = DEFAULT_TIMEOUT;  // stall time-out; negative switches it off
    bool doRemoteDownload = true;
    bool doLocalDownload = true;
    bool doLocalHeaderInfo = true;
    bool doCacheDownload = true;
    bool doCacheHeaderInfo = true;
    bool doUseCacheTimeout = true;
    bool doFail8x8Textures = false;
    int downloadSize = 0;
    int numAttempts = 0;
    int maxAttempts = MAX_RETRYS;
    // Bodies larger than this fail the attempt (and never reach the cache).
    std::int64_t maxDownloadBytes = DEFAULT_MAX_DOWNLOAD_BYTES;
    bool hasTriedStreamingAssets = false;

    engine::Event<DownloadRequest*> onSuccessCallBack;
    engine::Event<DownloadRequest*> onFailCallback;
    engine::Event<> _pOnUpdateDownload;

    const std::string& requestUrl() const { return _requestURL; }
    void requestUrl(const std::string& value);
    const std::string& dataPath() const { return _dataPath; }
    void dataPath(const std::string& value);
    // The packaged-copy folder (the streaming-assets folder by default), with a final "/".
    void streamingPath(const std::string& value);
    EDownloadLibrary _pDownloadLibrary() const { return _downloadLibrary; }
    void _pDownloadLibrary(EDownloadLibrary value) { _downloadLibrary = value; }

    void SetAssetType(EDownloadAssetType type);
    EDownloadAssetType _pAssetTypeExpected() const { return _assetTypeExpected; }
    std::string FindFormData(const std::string& key, const std::string& defaultValue) const;

    // ---- running ----
    void download();
    void Send() override { download(); }
    void Add_pOnResult(std::function<void()> value) override;
    void Remove_pOnResult() override;
    void ClearDownload();
    void FailedExternalVarification();
    static int parseResponseCode(const std::string& statusLine);

    // ---- results ----
    DownloadStatus _pCurrentStatus() const { return _currentStatus; }
    DownloadLocation _pDownloadLocation() const { return _downloadLocation; }
    bool _pHasBeenDownloaded() const { return _hasBeenDownloaded; }
    bool _pHasEncounteredFatalError() const { return _hasEncounteredFatalError; }
    std::optional<std::string> _pResponseString() const;
    std::shared_ptr<engine::Texture2D> _pResponseTexture() const;
    std::shared_ptr<engine::SceneBundle> _pAssetBundle() const { return _hasResponse() ? _assetBundle : nullptr; }
    std::optional<std::string> _pErrorString() const;
    bool _pHasResponse() const { return _hasResponse(); }
    float _pDecimalProgress() const;
    std::string _pRequestURLWithFormData() const;
    bool hasLocalFile() const;
    bool hasLocalHeaderFile() const;
    bool hasLocalStreamingFile() const;
    bool hasLocalStreamingHeaderFile() const;
    const Headers& _pResponseHeaders() const { return _responseHeaders; }
    engine::GameObject* _pUpdateObject() const { return _updateObject.get(); }

    // ---- the cache files ----
    static std::string GenerateFileNameFromURL(const std::string& url);
    static std::string makeLocalHeaderFilePath(const std::string& path);
    // The header file's text for `headers` (escaping \ " CR LF TAB) and its reading back.
    static std::string BuildHeaderInfoText(const Headers& headers);
    static Headers ParseHeaderInfoText(std::string_view text);
    // Date and lifetime from stored headers; false when the value is absent.
    engine::DateTime _pDownloadDate();
    engine::TimeSpan _pCacheTimeout();
    bool _pIsCacheInDate();
    void parseDownloadTime();

protected:
    engine::Event<std::string&> _pOnParseUrl;
    virtual void preProcessRequest();
    void onPreProcessComplete();
    virtual void postProcessResponse();
    void onPostProcessComplete();

private:
    void parseURL();
    void startLocalDownload();
    void startRemoteDownload();
    void failUnsupportedLibrary();
    void SendKelvoWebRequest(std::shared_ptr<engine::WebRequest> request, bool withHeaders);
    void ensureUpdateObject();
    void destroyUpdateObject();
    void UpdateDownload();
    void UpdateKelvoWebRequestDownload();
    void updateLocalHeaderDownload();
    bool updateTimeout(std::uint64_t reading);
    bool timedOut() const { return _requestTimeout >= 0.0f && _timeoutTimer > _requestTimeout; }
    void retryOrFail(const std::string& message);
    void retry();
    void success();
    void fail();
    void resetRunFlags();
    std::optional<std::string> checkResponse();
    bool cacheDownload(const std::vector<std::uint8_t>& bytes);
    bool cacheHeaderInfo();
    bool writeCacheFile(const std::string& path, std::string_view bytes, const std::string& what);
    void processResponseHeaders();
    void fetchLocalHeaderInfo();
    void localHeaderInfoDownloadFail();
    void localHeaderInfoDownloadSuccess(const std::string& text);
    void releaseHeaderRequest();
    const std::string* findHeader(std::string_view name) const;
    void debugLog(const std::string& text) const;
    bool _hasResponse() const;

    std::shared_ptr<engine::WebRequest> _kelvoWebRequest;
    std::shared_ptr<engine::WebRequest> _localHeaderInfoDownload_KelvoWebRequest;
    DownloadLocation _downloadLocation = DownloadLocation::REMOTE;
    Headers _responseHeaders;
    engine::Ref<engine::GameObject> _updateObject;
    engine::DateTime _downloadTime;
    engine::TimeSpan _cacheTimeout;
    std::string _dataPath;
    std::string _streamingPath;
    std::string _rawURL;
    std::string _requestURL;
    std::string _persistantHeaderInfoFilePath;
    std::string _streamingHeaderInfoFilePath;
    bool _urlNamesLocalFile = false;  // the address is a file URL: its local copy is that file
    std::uint64_t _lastBytes = 0;
    float _timeoutTimer = 0.0f;
    std::chrono::steady_clock::time_point _lastPoll{};
    bool _hasBeenDownloaded = false;
    bool _hasEncounteredFatalError = false;
    bool _hasPreprocessed = false;
    bool _hasCheckedForLocalHeaderInfo = false;
    bool _hasDLDateBeenSet = false;
    bool _hasCacheTimeoutBeenSet = false;
    bool _runEnded = false;  // the callbacks of this run have been raised
    DownloadStatus _currentStatus = DownloadStatus::NOT_DOWNLOADING;
    EDownloadLibrary _downloadLibrary = EDownloadLibrary::KELVO_WEBREQUEST;
    EDownloadLibrary _downloadLibraryUsed = EDownloadLibrary::KELVO_WEBREQUEST;
    EDownloadAssetType _assetTypeExpected = EDownloadAssetType::NONE;
    std::shared_ptr<engine::SceneBundle> _assetBundle;
    std::string _failReason;                      // why the last attempt was refused, when the transfer had no error
    std::shared_ptr<DownloadRequest*> _updateSlot;  // what the polling object calls; emptied when let go
};

// Presets: which sources a request may use and whether it writes the cache.
class DownloadRequest_LocalOnly : public DownloadRequest {
public:
    DownloadRequest_LocalOnly();
};
class DownloadRequest_RemoteOnly : public DownloadRequest {
public:
    DownloadRequest_RemoteOnly();
};
class DownloadRequest_RemoteWCaching : public DownloadRequest {
public:
    DownloadRequest_RemoteWCaching();
};

}  // namespace TrelkEngine
