#pragma once
// Hooks that run once before the first scene loads, in a fixed order, making
// the objects every run needs (they mark them DontDestroyOnLoad themselves).
//
//   engine::StartupHooks::Register(engine::StartupHooks::kSaveData, "SaveDataFacade.InitOnLoad",
//                                  [] { TrelkEngine::SaveDataFacade::InitOnLoad(); });
//   ...
//   engine::StartupHooks::RunBeforeFirstScene();  // app/ after World::Init, before the first load
//
// Order: lower order first; equal orders in registration order. The orders in
// use are the constants below (docs/ARCHITECTURE.md lists them). Each hook runs
// once: a second RunBeforeFirstScene runs only hooks registered since. A hook
// that throws is logged and the others still run. The registry is a static
// reset between tests; the test fixture calls RunBeforeFirstScene after its
// world starts, so a test registers what it needs and calls it again.

#include <functional>
#include <string>
#include <vector>

namespace engine::StartupHooks {

// The orders in use, lowest first.
inline constexpr int kSaveData = 100;          // SaveDataFacade::InitOnLoad
inline constexpr int kTimers = 200;            // SafeTimer::StaticInit
inline constexpr int kDeveloperTools = 300;    // the persistent developer-tools object
inline constexpr int kFrameworkObjects = 400;  // persistent framework objects every scene relies on

void Register(int order, std::string name, std::function<void()> hook);
// Runs, in order, every registered hook that has not run yet.
void RunBeforeFirstScene();
// The names of the hooks run so far, in the order they ran.
const std::vector<std::string>& RunNames();

}  // namespace engine::StartupHooks
