/*
 * Runs one asset download from the sources its flags allow: stored local copy, packaged streaming
 * copy, then remote address. download() picks the source and sends a web request; a scene object
 * calls UpdateDownload each frame to poll it, watch for stalls, check the finished body and cache
 * remote ones. Both endings can start over: success() rejects a stale local copy, and fail() moves
 * on from a failed streaming copy. _currentStatus and _downloadLocation steer these steps, and
 * _runEnded limits a run to one result callback. Set the address before download(), since parseURL
 * derives the file paths from it.
 */
#include "shell/download/DownloadRequest.h"

// Index
//   1. Set-up: paths, presets, form entries
//   2. Starting a run and its transfers
//   3. The per-frame step: polling, checks, retries
//   4. Success and failure paths
//   5. Results

#include <cmath>

#include "core/io/FileHelper.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/resources/SceneBundle.h"
#include "shell/startup/StartupComponents.h"

namespace TrelkEngine {

using engine::Log;

namespace {
std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}
// The search resumes behind the inserted text, so a replacement that contains the searched text
// cannot loop forever; an empty search text would match everywhere and is refused.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
constexpr std::string_view kFileScheme = "file://";
}  // namespace

// ---------------------------------------------------------------------------
// 1. Set-up: paths, presets, form entries
// ---------------------------------------------------------------------------

FormDataEntry::FormDataEntry(std::string key_, std::optional<std::string> value_, bool doEncrypt_)
    : key(std::move(key_)), value(value_.value_or(std::string())), doEncrypt(doEncrypt_) {
    // A null value is stored as an empty string and only logged, so the entry is still sent.
    if (!value_) Log::Error("FormDataEntry created with NULL value. Key [" + key + "]");
}

// Order matters: with / first, :// would no longer match and the colon would stay in the name.
const std::vector<std::string>& DownloadRequest::URL_FILENAME_PARTS_TO_REPLACE() {
    static const std::vector<std::string> parts{"://", ".", "/", "?", "&", "="};
    return parts;
}

const std::vector<std::string>& DownloadRequest::IMAGE_FILE_EXTENSIONS() {
    static const std::vector<std::string> exts{"png", "jpeg", "jpg", "bmp", "gif",
                                               "tiff", "ppm", "pgm", "pbm", "pnm"};
    return exts;
}

DownloadRequest::DownloadRequest()
    : _dataPath(WithSlash(engine::Application::persistentDataPath())),
      _streamingPath(WithSlash(engine::Application::streamingAssetsPath())) {}

// The frame callback is cut off first, so nothing polls this object while its transfers are
// stopped.
DownloadRequest::~DownloadRequest() {
    destroyUpdateObject();
    if (_kelvoWebRequest) _kelvoWebRequest->Abort();
    releaseHeaderRequest();
}

// With remote off, a run that finds neither local copy ends in fail(). The cache flags concern
// remote bodies only.
DownloadRequest_LocalOnly::DownloadRequest_LocalOnly() {
    doRemoteDownload = false;
    doLocalDownload = true;
    doLocalHeaderInfo = true;
    doCacheDownload = false;
    doCacheHeaderInfo = false;
}
// doLocalDownload off sends download() straight to the remote branch, even when a cached file
// exists; nothing is written afterwards.
DownloadRequest_RemoteOnly::DownloadRequest_RemoteOnly() {
    doRemoteDownload = true;
    doLocalDownload = false;
    doLocalHeaderInfo = false;
    doCacheDownload = false;
    doCacheHeaderInfo = false;
}
DownloadRequest_RemoteWCaching::DownloadRequest_RemoteWCaching() {
    doRemoteDownload = true;
    doLocalDownload = false;
    doLocalHeaderInfo = false;
    doCacheDownload = true;
    doCacheHeaderInfo = true;
}

void DownloadRequest::requestUrl(const std::string& value) {
    if (value == _rawURL) return;
    _rawURL = value;
    parseURL();
}

void DownloadRequest::dataPath(const std::string& value) {
    std::string path = WithSlash(value);
    if (path == _dataPath) return;
    _dataPath = std::move(path);
    parseURL();
}

void DownloadRequest::streamingPath(const std::string& value) {
    _streamingPath = WithSlash(value);
    parseURL();
}

