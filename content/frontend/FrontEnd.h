#pragma once
// The first scene: the persistent start-up facade with its steps, and the
// slowly turning front-end rig behind the front-end screen, whose Play button
// loads "Level1". The screen facade and the event system are framework
// objects (content/framework), made before the first scene.

#include "engine/scene/SceneManager.h"

namespace content {

inline constexpr const char* kFrontEndSceneName = "FrontEnd";
inline constexpr const char* kStartupFinishedText = "Start-up finished";

void BuildFrontEndScene(engine::Scene scene);

}  // namespace content
