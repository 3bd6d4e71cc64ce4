/*
 * Loads the scene named in levelName, from the build or from a bundle file, and keeps a static
 * list of loaded scenes shared by all loaders. The caller sets the fields first and then calls
 * AttemptLoadLevel, which picks the route. The bundle route checks the file through the download
 * queue before it joins the asynchronous load; the other route loads asynchronously or blocks, as
 * loadAsync says. Successful loads end in OnPostSceneLoad, which updates the list and reports to
 * the stored completion action.
 */
#include "shell/scenes/SceneLoader.h"

#include <algorithm>

#include <filesystem>

#include "core/io/FileHelper.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/platform/Application.h"
#include "engine/resources/SceneBundle.h"
#include "shell/download/GlobalDownloadQueue.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

namespace TrelkEngine {

namespace {
std::unique_ptr<std::vector<std::string>>& LoadedList() {
    static std::unique_ptr<std::vector<std::string>> list = std::make_unique<std::vector<std::string>>();
    KELVO_REGISTER_STATIC_RESET("SceneLoader loaded scenes", [] { list = std::make_unique<std::vector<std::string>>(); });
    return list;
}
}  // namespace

void SceneLoader::CheckInitLoadedScenes() {
    auto& l = LoadedList();
    if (!l) {
        l = std::make_unique<std::vector<std::string>>();
        l->reserve(1);
    }
}

const std::vector<std::string>& SceneLoader::loadedSceneNames() {
    CheckInitLoadedScenes();
    return *LoadedList();
}

bool SceneLoader::IsSceneLoaded(const std::string& name) {
    const auto& l = loadedSceneNames();
    return std::find(l.begin(), l.end(), name) != l.end();
}

bool SceneLoader::IsSceneLoadedLast(const std::string& name) {
    const auto& l = loadedSceneNames();
    return !l.empty() && l.back() == name;
}

// A single-mode load replaces every open scene, so the list is cut down to this one name.
void SceneLoader::SetLoadedScene(const std::string& name) {
    CheckInitLoadedScenes();
    LoadedList()->clear();
    LoadedList()->push_back(name);
}

void SceneLoader::AddLoadedScene(const std::string& name) {
    CheckInitLoadedScenes();
    auto& l = *LoadedList();
    if (!l.empty() && l.back() == name) return;
    // A name already present moves to the end instead of appearing twice, so the last entry is the
    // latest load: adding A to A, B, C gives B, C, A.
    l.erase(std::remove(l.begin(), l.end(), name), l.end());
    l.push_back(name);
}

std::string SceneLoader::_pLastLoadedSceneName() {
    const auto& l = loadedSceneNames();
    return l.empty() ? std::string() : l.back();
}

void SceneLoader::Awake() {
    if (_dontDestroyOnLoad) engine::Object::DontDestroyOnLoad(gameObject());
}

void SceneLoader::SafeCallOnLoadCompleteAction(bool success) {
    // The action is taken out of the member before it runs, so it fires once, and a new attempt
    // started from inside it can store its own action. The explicit null is needed because a
    // moved-from std::function has no specified content.
    DOnLoadComplete cb = std::move(_onLoadCompleteAction);
    _onLoadCompleteAction = nullptr;
    if (cb) cb(success);
}

// True means that a load was started, not that it succeeded. False comes with the action already
// called: with true when the scene was loaded before, with false when no bundle file exists.
bool SceneLoader::AttemptLoadLevel(DOnLoadComplete onLoadComplete) {
    _delayFrames = DELAY_FRAMES;
    // An action still waiting from an earlier attempt is told of failure here, before the new one
    // takes its place.
    SafeCallOnLoadCompleteAction(false);
    _onLoadCompleteAction = std::move(onLoadComplete);
    if (IsSceneLoaded(levelName) && !forceLoadIfAlreadyLoaded) {
        SafeCallOnLoadCompleteAction(true);
        return false;
    }
    if (!assetbundle) {
        LoadLevel(nullptr);
        return true;
    }
    return AttemptLoadFromBundle();
}

namespace {
bool IsFile(const std::string& path) {
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

std::string SceneLoader::streamingFilePath() const {
    return engine::Application::streamingAssetsPath() + "/" + GetPlatformFolder() + "/" + levelName + ".assetbundle";
}

std::string SceneLoader::persistantFilePath() const {
    return engine::Application::persistentDataPath() + "/" + GetPlatformFolder() + "/" + levelName + ".assetbundle";
}

void SceneLoader::FailBundleRoute(const std::string& why) {
    engine::Log::Error(std::string(LOG_TAG) + "Scene bundle of '" + levelName + "' not loaded: " + why, this);
    SafeCallOnLoadCompleteAction(false);
}

bool SceneLoader::AttemptLoadFromBundle() {
    if (!IsFile(streamingFilePath()) && !IsFile(persistantFilePath())) {
        FailBundleRoute("no file at " + streamingFilePath() + " nor at " + persistantFilePath());
        return false;
    }
    StartCoroutine(LoadSceneBundleAsync());
    return true;
}

// Lambdas are made outside the routines: GCC 12 can lose a shared_ptr
// reference captured by a lambda inside a coroutine body.
SceneLoader::BundleDownload SceneLoader::QueueBundleDownload(const std::string& path) {
    BundleDownload d{std::make_shared<DownloadRequest_LocalOnly>(), std::make_shared<bool>(false), {}};
    d.request->requestUrl(FileHelper::AddLocalFileUrlScheme(path));
    d.request->SetAssetType(EDownloadAssetType::ASSET_BUNDLE);
    d.request->maxAttempts = 0;  // a damaged file stays damaged: one verification is enough
    // The callbacks, not the status: SUCCEEDED is set before the freshness decision.
    std::shared_ptr<bool> ended = d.ended;
    d.request->onSuccessCallBack.Add([ended](DownloadRequest*) { *ended = true; });
    d.request->onFailCallback.Add([ended](DownloadRequest*) { *ended = true; });
    // The flag is owned jointly by both callbacks and this test, so it outlives whichever of them
    // goes first.
    d.hasEnded = [ended] { return *ended; };
    // A negative result means the request was not queued. Its callbacks might then never set the
    // flag, so the request is dropped and the caller tests for null instead of waiting.
    if (GlobalDownloadQueue::_pInstance()->Download(d.request, nullptr) < 0) d.request.reset();
    return d;
}

void SceneLoader::OpenBundleScene(const std::shared_ptr<engine::SceneBundle>& bundle) {
    // The capture keeps the bundle alive for as long as the scene stays registered.
    engine::SceneManager::AddBundleScene(levelName, [bundle](engine::Scene) { bundle->BuildObjects(); });
}

engine::Coroutine SceneLoader::LoadSceneBundleAsync() {
    // The streaming assets copy wins when both files exist.
    const std::string path = IsFile(streamingFilePath()) ? streamingFilePath() : persistantFilePath();
    BundleDownload download = QueueBundleDownload(path);
    if (!download.request) {
        FailBundleRoute("the download queue is not ready");
        co_return;
    }
    engine::WaitUntil untilEnded(download.hasEnded);
    co_await untilEnded;
    std::shared_ptr<engine::SceneBundle> bundle = download.request->_pAssetBundle();
    // Both tests are needed: the request may have failed, or have succeeded without yielding a
    // bundle.
    if (download.request->_pCurrentStatus() != DownloadStatus::SUCCEEDED || !bundle) {
        FailBundleRoute("reading " + path + " failed: " + download.request->_pErrorString().value_or("no bundle"));
        co_return;
    }
    if (!bundle->CheckSceneName(levelName)) {
        FailBundleRoute("the bundle holds another scene");
        co_return;
    }
    // A bundle scene takes the asynchronous load here whatever loadAsync says.
    _pendingLoad = StartCoroutine(LoadLevelAsync(bundle));
}

void SceneLoader::LoadLevel(engine::SceneBundle* bundle) {
    if (!loadAsync) {
        LoadLevelBlocking(bundle);
        return;
    }
    // A second attempt before the engine load began (a double tap) replaces the first;
    // one whose engine load of the same level is under way joins it. A level never loads twice.
    if (_pendingLoad.IsRunning()) {
        // AttemptLoadLevel has already stored the newer action and told the older one of failure,
        // so the load under way will report to the newer caller.
        if (_engineLoadBegun && _loadingLevel == levelName) return;
        if (!_engineLoadBegun) StopCoroutine(_pendingLoad);
    }
    _pendingLoad = StartCoroutine(LoadLevelAsync(bundle ? bundle->shared_from_this() : nullptr));
}

engine::Coroutine SceneLoader::LoadLevelAsync(std::shared_ptr<engine::SceneBundle> bundle) {
    _engineLoadBegun = false;
    _loadingLevel = levelName;
    // During this countdown the engine load has not begun, which is what lets a newer attempt stop
    // this routine and replace it.
    while (_delayFrames > 0) {
        --_delayFrames;
        co_await engine::WaitForEndOfFrame();
    }
    const auto mode = loadAdditively ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single;
    // The open bundle makes its scene loadable by name until it is released.
    if (bundle) OpenBundleScene(bundle);
    levelLoader = engine::SceneManager::LoadSceneAsync(levelName, mode);
    _engineLoadBegun = true;
    if (!levelLoader) {
        _engineLoadBegun = false;
        // A load that could not start must not leave its scene registered under this name.
        if (bundle) engine::SceneManager::RemoveBundleScene(levelName);
        SafeCallOnLoadCompleteAction(false);
        co_return;
    }
    co_await engine::WaitForOperation(levelLoader);
    if (bundle) {
        co_await engine::WaitForEndOfFrame();
        engine::SceneManager::RemoveBundleScene(levelName);
        bundle->Unload(false);
    }
    if (_isClearResourcesOnLoadComplete) {
        co_await engine::WaitForOperation(engine::Resources::UnloadUnusedAssets());
        co_await engine::WaitForSeconds(0.1f);
    }
    // Completion is reported only after the bundle is released and any clearing of unused
    // resources is done.
    OnPostSceneLoad();
    levelLoader.reset();
    _engineLoadBegun = false;
}

void SceneLoader::LoadLevelBlocking(engine::SceneBundle* bundle) {
    const auto mode = loadAdditively ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single;
    if (bundle) OpenBundleScene(bundle->shared_from_this());
    const bool loaded = engine::SceneManager::LoadSceneNow(levelName, mode);
    // The registration is undone before the result is looked at, so a failed load leaves none
    // behind either.
    if (bundle) {
        engine::SceneManager::RemoveBundleScene(levelName);
        bundle->Unload(false);
    }
    if (!loaded) {
        SafeCallOnLoadCompleteAction(false);
        return;
    }
    if (_isClearResourcesOnLoadComplete) {
        // The release finishes over a frame; the loader is persistent, so it waits on itself.
        StartCoroutine(FinishBlockingLoad());
        return;
    }
    OnPostSceneLoad();
}

// On this path the action runs after AttemptLoadLevel has returned, although the scene itself was
// loaded during the call.
engine::Coroutine SceneLoader::FinishBlockingLoad() {
    co_await engine::WaitForOperation(engine::Resources::UnloadUnusedAssets());
    OnPostSceneLoad();
}

// The list is updated before the action runs, so the action already finds the new scene listed as
// loaded.
void SceneLoader::OnPostSceneLoad() {
    if (loadAdditively) AddLoadedScene(levelName);
    else SetLoadedScene(levelName);
    SafeCallOnLoadCompleteAction(true);
}

void SceneLoader::OnStartInitialising() {
    // Set before the attempt because the action may run inside it; setting it afterwards would
    // overwrite FINISHED. A failed load also counts as finished, so initialisation does not wait
    // on it forever.
    _initialisationState = InitialisationState::INITIALISING;
    if (!AttemptLoadLevel([this](bool) { _initialisationState = InitialisationState::FINISHED; }))
        _initialisationState = InitialisationState::FINISHED;
}

}  // namespace TrelkEngine
