#include "shell/scenes/SceneLoader.h"

#include <algorithm>

#include "engine/loop/Statics.h"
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

void SceneLoader::SetLoadedScene(const std::string& name) {
    CheckInitLoadedScenes();
    LoadedList()->clear();
    LoadedList()->push_back(name);
}

void SceneLoader::AddLoadedScene(const std::string& name) {
    CheckInitLoadedScenes();
    auto& l = *LoadedList();
    if (!l.empty() && l.back() == name) return;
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
    DOnLoadComplete cb = std::move(_onLoadCompleteAction);
    _onLoadCompleteAction = nullptr;
    if (cb) cb(success);
}

bool SceneLoader::AttemptLoadLevel(DOnLoadComplete onLoadComplete) {
    _delayFrames = DELAY_FRAMES;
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

bool SceneLoader::AttemptLoadFromBundle() {
    SafeCallOnLoadCompleteAction(false);
    return false;
}

void SceneLoader::LoadLevel(SceneBundle* bundle) {
    if (!loadAsync) {
        LoadLevelBlocking(bundle);
        return;
    }
    // A second attempt before the engine load began (a double tap) replaces the first;
    // one whose engine load of the same level is under way joins it. A level never loads twice.
    if (_pendingLoad.IsRunning()) {
        if (_engineLoadBegun && _loadingLevel == levelName) return;
        if (!_engineLoadBegun) StopCoroutine(_pendingLoad);
    }
    _pendingLoad = StartCoroutine(LoadLevelAsync(bundle));
}

engine::Coroutine SceneLoader::LoadLevelAsync(SceneBundle* bundle) {
    _engineLoadBegun = false;
    _loadingLevel = levelName;
    while (_delayFrames > 0) {
        --_delayFrames;
        co_await engine::WaitForEndOfFrame();
    }
    const auto mode = loadAdditively ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single;
    levelLoader = engine::SceneManager::LoadSceneAsync(levelName, mode);
    _engineLoadBegun = true;
    if (!levelLoader) {
        _engineLoadBegun = false;
        SafeCallOnLoadCompleteAction(false);
        co_return;
    }
    co_await engine::WaitForOperation(levelLoader);
    if (bundle) co_await engine::WaitForEndOfFrame();
    if (_isClearResourcesOnLoadComplete) {
        co_await engine::WaitForOperation(engine::Resources::UnloadUnusedAssets());
        co_await engine::WaitForSeconds(0.1f);
    }
    OnPostSceneLoad();
    levelLoader.reset();
    _engineLoadBegun = false;
}

void SceneLoader::LoadLevelBlocking(SceneBundle*) {
    const auto mode = loadAdditively ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single;
    if (!engine::SceneManager::LoadSceneNow(levelName, mode)) {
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

engine::Coroutine SceneLoader::FinishBlockingLoad() {
    co_await engine::WaitForOperation(engine::Resources::UnloadUnusedAssets());
    OnPostSceneLoad();
}

void SceneLoader::OnPostSceneLoad() {
    if (loadAdditively) AddLoadedScene(levelName);
    else SetLoadedScene(levelName);
    SafeCallOnLoadCompleteAction(true);
}

void SceneLoader::OnStartInitialising() {
    _initialisationState = InitialisationState::INITIALISING;
    if (!AttemptLoadLevel([this](bool) { _initialisationState = InitialisationState::FINISHED; }))
        _initialisationState = InitialisationState::FINISHED;
}

}  // namespace TrelkEngine
