#pragma once
// What an editor would author: scenes, templates and tuning values.
// RegisterAll fills the build list and the resources; the program and the
// test fixture call it once before the first scene loads.

namespace content {

void RegisterAll();

// The first scene of the build list.
const char* FirstSceneName();

}  // namespace content
