#pragma once
// A real window for pixel tests: an SDL window with the GL device, stepped in
// whole frames and read back as a texture. Tests skip without a display
// (scripts/test provides one with Xvfb); with one, failing to open is a fault.
//
//   if (!testing_support::HaveDisplay()) GTEST_SKIP() << "no display";
//   ASSERT_TRUE(window.Open(640, 480, "Kelvo my test"));
//   window.Frames(3);
//   engine::Texture2D frame(1, 1);
//   ASSERT_TRUE(window.ReadFrame(frame));   // GetPixel counts from the bottom left
//
// Close it in TearDown before the engine fixture's, while the world still exists.

#include <string>

#include "engine/backend/SdlBackend.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace testing_support {

bool HaveDisplay();

// The largest difference over red, green and blue (alpha ignored).
float ColorDistance(const engine::Color& a, const engine::Color& b);

class PixelWindow {
public:
    PixelWindow() = default;
    PixelWindow(const PixelWindow&) = delete;
    PixelWindow& operator=(const PixelWindow&) = delete;
    ~PixelWindow() { Close(); }

    bool Open(int width, int height, const std::string& title);
    void Close();
    bool isOpen() const { return open_; }
    // Runs n frames as the program does: events, one world step, present.
    void Frames(int n);
    // The last frame drawn.
    bool ReadFrame(engine::Texture2D& frame) const;

private:
    engine::SdlBackend backend_;
    bool open_ = false;
};

}  // namespace testing_support