// The hook and the bundle file type replacement run before any name is derived, so the cache name,
// both paths and their header paths all follow the final address. Any change of address or folder
// has to come through here.
void DownloadRequest::parseURL() {
    _requestURL = _rawURL;
    _pOnParseUrl(_requestURL);
    ReplaceAll(_requestURL, ASSET_BUNDLE_DEFAULT_FILETYPE, ASSET_BUNDLE_MOBILE_FILETYPE);
    fileName = GenerateFileNameFromURL(_requestURL);
    // A file address names its own local copy; the cache name would point elsewhere.
    _urlNamesLocalFile = _requestURL.rfind(kFileScheme, 0) == 0;
    localFilePath = _urlNamesLocalFile ? _requestURL.substr(kFileScheme.size()) : _dataPath + fileName;
    streamingFilePath = _streamingPath + fileName;
    _persistantHeaderInfoFilePath = makeLocalHeaderFilePath(localFilePath);
    _streamingHeaderInfoFilePath = makeLocalHeaderFilePath(streamingFilePath);
}

// The whole address goes into the name, query included, so ?v=1 and ?v=2 give separate cache
// files.
std::string DownloadRequest::GenerateFileNameFromURL(const std::string& url) {
    std::string name = url;
    for (const std::string& part : URL_FILENAME_PARTS_TO_REPLACE()) ReplaceAll(name, part, URL_FILENAME_REPLACEMENT);
    return name;
}

std::string DownloadRequest::makeLocalHeaderFilePath(const std::string& path) {
    std::string out = path;
    const std::size_t slash = out.rfind('/');
    // Searching from the last slash leaves dots in folder names alone. The name is cut at its
    // first dot: /d.x/pic.tar.gz gives /d.x/pic_headerInfo.txt.
    const std::size_t dot = out.find('.', slash == std::string::npos ? 0 : slash);
    if (dot != std::string::npos) out.erase(dot);
    return out + "_headerInfo.txt";
}

void DownloadRequest::SetAssetType(EDownloadAssetType type) {
    Log::Info(std::string(LOG_TAG) + "Asset type expected: " + engine::EnumToString(type));
    _assetTypeExpected = type;
}

std::string DownloadRequest::FindFormData(const std::string& key, const std::string& defaultValue) const {
    for (const FormDataEntry& e : formData)
        if (e.key == key) return e.value;
    return defaultValue;
}

void DownloadRequest::debugLog(const std::string& text) const {
    if (doDebug || doVerboseDebug) Log::Info("DownloadRequest: " + text);
}

// ---------------------------------------------------------------------------
// 2. Starting a run and its transfers
// ---------------------------------------------------------------------------

void DownloadRequest::preProcessRequest() { onPreProcessComplete(); }
void DownloadRequest::onPreProcessComplete() {
    // Has to be set before download(), which calls preProcessRequest() while it is false; the two
    // would otherwise call each other without end.
    _hasPreprocessed = true;
    download();
}
void DownloadRequest::postProcessResponse() { success(); }
void DownloadRequest::onPostProcessComplete() { success(); }

// A run ends in either success or failure, so the callable added to both lists fires once per run.
void DownloadRequest::Add_pOnResult(std::function<void()> value) {
    onSuccessCallBack.Add([value](DownloadRequest*) { value(); });
    onFailCallback.Add([value](DownloadRequest*) { value(); });
}

void DownloadRequest::Remove_pOnResult() {
    Log::Error(std::string(LOG_TAG) + "Removing a result subscription is not supported");
}

// Chooses a source and starts it. success() and fail() call it again to change source, which gives
// the new source a fresh count of attempts.
void DownloadRequest::download() {
    if (!_hasPreprocessed) {
        preProcessRequest();
        return;
    }
    _runEnded = false;
    numAttempts = 0;
    debugLog("Starting download...");
    // The stored copy comes first. The streaming copy is requested below without checking that it
    // exists; if its transfer fails, fail() calls here again after the retries with
    // hasTriedStreamingAssets set.
    if (hasLocalFile() && doLocalDownload) {
        debugLog("Downloading local file.");
        startLocalDownload();
    } else if (hasTriedStreamingAssets || !doLocalDownload) {
        if (!doRemoteDownload) {
            if (_downloadLocation == DownloadLocation::REMOTE) _downloadLocation = DownloadLocation::LOCAL_PERSISTANT;
            debugLog("Unable to download local file.");
            _failReason = "No local copy of the asset and remote downloads are not allowed";
            _currentStatus = DownloadStatus::FAILED;
            fail();
            return;
        }
        if (doLocalDownload) {
            debugLog("File locations [" + localFilePath + "] and [" + streamingFilePath +
                     "] were checked for existing asset and none were found.");
            debugLog("No local copy of asset [" + requestName + "] exists. Starting download from [" + _requestURL +
                     "]");
        } else {
            debugLog("Forcing new download from [" + _requestURL + "]");
        }
        startRemoteDownload();
    } else {
        debugLog("Downloading local file from streaming assets");
        startLocalDownload();
    }
}

