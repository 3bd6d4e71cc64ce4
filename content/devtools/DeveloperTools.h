#pragma once
// The persistent "DeveloperTools" object every run has, made before the first
// scene: it holds the log-file writer (KelvoLog.txt) and the developer menu
// with its authored layout and looks.

#include "engine/object/GameObject.h"

namespace content {

inline constexpr const char* kDeveloperToolsObjectName = "DeveloperTools";

// Registers the before-first-scene hook that makes the object.
void RegisterDeveloperTools();
// Makes the object (kept across scene loads) and returns it.
engine::GameObject* CreateDeveloperTools();
// Adds the frame-rate readout (top centre) to the developer-tools object (`kelvo --fps`).
void AddFpsDisplay();
// Registers the "DebugFloatingText" template: a label on its own overlay canvas.
void RegisterDebugFloatingTextTemplate();

}  // namespace content
