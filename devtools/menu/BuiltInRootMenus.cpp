/*
 * Pairs each built-in root page's name with a factory, so that no page is built until its factory
 * is called, and builds the scene loader page itself from the scenes of the build list.
 */
#include "devtools/menu/BuiltInRootMenus.h"

#include <string>

#include "devtools/menu/TrelkDebugMenuButton.h"
#include "devtools/menu/TrelkDebugMenu_BuildInfo.h"
#include "devtools/pages/TrelkDebugMenu_SceneHierarchy.h"
#include "devtools/pages/TrelkDebugMenu_SystemInfo.h"
#include "devtools/reports/AssetLoggerMenu.h"
#include "engine/scene/SceneManager.h"

namespace TrelkEngine {

namespace {

// A scene's file name without folder and extension.
std::string SceneLabel(const std::string& path) {
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept. A leading dot does not
    // start an extension: "Scenes/Level.1.unity" gives "Level.1", while ".test" stays whole.
    std::string name = path.substr(path.find_last_of('/') + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace

std::shared_ptr<TrelkDebugMenu> MakeSceneLoaderMenu() {
    auto page = std::make_shared<TrelkDebugMenu>("SCENE LOADER", false);
    const int count = engine::SceneManager::sceneCountInBuildSettings();
    // Each press action copies i, so it keeps its own build index after the loop ends. The build
    // list is read once per page made.
    for (int i = 0; i < count; ++i)
        page->AddButton(std::make_shared<TrelkDebugMenuButton>(
            *page, SceneLabel(engine::SceneManager::GetSceneNameByBuildIndex(i)),
            [i] { engine::SceneManager::LoadScene(i, engine::LoadSceneMode::Single); }));
    return page;
}

const std::vector<BuiltInRootMenu>& BuiltInRootMenus() {
    static const std::vector<BuiltInRootMenu> table = {
        {"SYSTEM INFO", [] { return std::make_shared<TrelkDebugMenu_SystemInfo>("SYSTEM INFO"); }},
        {"BUILD INFO", [] { return std::make_shared<TrelkDebugMenu_BuildInfo>("BUILD INFO"); }},
        {"SCENE HIERARCHY", [] { return std::make_shared<TrelkDebugMenu_SceneHierarchy>("SCENE HIERARCHY"); }},
        {"SCENE LOADER", &MakeSceneLoaderMenu},
        {"ASSET REPORT", &AddAssetLoggerMenu},
    };
    return table;
}

}  // namespace TrelkEngine
