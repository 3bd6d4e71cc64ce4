#pragma once
// What an editor would author: scenes, templates and tuning values.
// RegisterAll fills the build list and the resources; the program and the
// test fixture call it once before the first scene loads.

namespace content {

void RegisterAll();

// The before-first-scene hooks (save data, then timers); RegisterAll calls it.
// A test that wants them calls it, then engine::StartupHooks::RunBeforeFirstScene.
void RegisterStartupHooks();

// The first scene of the build list.
const char* FirstSceneName();

}  // namespace content
