#pragma once
// The first scene: the persistent start-up facade with its steps, the screen
// facade and the event system, and the slowly turning front-end rig behind
// the front-end screen, whose Play button loads "Level1".

#include "engine/scene/SceneManager.h"

namespace content {

inline constexpr const char* kFrontEndSceneName = "FrontEnd";
inline constexpr const char* kStartupFinishedText = "Start-up finished";

void BuildFrontEndScene(engine::Scene scene);

}  // namespace content
