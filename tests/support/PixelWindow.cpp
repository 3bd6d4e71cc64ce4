/*
 * Opens a window through the SDL backend, steps the world in it and reads the drawn pixels back,
 * with a check for a display that tests can make first.
 */
#include "tests/support/PixelWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/loop/World.h"
#include "engine/render/RenderSystem.h"

namespace testing_support {

bool HaveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

float ColorDistance(const engine::Color& a, const engine::Color& b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

bool PixelWindow::Open(int width, int height, const std::string& title) {
    engine::BackendConfig cfg;
    cfg.width = width;
    cfg.height = height;
    cfg.title = title;
    open_ = backend_.Init(cfg);
    return open_;
}

void PixelWindow::Close() {
    if (!open_) return;
    // Cleared first, so the destructor does nothing after an explicit Close.
    open_ = false;
    backend_.Shutdown();
}

void PixelWindow::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        backend_.PollEvents();
        engine::World::Get().Step();
        backend_.Present();
    }
}

bool PixelWindow::ReadFrame(engine::Texture2D& frame) const {
    engine::RenderDevice* device = engine::RenderSystem::device();
    // Without a render device the result is false and the texture is left alone.
    return device && device->ReadPixels(frame);
}

}  // namespace testing_support
