#pragma once
// The built-in root pages the live developer-menu manager registers at its
// start, in this order, after any page registered before it. A slot without
// a factory is skipped.

#include <functional>
#include <memory>
#include <vector>

#include "devtools/menu/TrelkDebugMenu.h"

namespace TrelkEngine {

struct BuiltInRootMenu {
    const char* name;
    std::function<std::shared_ptr<TrelkDebugMenu>()> make;
};

const std::vector<BuiltInRootMenu>& BuiltInRootMenus();

// "SCENE LOADER": one button per scene of the build list, in build order,
// each loading its scene by build index (replacing the loaded scenes).
std::shared_ptr<TrelkDebugMenu> MakeSceneLoaderMenu();

}  // namespace TrelkEngine
