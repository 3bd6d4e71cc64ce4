#pragma once
// The window backend: an SDL2 window with an OpenGL 3.3 core context, the GL
// render device and the immediate-mode GUI installed on it, and the real clock.
//
// Events, each frame before World::Step:
//   mouse          the left button as finger 0 (began, moved, ended); all
//                  buttons, movement and the wheel as the mouse
//   touch screens  fingers get the lowest free ids (the mouse holds 0 while its
//                  button is down)
//   keys, text     key changes; typed text goes to GUI text fields
//   window         minimised -> pause, restored -> resume; focus lost/gained;
//                  close -> quit; size changes -> the screen size
// Positions become pixels of the drawable (high-dpi aware), origin bottom-left.

#include <memory>

#include "engine/backend/Backend.h"

namespace engine {

class SdlBackend final : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    // False (logged) when there is no display or no OpenGL 3.3 core context.
    bool Init(const BackendConfig& config) override;
    std::unique_ptr<FrameClock> MakeClock() override;
    void PollEvents() override;
    void Present() override;
    // Writes the configured screenshot from the last frame, then closes the window.
    void Shutdown() override;
    bool headless() const override { return false; }

    // Drawable size in pixels.
    int width() const;
    int height() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