void DownloadRequest::startLocalDownload() {
    _currentStatus = DownloadStatus::DOWNLOADING;
    _timeoutTimer = 0.0f;
    _lastBytes = 0;
    _failReason.clear();
    // Decided afresh at each start, retries included: a stored copy that has gone since the last
    // attempt switches this one to streaming assets.
    _downloadLocation = hasLocalFile() ? DownloadLocation::LOCAL_PERSISTANT : DownloadLocation::LOCAL_STREAMING;
    ensureUpdateObject();
    // The packaged copy is the streaming-assets folder, a plain folder here: a file address too.
    const std::string address = FileHelper::AddLocalFileUrlScheme(
        _downloadLocation == DownloadLocation::LOCAL_PERSISTANT ? localFilePath : streamingFilePath);
    debugLog("Downloading from Local file path [" + address + "]");
    _downloadLibraryUsed = _downloadLibrary;
    if (_downloadLibrary != EDownloadLibrary::KELVO_WEBREQUEST) {
        failUnsupportedLibrary();
        return;
    }
    SendKelvoWebRequest(engine::WebRequest::Get(address), false);
}

void DownloadRequest::startRemoteDownload() {
    _timeoutTimer = 0.0f;
    // Progress restarts at zero, so the wait for the first byte counts towards the timeout.
    _lastBytes = 0;
    _failReason.clear();
    _currentStatus = DownloadStatus::DOWNLOADING;
    _downloadLocation = DownloadLocation::REMOTE;
    ensureUpdateObject();
    _downloadLibraryUsed = _downloadLibrary;
    if (_downloadLibrary != EDownloadLibrary::KELVO_WEBREQUEST) {
        failUnsupportedLibrary();
        return;
    }
    std::shared_ptr<engine::WebRequest> request;
    // Form fields take precedence: if there are any, _postData is not sent. Without fields,
    // _postData goes out as JSON, and without either a plain GET is made.
    if (!formData.empty()) {
        engine::WebForm form;
        for (const FormDataEntry& e : formData) form.AddField(e.key, e.value);
        request = engine::WebRequest::Post(_requestURL, form);
    } else if (!_postData) {
        request = engine::WebRequest::Get(_requestURL);
    } else {
        request = engine::WebRequest::PostRaw(_requestURL, std::string_view(*_postData), "application/json");
    }
    SendKelvoWebRequest(std::move(request), true);
    debugLog("Request sent [" + _requestURL + "]");
}

// The other transports transfer nothing; a run that waited on them would hold its queue for good.
void DownloadRequest::failUnsupportedLibrary() {
    if (_downloadLibrary == EDownloadLibrary::WEB_PLUGIN)
        Log::Error(std::string(LOG_TAG) + "The web plug-in download library is not supported; nothing was sent");
    else
        Log::Error(std::string(LOG_TAG) + "Download library '" + engine::EnumToString(_downloadLibrary) +
                   "' transfers nothing; nothing was sent");
    _failReason = "Download library not supported";
    hasTriedStreamingAssets = true;  // no fallback: every source would use the same transport
    _currentStatus = DownloadStatus::FAILED;
    fail();
}

void DownloadRequest::SendKelvoWebRequest(std::shared_ptr<engine::WebRequest> request, bool withHeaders) {
    if (withHeaders)
        for (const auto& [name, value] : formHeaders) request->SetRequestHeader(name, value);
    // A retry replaces a transfer that may still be running; aborting it first leaves one active
    // at a time.
    if (_kelvoWebRequest) _kelvoWebRequest->Abort();
    _kelvoWebRequest = std::move(request);
    _lastPoll = std::chrono::steady_clock::now();
    _kelvoWebRequest->SendWebRequest();
}

