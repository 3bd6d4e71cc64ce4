#pragma once
// Resource templates of the screen system: "ScreenFacade" (the facade with
// its main and secondary canvases and the UI camera) and the test set of
// screens (TestScreens.h).

namespace content {

inline constexpr const char* kScreenFacadeTemplate = "ScreenFacade";

void RegisterScreenTemplates();

}  // namespace content
