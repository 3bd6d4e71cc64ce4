#pragma once
// The static entry through which code loads levels: checks the name against
// the build's scene list and drives one persistent SceneLoader of its own.

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "shell/scenes/SceneLoader.h"

namespace TrelkEngine {

class DefaultSceneLoader {
public:
    static constexpr const char* LOG_TAG = "[DefaultSceneLoader]";
    using DOnComplete = std::function<void()>;

    static bool LoadLevel(const std::string& sceneName, bool isAsync = true, bool isAdditive = false,
                          bool isReload = false, DOnComplete onComplete = nullptr, bool isWaitForSceneInit = false,
                          bool isIgnoreScreenFlowInit = false);
    static bool ClearScene(bool isAsync = true, DOnComplete onComplete = nullptr);
    static bool ReloadLevel(DOnComplete onComplete = nullptr, bool isWaitForSceneInit = false,
                            bool isIgnoreScreenFlowInit = false);
    static bool IsInBuildSettings(const std::string& sceneName);
    static void CheckCreateInstance();
    static SceneLoader* _pInstance();

private:
    static const std::vector<std::string>& ScenesInBuildSettings();
};

}  // namespace TrelkEngine
