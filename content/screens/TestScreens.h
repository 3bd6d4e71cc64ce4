#pragma once
// A small set of screens that exercises the screen system: two full screens,
// a layer, and a popup layer that fades in and out. Tests and benchmarks load
// them through the screen facade from the templates below.

#include "shell/screens/ScreenBaseProjectT.h"

namespace content {

class MainScreen : public TrelkEngine::ScreenBaseProjectT<MainScreen> {};
class SecondScreen : public TrelkEngine::ScreenBaseProjectT<SecondScreen> {};
class LayerScreen : public TrelkEngine::ScreenBaseProjectT<LayerScreen> {};
class PopupScreen : public TrelkEngine::ScreenBaseProjectT<PopupScreen> {};

// Template names (the instances are named the same).
inline constexpr const char* kMainScreenTemplate = "MainScreen";
inline constexpr const char* kSecondScreenTemplate = "SecondScreen";
inline constexpr const char* kLayerScreenTemplate = "LayerScreen";
inline constexpr const char* kPopupScreenTemplate = "PopupScreen";

// Tuning: the draw order of the test set; the popup draws over everything.
inline constexpr int kFullScreenDepth = 0;
inline constexpr int kLayerDepth = 10;
inline constexpr int kPopupDepth = 100;
// Tuning: the popup's fade in and fade out, in seconds.
inline constexpr float kPopupFadeSeconds = 0.25f;

}  // namespace content
