#pragma once
// "SYSTEM INFO": the device's and the graphics device's capabilities in two
// columns, with a button to "QUALITY" (the current quality level, one button
// per level to switch). A value the platform lacks shows as SystemInfo gives it.

#include <memory>
#include <string>

#include "devtools/menu/TrelkDebugMenu_TwoInfoColumns.h"

namespace TrelkEngine {

class TrelkDebugMenu_SystemInfo : public TrelkDebugMenu_TwoInfoColumns {
public:
    explicit TrelkDebugMenu_SystemInfo(std::string menuName);

    static std::string GetLeftDebugText();
    static std::string GetRightDebugText();
    static std::string GetQualityOutput();

    const std::shared_ptr<TrelkDebugMenu>& _pQualityMenu() const { return _qualityMenu; }

private:
    std::shared_ptr<TrelkDebugMenu> _qualityMenu;
};

}  // namespace TrelkEngine
