#pragma once
// "SYSTEM INFO": the device's and the graphics device's capabilities in two
// columns, with buttons to "QUALITY" (the current quality level, one button
// per level to switch) and "DEVICE ANALYSER" (the device scores, computed on
// the page's first use and kept). A value the platform lacks shows as
// SystemInfo gives it.

#include <memory>
#include <string>

#include "core/device/DeviceAnalyser.h"
#include "devtools/menu/TrelkDebugMenu_TwoInfoColumns.h"

namespace TrelkEngine {

class TrelkDebugMenu_SystemInfo : public TrelkDebugMenu_TwoInfoColumns {
public:
    explicit TrelkDebugMenu_SystemInfo(std::string menuName);

    static std::string GetLeftDebugText();
    static std::string GetRightDebugText();
    static std::string GetQualityOutput();
    std::string GetDeviceAnalyserOutput() { return DeviceAnalyserOutput(*analyser); }

    const std::shared_ptr<TrelkDebugMenu>& _pQualityMenu() const { return _qualityMenu; }
    const std::shared_ptr<TrelkDebugMenu>& _pDeviceAnalyserMenu() const { return _deviceAnalyserMenu; }

    // Made and scored on first use. Shared with the analyser page's text
    // function, which may outlive this page on the navigation stack.
    std::shared_ptr<std::unique_ptr<DeviceAnalyser>> analyser = std::make_shared<std::unique_ptr<DeviceAnalyser>>();

private:
    static std::string DeviceAnalyserOutput(std::unique_ptr<DeviceAnalyser>& slot);

    std::shared_ptr<TrelkDebugMenu> _qualityMenu;
    std::shared_ptr<TrelkDebugMenu> _deviceAnalyserMenu;
};

}  // namespace TrelkEngine
