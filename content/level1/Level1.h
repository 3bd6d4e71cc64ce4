#pragma once
// "Level1": a corridor flown from left to right. A task-start volume at the
// start; a button on the floor opens the first door; a player volume opens the
// second; loose crates to grab and throw; walls to hold and slingshot from; a
// task-complete volume at the end. The HUD is shown by the level's start-up step.

#include "engine/scene/SceneManager.h"

namespace content {

inline constexpr const char* kLevel1SceneName = "Level1";
inline constexpr const char* kEmptySceneName = "Empty";

void BuildLevel1(engine::Scene scene);

}  // namespace content
