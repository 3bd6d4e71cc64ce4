#pragma once
// "Level1": a corridor flown from left to right. A task-start volume where the
// body starts; a button on a wall opens the first door; a player volume opens
// the second; loose crates to grab and throw; walls to hold and slingshot
// from; a task-complete volume in the third room. Past it a lever opens a
// third door, and a power-core ball carried to its receiver opens the last.
// The HUD is shown by the level's start-up step.

#include "engine/scene/SceneManager.h"

namespace content {

inline constexpr const char* kLevel1SceneName = "Level1";
inline constexpr const char* kEmptySceneName = "Empty";

void BuildLevel1(engine::Scene scene);

}  // namespace content
