// "Level1" during play in a real window (run under Xvfb for the software
// renderer): frames per second at 1280x720, printed. Skips without a display.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/backend/SdlBackend.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/scene/SceneManager.h"
#include "shell/scenes/DefaultSceneLoader.h"

// Brings up the statics, the content, the SDL backend and the world in that order, then loads
// Level1 and times 300 frames of polling, stepping and presenting. The world takes its clock from
// the backend, so the backend is initialised before it and shut down after it. Warm-up and
// measurement share one frame lambda, so both do the same work.
int main() {
    if (!std::getenv("DISPLAY")) {
        engine::Log::Info("game_level1_window: no display, skipped (run under xvfb-run)");
        return 0;
    }
    engine::Statics::ResetAll();
    content::RegisterAll();
    engine::SdlBackend backend;
    engine::BackendConfig cfg;  // 1280x720
    // Exit code 1 marks a failed start, while a missing display returns 0 and counts as a skip.
    if (!backend.Init(cfg)) return 1;
    engine::World& world = engine::World::Get();
    world.Init(backend.MakeClock());
    auto frame = [&] {
        backend.PollEvents();
        world.Step();
        backend.Present();
    };
    engine::Log::SetConsoleEnabled(false);
    engine::SceneManager::LoadSceneNow(content::FirstSceneName());
    for (int i = 0; i < 30; ++i) frame();
    TrelkEngine::DefaultSceneLoader::LoadLevel("Level1");
    for (int i = 0; i < 30; ++i) frame();
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, engine::Vector2{640.0f, 360.0f});
    frame();
    // No Ended touch is queued after this, so the drag is still open during the timed frames.
    engine::Input::QueueTouch(0, engine::TouchPhase::Moved, engine::Vector2{700.0f, 365.0f});
    for (int i = 0; i < 30; ++i) frame();

    constexpr int kFrames = 300;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    engine::Log::SetConsoleEnabled(true);
    // For example, 300 frames in 5 seconds print 60 frames per second and 16.67 ms per frame.
    engine::Log::Info("Level1 in a 1280x720 window: " + std::to_string(kFrames / seconds) + " frames per second (" +
                      std::to_string(1000.0 * seconds / kFrames) + " ms per frame)");
    world.Shutdown();
    backend.Shutdown();
    return 0;
}