// The polling object forwards each frame to the request through a shared slot, so a
// request that is gone, or an object that was let go, never calls back.
void DownloadRequest::ensureUpdateObject() {
    const std::string name = "Download [" + fileName + "]";
    if (engine::GameObject* go = _updateObject.get()) {
        go->name(name);
        return;
    }
    engine::GameObject* go = engine::GameObject::Create(name);
    _updateSlot = std::make_shared<DownloadRequest*>(this);
    std::weak_ptr<DownloadRequest*> slot = _updateSlot;
    go->AddComponent<UpdateForwarder>()->OnUpdateFunction = [slot] {
        if (auto s = slot.lock(); s && *s) (*s)->UpdateDownload();
    };
    _updateObject = go;
}

void DownloadRequest::destroyUpdateObject() {
    // A forward in progress holds its own reference to the slot, so the pointer is nulled as well
    // as released.
    if (_updateSlot) *_updateSlot = nullptr;
    _updateSlot.reset();
    if (engine::GameObject* go = _updateObject.get()) engine::Object::Destroy(go);
    _updateObject.Reset();
}

void DownloadRequest::ClearDownload() {
    destroyUpdateObject();
    hasTriedStreamingAssets = false;
    resetRunFlags();
}

void DownloadRequest::resetRunFlags() {
    // Makes the next download() preprocess again, and the two flags below make the headers be read
    // again for date and lifetime. hasTriedStreamingAssets is left out, since the callers set it
    // differently.
    _hasPreprocessed = false;
    _hasDLDateBeenSet = false;
    _hasCacheTimeoutBeenSet = false;
    _hasBeenDownloaded = false;
    _hasEncounteredFatalError = false;
}

// ---------------------------------------------------------------------------
// 3. The per-frame step: polling, checks, retries
// ---------------------------------------------------------------------------

void DownloadRequest::UpdateDownload() {
    auto keepAlive = weak_from_this().lock();  // a callback may drop the last owner
    if (doVerboseDebug)
        Log::Info("DownloadRequest: Updating [" + engine::EnumToString(_downloadLocation) + "] download using [" +
                  engine::EnumToString(_downloadLibraryUsed) + "]. Current status [" + engine::EnumToString(_currentStatus) +
                  "]");
    // Polled outside the status test, because the header file is fetched after the body has
    // reached SUCCEEDED.
    if (_downloadLibraryUsed == EDownloadLibrary::KELVO_WEBREQUEST) updateLocalHeaderDownload();
    if (_currentStatus == DownloadStatus::DOWNLOADING) {
        UpdateKelvoWebRequestDownload();
        _pOnUpdateDownload();
    }
}

// Received bytes are the progress reading: a body of unknown length that trickles in
// is moving, though its fraction of the length stays 0.
bool DownloadRequest::updateTimeout(std::uint64_t reading) {
    // Only time without a change counts: nine idle seconds followed by one new byte start again
    // from zero. Unscaled time keeps a paused or slowed game from stretching the limit.
    if (reading == _lastBytes) _timeoutTimer += engine::Time::unscaledDeltaTime();
    else _timeoutTimer = 0.0f;
    _lastBytes = reading;
    if (doVerboseDebug) Log::Info("DownloadRequest: Updating timeout [" + std::to_string(_timeoutTimer) + "/" +
                                  std::to_string(_requestTimeout) + "]");
    return timedOut();
}

void DownloadRequest::UpdateKelvoWebRequestDownload() {
    if (_downloadLibraryUsed != EDownloadLibrary::KELVO_WEBREQUEST) return;
    engine::WebRequest* req = _kelvoWebRequest.get();
    if (!req) {
        if (_currentStatus == DownloadStatus::DOWNLOADING) {
            _currentStatus = DownloadStatus::FAILED;
            debugLog("Download became null.");
            fail();
        }
        return;
    }
    const std::uint64_t received = req->downloadedBytes().size();
    // A negative limit means none. The test runs on each poll, so an oversized body can be aborted
    // while it is still arriving.
    if (maxDownloadBytes >= 0 && received > static_cast<std::uint64_t>(maxDownloadBytes)) {
        req->Abort();
        _failReason = "Download is larger than " + std::to_string(maxDownloadBytes) + " bytes";
        retryOrFail(_failReason);
        return;
    }
    const bool isTimedOut = updateTimeout(received);
    if (!isTimedOut && !req->isDone() && req->error().empty()) return;
    if (isTimedOut || !req->error().empty()) {
        std::string message = isTimedOut ? "Timed out after [" + std::to_string(_requestTimeout) + "] seconds."
                                         : "Error [" + req->error() + "]";
        if (isTimedOut) req->Abort();
        retryOrFail(message);
        return;
    }
    _hasBeenDownloaded = true;
    debugLog("Download complete. Response code [" + std::to_string(req->responseCode()) + "]");
    // Headers are collected before the checks and the cache step, because cacheHeaderInfo writes
    // this list.
    processResponseHeaders();
    if (std::optional<std::string> problem = checkResponse()) {
        _failReason = *problem;
        retryOrFail(*problem);
        return;
    }
    // The body goes first, and if it cannot be written the header file is not attempted. A failed
    // write ends the run as ERROR without a retry.
    if (!cacheDownload(req->downloadedBytes()) || !cacheHeaderInfo()) {
        _hasEncounteredFatalError = true;
        _currentStatus = DownloadStatus::ERROR;
        _failReason = "The download could not be written to the cache";
        fail();
        return;
    }
    // Has to precede postProcessResponse, which leads to parseDownloadTime, and that does nothing
    // in any other status.
    _currentStatus = DownloadStatus::SUCCEEDED;
    postProcessResponse();
}

