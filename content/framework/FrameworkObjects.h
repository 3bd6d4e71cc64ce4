#pragma once
// The persistent framework objects every scene relies on: the screen facade
// and the UI's event system. content::RegisterAll registers their making as
// a before-first-scene hook (order kFrameworkObjects), so the front end and a
// scene started with --scene get the same ones, made once per run.

namespace TrelkEngine {
class InitialisationObject;
}

namespace content {

inline constexpr const char* kFrameworkObjectsHookName = "FrameworkObjects";
// The screen loader that loads every game screen, showing the loading screen first.
inline constexpr const char* kLoadingLoaderTemplate = "ScreenLoader_Loading";

// Makes the objects (each marked DontDestroyOnLoad).
void BuildFrameworkObjects();

// For a scene's step that shows a game screen: when the game screens are not
// loaded yet (the run started at this scene, not at the front end), brings up
// the loading screen loader and makes the step wait for it. Call it before
// the step's object is first active.
void LoadGameScreensBefore(TrelkEngine::InitialisationObject* step);

}  // namespace content
