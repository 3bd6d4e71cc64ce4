#pragma once
// The persistent framework objects every scene relies on: the screen facade
// and the UI's event system. content::RegisterAll registers their making as
// a before-first-scene hook (order kFrameworkObjects), so the front end and a
// scene started with --scene get the same ones, made once per run.

namespace content {

inline constexpr const char* kFrameworkObjectsHookName = "FrameworkObjects";

// Makes the objects (each marked DontDestroyOnLoad).
void BuildFrameworkObjects();

}  // namespace content
