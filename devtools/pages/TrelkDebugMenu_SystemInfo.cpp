/*
 * Builds the page, its two subpages and the buttons leading to them in the constructor, and
 * supplies their texts through functions. The column and quality functions are static and read the
 * engine's values at every call, so they keep no state. The device scores are the exception: they
 * sit in a slot shared between this page and the analyser subpage's text function, and are
 * calculated when that slot is still empty.
 */
#include "devtools/pages/TrelkDebugMenu_SystemInfo.h"

#include "devtools/menu/TrelkDebugMenuButton.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/SystemInfo.h"
#include "engine/text/NumberText.h"

namespace TrelkEngine {

namespace {

using engine::SystemInfo;

// Appends to the caller's string, so a column comes out in call order. The int and bool overloads
// turn their value into text and end up here.
void Line(std::string& out, const char* label, const std::string& value) {
    out += label;
    out += value;
    out += TrelkDebugMenu::NEW_LINE;
}
void Line(std::string& out, const char* label, int value) { Line(out, label, engine::Int64ToString(value)); }
// The explicit std::string selects the text overload: a bare character pointer would rather
// convert to bool than to std::string, and would call this overload again without end.
void Line(std::string& out, const char* label, bool value) { Line(out, label, std::string(engine::BoolToString(value))); }

}  // namespace

TrelkDebugMenu_SystemInfo::TrelkDebugMenu_SystemInfo(std::string menuName)
    : TrelkDebugMenu_TwoInfoColumns(std::move(menuName)) {
    // Both columns are registered in one call as plain static functions, so nothing of this object
    // is captured.
    AddInfoTextFunction(&GetLeftDebugText, &GetRightDebugText, false);

    _qualityMenu = std::make_shared<TrelkDebugMenu>("QUALITY", false);
    _qualityMenu->AddInfoTextFunction(&GetQualityOutput, true);
    // The position of a name in this list is the level number passed to SetQualityLevel. The
    // callbacks capture i by value: with three levels, the buttons set 0, 1 and 2.
    const auto& levels = engine::QualitySettings::names();
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        _qualityMenu->AddButton(std::make_shared<TrelkDebugMenuButton>(
            *_qualityMenu, levels[static_cast<std::size_t>(i)], [i] { engine::QualitySettings::SetQualityLevel(i); }));
    AddButton(std::make_shared<TrelkDebugMenuButton>(*this, _qualityMenu));

    _deviceAnalyserMenu = std::make_shared<TrelkDebugMenu>("DEVICE ANALYSER", false);
    // The lambda owns a share of the slot through its copy of the shared pointer. Capturing this
    // instead would tie the subpage's text to the lifetime of this object.
    _deviceAnalyserMenu->AddInfoTextFunction([slot = analyser] { return DeviceAnalyserOutput(*slot); }, true);
    AddButton(std::make_shared<TrelkDebugMenuButton>(*this, _deviceAnalyserMenu));
}

// Values are printed as the engine returns them, with no unit added; enum values are turned into
// text first, since Line takes text, int or bool.
std::string TrelkDebugMenu_SystemInfo::GetLeftDebugText() {
    std::string s;
    Line(s, "DeviceModel: ", SystemInfo::deviceModel());
    Line(s, "DeviceName: ", SystemInfo::deviceName());
    Line(s, "DeviceType: ", engine::EnumToString(SystemInfo::deviceType()));
    Line(s, "MaxTextureSize: ", SystemInfo::maxTextureSize());
    Line(s, "NpotSupport: ", engine::EnumToString(SystemInfo::npotSupport()));
    Line(s, "OperatingSystem: ", SystemInfo::operatingSystem());
    Line(s, "ProcessorCount: ", SystemInfo::processorCount());
    Line(s, "ProcessorType: ", SystemInfo::processorType());
    Line(s, "MaxTextureSize: ", SystemInfo::maxTextureSize());
    Line(s, "SystemMemorySize: ", SystemInfo::systemMemorySize());
    Line(s, "SupportedRenderTargetCount: ", SystemInfo::supportedRenderTargetCount());
    Line(s, "Supports3DTextures: ", SystemInfo::supports3DTextures());
    Line(s, "SupportsAccelerometer: ", SystemInfo::supportsAccelerometer());
    Line(s, "SupportsComputeShaders: ", SystemInfo::supportsComputeShaders());
    Line(s, "SupportsGyroscope: ", SystemInfo::supportsGyroscope());
    return s;
}

// The columns are independent strings and nothing here pads the shorter one: this one has 16
// lines, the left one 15.
std::string TrelkDebugMenu_SystemInfo::GetRightDebugText() {
    std::string s;
    Line(s, "SupportsImageEffects: ", SystemInfo::supportsImageEffects());
    Line(s, "SupportsLocationService: ", SystemInfo::supportsLocationService());
    Line(s, "SupportsRenderTextures: ", SystemInfo::supportsRenderTextures());
    Line(s, "SupportsRenderToCubemap: ", SystemInfo::supportsRenderToCubemap());
    Line(s, "SupportsShadows: ", SystemInfo::supportsShadows());
    Line(s, "SupportsSparseTextures: ", SystemInfo::supportsSparseTextures());
    Line(s, "SupportsVibration: ", SystemInfo::supportsVibration());
    Line(s, "GraphicsDeviceID: ", SystemInfo::graphicsDeviceID());
    Line(s, "GraphicsDeviceName: ", SystemInfo::graphicsDeviceName());
    Line(s, "GraphicsDeviceType: ", engine::EnumToString(SystemInfo::graphicsDeviceType()));
    Line(s, "GraphicsDeviceVendor: ", SystemInfo::graphicsDeviceVendor());
    Line(s, "GraphicsDeviceVendorID: ", SystemInfo::graphicsDeviceVendorID());
    Line(s, "GraphicsDeviceVersion: ", SystemInfo::graphicsDeviceVersion());
    Line(s, "GraphicsMemorySize: ", SystemInfo::graphicsMemorySize());
    Line(s, "GraphicsMultiThreaded: ", SystemInfo::graphicsMultiThreaded());
    Line(s, "GraphicsShaderLevel: ", SystemInfo::graphicsShaderLevel());
    return s;
}

// Takes the slot by reference so that the first call can fill it for later ones. Whichever caller
// comes first, the subpage or GetDeviceAnalyserOutput, pays for the calculation.
std::string TrelkDebugMenu_SystemInfo::DeviceAnalyserOutput(std::unique_ptr<DeviceAnalyser>& analyser) {
    if (!analyser) {
        analyser = std::make_unique<DeviceAnalyser>();
        // Has to run before the getters below are read. Later calls skip this block and show the
        // same scores.
        analyser->CalculateScores();
    }
    std::string s = "OVERALL SCORE: " + engine::FloatToString(analyser->_pOverallScore());
    s += NEW_LINE;
    s += "Processor Score: " + engine::FloatToString(analyser->_pProcessorScore());
    s += NEW_LINE;
    s += "RAM Score: " + engine::FloatToString(analyser->_pRAMScore());
    s += NEW_LINE;
    s += "Graphics RAM Score: " + engine::FloatToString(analyser->_pGraphicsRAMScore());
    return s;
}

// Asks for the current name at each call, so a level set by one of the buttons shows the next time
// the text is read.
std::string TrelkDebugMenu_SystemInfo::GetQualityOutput() {
    return "Level:\t" + engine::QualitySettings::currentName();
}

}  // namespace TrelkEngine
