#pragma once
// The "BUILD INFO" root page: a page whose info text is empty.

#include <string>

#include "devtools/menu/TrelkDebugMenu.h"

namespace TrelkEngine {

class TrelkDebugMenu_BuildInfo : public TrelkDebugMenu {
public:
    explicit TrelkDebugMenu_BuildInfo(std::string menuName) : TrelkDebugMenu(std::move(menuName), false) {
        AddInfoTextFunction(&TrelkDebugMenu_BuildInfo::GetDebugText, false);
    }

private:
    static std::string GetDebugText() { return {}; }
};

}  // namespace TrelkEngine
