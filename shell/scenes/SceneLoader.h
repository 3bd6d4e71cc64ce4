#pragma once
// Loads one scene by name (asynchronously or blocking, replacing the open
// scenes or adding to them), keeps the list of loaded scene names, and can run
// as a start-up step through a proxy.
//
// With `assetbundle` set the scene comes from a scene bundle instead of the
// build list: the streaming-assets copy "Android/<levelName>.assetbundle",
// else the one under the persistent data folder, read by a local-only
// download through the global queue. The route waits for the download's
// callbacks; a missing, damaged or wrong bundle logs an error and calls the
// pending callback with false, so a start-up step driven by it still ends.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/AsyncOperation.h"
#include "engine/object/Script.h"
#include "shell/startup/InitialisationProxy.h"

namespace engine {
class SceneBundle;
}

namespace TrelkEngine {

class DownloadRequest;


class SceneLoader : public engine::Script, public InitialisationProxy::ITarget {
public:
    static constexpr const char* LOG_TAG = "[SceneLoader] ";
    static constexpr int DELAY_FRAMES = 2;
    static constexpr bool DO_DEBUG = true;  // its log operation writes nothing all the same

    using DOnLoadComplete = std::function<void(bool success)>;

    std::string levelName;
    bool assetbundle = false;
    bool forceLoadIfAlreadyLoaded = false;
    bool loadAdditively = false;
    bool loadAsync = true;
    bool _isClearResourcesOnLoadComplete = false;
    std::shared_ptr<engine::AsyncOperation> levelLoader;
    bool _dontDestroyOnLoad = true;

    bool isLoading() const { return levelLoader && !levelLoader->isDone(); }
    float _pLoadingProgress() const { return levelLoader ? levelLoader->progress() : 0.0f; }

    // Starts loading levelName; false when nothing is loaded (already loaded without reload).
    bool AttemptLoadLevel(DOnLoadComplete onLoadComplete = nullptr);
    void LoadLevel(engine::SceneBundle* bundle);

    // ---- the scene-bundle route ----
    std::string streamingFilePath() const;
    std::string persistantFilePath() const;
    static std::string GetPlatformFolder() { return "Android"; }

    static bool IsSceneLoaded(const std::string& sceneName);
    static bool IsSceneLoadedLast(const std::string& sceneName);
    static void SetLoadedScene(const std::string& sceneName);
    static void AddLoadedScene(const std::string& sceneName);
    static void CheckInitLoadedScenes();
    static const std::vector<std::string>& loadedSceneNames();
    // Last loaded scene name, or "" when none.
    static std::string _pLastLoadedSceneName();

    void SafeCallOnLoadCompleteAction(bool success);
    virtual void OnPostSceneLoad();
    virtual void UpdateLoadingFeedback() {}

    // ---- InitialisationProxy::ITarget ----
    InitialisationState _pInitialisationState() const override { return _initialisationState; }
    void _pInitialisationState(InitialisationState s) override { _initialisationState = s; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initialisationState; }

protected:
    void Awake() override;

    // The scene-bundle route decides the attempt's result; without one, the load fails.
    virtual bool AttemptLoadFromBundle();

private:
    engine::Coroutine LoadLevelAsync(std::shared_ptr<engine::SceneBundle> bundle);
    engine::Coroutine LoadSceneBundleAsync();
    struct BundleDownload {
        std::shared_ptr<DownloadRequest> request;  // null when it could not be queued
        std::shared_ptr<bool> ended;
        std::function<bool()> hasEnded;
    };
    BundleDownload QueueBundleDownload(const std::string& path);
    void OpenBundleScene(const std::shared_ptr<engine::SceneBundle>& bundle);
    void LoadLevelBlocking(engine::SceneBundle* bundle);
    void FailBundleRoute(const std::string& why);
    engine::Coroutine FinishBlockingLoad();

    int _delayFrames = DELAY_FRAMES;
    InitialisationState _initialisationState = InitialisationState::WAITING_TO_START;
    DOnLoadComplete _onLoadCompleteAction;
    engine::CoroutineHandle _pendingLoad;  // the async routine, until the engine load begins
    bool _engineLoadBegun = false;
    std::string _loadingLevel;             // the level the running routine loads
};

}  // namespace TrelkEngine