// Everything that must hold before a body counts as received (and may enter the cache).
std::optional<std::string> DownloadRequest::checkResponse() {
    engine::WebRequest& req = *_kelvoWebRequest;
    const auto& bytes = req.downloadedBytes();
    if (req.responseCode() == 206) return "Download had response code 206 ( partial content )";
    if (std::optional<std::string> length = req.GetResponseHeader("Content-Length")) {
        if (*length != std::to_string(bytes.size()))
            return "Download was " + std::to_string(bytes.size()) + " bytes, announced " + *length;
    }
    if (_assetTypeExpected == EDownloadAssetType::TEXTURE) {
        std::shared_ptr<engine::Texture2D> texture = req.texture();
        if (!texture) return "Download is not a texture that decodes";
        if (doFail8x8Textures && texture->width() == 8 && texture->height() == 8)
            return "Download had 8x8 pixel texture. Assuming failed/corrupt download.";
    }
    if (_assetTypeExpected == EDownloadAssetType::ASSET_BUNDLE) {
        _assetBundle = engine::SceneBundle::Open(bytes, GenerateFileNameFromURL(_requestURL));
        if (!_assetBundle) return "Download is not a scene bundle that verifies";
    }
    return std::nullopt;
}

void DownloadRequest::retryOrFail(const std::string& message) {
    debugLog(message);
    // Only messages about the download itself are stored; a timeout or transport error is left for
    // _pErrorString to read from the timer or the request.
    if (_failReason.empty() && message.rfind("Download", 0) == 0) _failReason = message;
    // numAttempts is 0 during the first transfer, so maxAttempts counts retries: 2 allows three
    // transfers per source.
    if (numAttempts < maxAttempts) {
        retry();
        return;
    }
    _currentStatus = DownloadStatus::FAILED;
    fail();
}

void DownloadRequest::retry() {
    debugLog("Retrying download...");
    ++numAttempts;
    // Restarts the transfer directly: going through download() would reset numAttempts and retry
    // without end.
    if (_downloadLocation == DownloadLocation::REMOTE) startRemoteDownload();
    else startLocalDownload();
}

void DownloadRequest::FailedExternalVarification() {
    debugLog("Download has failed external verification.");
    if (numAttempts < maxAttempts) {
        retry();
        return;
    }
    _currentStatus = DownloadStatus::FAILED;
    fail();
}

int DownloadRequest::parseResponseCode(const std::string& statusLine) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= statusLine.size()) {
        const std::size_t next = statusLine.find(' ', at);
        parts.push_back(statusLine.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) break;
        at = next + 1;
    }
    // Expects version, code and reason, so HTTP/1.1 200 OK gives 200, while a line with no space
    // after the code gives 0.
    if (parts.size() < 3) {
        Log::Info("DownloadRequest: invalid response status: " + statusLine);
        return 0;
    }
    try {
        std::size_t used = 0;
        const int code = std::stoi(parts[1], &used);
        // stoi stops at the first non-digit, so 200x is caught by the length test; text without a
        // number or out of range throws and also ends at 0.
        if (used == parts[1].size()) return code;
    } catch (const std::exception&) {
    }
    Log::Info("DownloadRequest: invalid response code: " + parts[1]);
    return 0;
}

// ---------------------------------------------------------------------------
// 4. Success and failure paths
// ---------------------------------------------------------------------------

