#pragma once
// The showcase scene: a living sample of the engine's drawing — a lit cube
// and sphere, a line strip, a coloured UI panel and immediate-mode GUI text —
// used by the window tests and the render benchmark, and a quick look at what
// the renderer can do (kelvo --scene Showcase).
//
// The values below are where things are, so tests can look for them.

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace content {

inline constexpr const char* kShowcaseSceneName = "Showcase";

// The screen the positions below are laid out for.
inline constexpr int kShowcaseWidth = 1280;
inline constexpr int kShowcaseHeight = 720;
// Camera clear colour: a dark blue-grey behind everything.
inline constexpr engine::Color kShowcaseBackground = {0.10f, 0.12f, 0.18f, 1.0f};
// The cube's base colour (lit by one white directional light); it sits in the middle of the screen.
inline constexpr engine::Color kShowcaseCubeColor = {0.90f, 0.35f, 0.20f, 1.0f};
// The UI panel: screen pixels, origin bottom-left (upper left part of the screen).
inline constexpr engine::Rect kShowcasePanelRect = {40.0f, 500.0f, 360.0f, 180.0f};
inline constexpr engine::Color kShowcasePanelColor = {0.15f, 0.65f, 0.35f, 1.0f};
// The GUI caption: GUI pixels, origin top-left (lower right part of the screen).
inline constexpr engine::Rect kShowcaseTextRect = {820.0f, 560.0f, 440.0f, 120.0f};
inline constexpr int kShowcaseTextSize = 56;

// Adds "Showcase" to the build list.
void RegisterShowcaseScene();

}  // namespace content
