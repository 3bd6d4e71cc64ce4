#pragma once
// The platform backend: where frames, input and window events come from.
// Two exist: headless (no window, null renderer, scripted input, fixed frame
// time) and the SDL2 window backend (engine/backend/SdlBackend.h).
//
// The program's loop, per frame:
//   backend.PollEvents();   // feeds engine::Input and World::QueueAppEvent
//   World::Get().Step();    // renders through the renderer the backend installed
//   backend.Present();
//   if (World::Get().quitRequested()) break;

#include <memory>
#include <string>

#include "engine/loop/World.h"

namespace engine {

struct BackendConfig {
    int width = 1280;
    int height = 720;
    double fixedFrameTime = 1.0 / 60.0;  // headless frame delta; in a window too when fixedFrameTimeInWindow
    bool fixedFrameTimeInWindow = false; // a window's frames take fixedFrameTime of game time, whatever the real rate
    std::string title = "Kelvo";
    std::string inputScriptPath;         // scripted input ("" for none)
    std::string screenshotPath;          // written from the last frame at shutdown ("" for none)
    bool hasSafeArea = false;
    float safeArea[4] = {0, 0, 0, 0};    // insets: left, bottom, right, top (pixels)
};

class Backend {
public:
    virtual ~Backend() = default;
    // Opens the window (if any), loads the input script and installs the
    // renderer. False on failure, with the one real reason logged.
    virtual bool Init(const BackendConfig& config) = 0;
    // The clock that decides each frame's delta.
    virtual std::unique_ptr<FrameClock> MakeClock() = 0;
    // Applies this frame's input and window events (before World::Step).
    virtual void PollEvents() = 0;
    // Shows the rendered frame (after World::Step).
    virtual void Present() {}
    virtual void Shutdown() {}
    virtual bool headless() const = 0;
};

}  // namespace engine