void DownloadRequest::success() {
    // A local copy passes through here twice: the first time it goes off to read its header file,
    // and both outcomes of that read return here with the flag set.
    if (doLocalHeaderInfo && !_hasCheckedForLocalHeaderInfo && _downloadLocation != DownloadLocation::REMOTE) {
        fetchLocalHeaderInfo();
        return;
    }
    // Comes before the age tests because it can turn doUseCacheTimeout off.
    parseDownloadTime();
    if (_downloadLocation == DownloadLocation::LOCAL_STREAMING && doUseCacheTimeout && !_pIsCacheInDate()) {
        debugLog("Streaming assets copy was out of date. Checking persistant location");
        destroyUpdateObject();
        resetRunFlags();
        // Set before download(), or the same stale copy would be requested again. With remote off,
        // the run ends in fail() unless a stored copy has appeared.
        hasTriedStreamingAssets = true;
        download();
        return;
    }
    if (_downloadLocation != DownloadLocation::REMOTE && doUseCacheTimeout && !_pIsCacheInDate()) {
        debugLog("Locally cached copy was out of date. Downloading remotely");
        destroyUpdateObject();
        hasTriedStreamingAssets = false;
        resetRunFlags();
        // The stale file is still on disk, so local reading is turned off or download() would pick
        // it again. Both flags stay off for later runs of this object unless set again.
        doLocalDownload = false;
        doLocalHeaderInfo = false;
        download();
        return;
    }
    destroyUpdateObject();
    if (_runEnded) return;
    // Set before the callback: a callback that calls download() opens a new run, and setting it
    // afterwards would mark that run as ended.
    _runEnded = true;
    auto keepAlive = weak_from_this().lock();
    onSuccessCallBack(this);
}

void DownloadRequest::fail() {
    // Leaves streaming assets once; hasTriedStreamingAssets makes the next pass skip that copy.
    // Preprocessing is not repeated, since _hasPreprocessed is still set.
    if (!hasTriedStreamingAssets && _downloadLocation == DownloadLocation::LOCAL_STREAMING) {
        hasTriedStreamingAssets = true;
        download();
        return;
    }
    // ERROR is kept, so a failed cache write stays distinct from a failed download.
    if (_currentStatus != DownloadStatus::ERROR) _currentStatus = DownloadStatus::FAILED;
    debugLog("Request failed [" + _pErrorString().value_or("null") + "]");
    destroyUpdateObject();
    if (_runEnded) return;
    _runEnded = true;
    auto keepAlive = weak_from_this().lock();
    onFailCallback(this);
}

// ---------------------------------------------------------------------------
// 5. Results
// ---------------------------------------------------------------------------

bool DownloadRequest::_hasResponse() const {
    return _downloadLibraryUsed == EDownloadLibrary::KELVO_WEBREQUEST && _kelvoWebRequest != nullptr;
}

std::optional<std::string> DownloadRequest::_pResponseString() const {
    // Null means no request exists; an empty string means it is unfinished or failed; otherwise
    // the text of the body.
    if (!_hasResponse()) return std::nullopt;
    if (_kelvoWebRequest->isDone() && _kelvoWebRequest->error().empty()) return _kelvoWebRequest->text();
    return std::string();
}

std::shared_ptr<engine::Texture2D> DownloadRequest::_pResponseTexture() const {
    if (!_hasResponse() || !_kelvoWebRequest->isDone() || _assetTypeExpected != EDownloadAssetType::TEXTURE)
        return nullptr;
    return _kelvoWebRequest->texture();
}

std::optional<std::string> DownloadRequest::_pErrorString() const {
    // A timeout is named first, before the error its abort may leave on the request.
    if (timedOut()) return std::string("Download request timed out");
    // Our own refusal names the reason better than the abort it caused.
    if (!_failReason.empty()) return _failReason;
    if (_kelvoWebRequest && !_kelvoWebRequest->error().empty()) return _kelvoWebRequest->error();
    return std::nullopt;
}

float DownloadRequest::_pDecimalProgress() const {
    return _kelvoWebRequest ? _kelvoWebRequest->downloadProgress() : 0.0f;
}

// Joins address and fields as u?a=1&b=2, in list order. The run does not use it:
// startRemoteDownload posts the fields as a form.
std::string DownloadRequest::_pRequestURLWithFormData() const {
    if (formData.empty()) return _requestURL;
    std::string out = _requestURL + "?";
    for (std::size_t i = 0; i < formData.size(); ++i) {
        if (i) out += "&";
        out += formData[i].key + "=" + formData[i].value;
    }
    return out;
}

}  // namespace TrelkEngine
