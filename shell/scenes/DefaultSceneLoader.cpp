/*
 * Loads scenes by name through one persistent SceneLoader held in a static reference, refusing
 * names that are not in the build's scene list. LoadLevel writes its arguments onto that shared
 * loader, so a newer call replaces the settings of an earlier one; clearing and reloading are
 * LoadLevel calls with fixed arguments. Completion runs through a closure that lifts the screen
 * flow suppression before it calls the caller back.
 */
#include "shell/scenes/DefaultSceneLoader.h"

#include <algorithm>
#include <memory>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/scene/SceneManager.h"
#include "shell/scenes/ScreenFlowInit.h"
#include "shell/startup/InitialisationFacade.h"

namespace TrelkEngine {

namespace {
engine::Ref<SceneLoader>& Instance() {
    static engine::Ref<SceneLoader> inst;
    KELVO_REGISTER_STATIC_RESET("DefaultSceneLoader", [] { inst.Reset(); });
    return inst;
}
}  // namespace

const std::vector<std::string>& DefaultSceneLoader::ScenesInBuildSettings() {
    // Read from the build list at first use, as a class would at initialisation.
    static std::vector<std::string> names;
    static int epoch = -1;
    // The starting epoch of -1 and the size check make the list fill on first use; later it is
    // read again only when the statics epoch or the scene count differs.
    if (epoch != engine::StaticsEpoch() || names.size() != static_cast<std::size_t>(engine::SceneManager::sceneCountInBuildSettings())) {
        epoch = engine::StaticsEpoch();
        names.clear();
        for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
            names.push_back(engine::SceneManager::GetSceneNameByBuildIndex(i));
    }
    return names;
}

bool DefaultSceneLoader::IsInBuildSettings(const std::string& sceneName) {
    const auto& names = ScenesInBuildSettings();
    return std::find(names.begin(), names.end(), sceneName) != names.end();
}

SceneLoader* DefaultSceneLoader::_pInstance() { return Instance().get(); }

void DefaultSceneLoader::CheckCreateInstance() {
    if (Instance()) return;
    auto* go = engine::GameObject::Create("DefaultSceneLoader");
    engine::Object::DontDestroyOnLoad(go);
    Instance() = go->AddComponent<SceneLoader>();
}

// A refused name returns false without calling onComplete. False also comes back when the scene is
// already loaded and no reload was asked for, but then the load counts as a success and completion
// is still handled.
bool DefaultSceneLoader::LoadLevel(const std::string& sceneName, bool isAsync, bool isAdditive, bool isReload,
                                   DOnComplete onComplete, bool isWaitForSceneInit, bool isIgnoreScreenFlowInit) {
    if (sceneName.empty()) {
        engine::Log::Error(std::string(LOG_TAG) + " LoadLevel() - sceneName is null or empty");
        return false;
    }
    if (!IsInBuildSettings(sceneName)) {
        engine::Log::Error(std::string(LOG_TAG) + " LoadLevel() - Scene \"" + sceneName + "\" is not in build settings");
        return false;
    }
    CheckCreateInstance();
    SceneLoader* loader = Instance().get();
    loader->levelName = sceneName;
    loader->assetbundle = false;
    loader->forceLoadIfAlreadyLoaded = isReload;
    loader->loadAdditively = isAdditive;
    loader->loadAsync = isAsync;

    // Each call holds its own suppression token, so a superseded call cannot lift a newer one's.
    std::shared_ptr<int> token;
    if (isIgnoreScreenFlowInit) {
        token = std::make_shared<int>(0);
        ScreenFlowInit::DisableAll(token.get(), loader->gameObject());
    }
    // onComplete gets no success flag, so it also runs after a failed or superseded load. The
    // loader's object is held as a Ref because this may run much later.
    auto finish = [token, onComplete, go = engine::Ref<engine::GameObject>(loader->gameObject())] {
        if (token) ScreenFlowInit::ReenableAll(token.get(), go.get());
        if (onComplete) onComplete();
    };
    return loader->AttemptLoadLevel([finish, isWaitForSceneInit](bool isSuccess) {
        if (isWaitForSceneInit && isSuccess && InitialisationFacade::_pExists()) {
            InitialisationFacade* facade = InitialisationFacade::_pInstance();
            if (facade->jobManager() && !facade->jobManager()->_pHasAllJobsFinished()) {
                // Completion is put off until the initialisation jobs finish, and only after a
                // successful load; a failure is reported at once.
                facade->_pOnFinished().Add(finish);
                return;
            }
        }
        finish();
    });
}

bool DefaultSceneLoader::ClearScene(bool isAsync, DOnComplete onComplete) {
    return LoadLevel("Empty", isAsync, false, false, std::move(onComplete), false, false);
}

bool DefaultSceneLoader::ReloadLevel(DOnComplete onComplete, bool isWaitForSceneInit, bool isIgnoreScreenFlowInit) {
    // The reload flag is needed because the scene is already in the loaded list and would
    // otherwise count as done. Before any load the name is empty and LoadLevel refuses it.
    return LoadLevel(SceneLoader::_pLastLoadedSceneName(), true, false, true, std::move(onComplete), isWaitForSceneInit,
                     isIgnoreScreenFlowInit);
}

}  // namespace TrelkEngine
