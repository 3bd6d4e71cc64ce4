// The showcase scene drawn by the OpenGL device in a real window, read back
// and checked at known places. Needs a display (scripts/test provides Xvfb);
// without one the tests are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <vector>

#include "content/showcase/Showcase.h"
#include "engine/backend/SdlBackend.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

bool HaveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

float Distance(const Color& a, const Color& b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

class ShowcasePixelTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (!HaveDisplay()) GTEST_SKIP() << "no display";
        BackendConfig cfg;
        cfg.width = content::kShowcaseWidth;
        cfg.height = content::kShowcaseHeight;
        cfg.title = "Kelvo showcase test";
        // With a display there must be a window and an OpenGL 3.3 context: failing here is a fault.
        ASSERT_TRUE(backend.Init(cfg));
        opened = true;
        content::RegisterShowcaseScene();
        ASSERT_TRUE(SceneManager::LoadSceneNow(content::kShowcaseSceneName));
    }
    void TearDown() override {
        if (opened) backend.Shutdown();
        EngineFixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            backend.PollEvents();
            World::Get().Step();
            backend.Present();
        }
    }
    SdlBackend backend;
    bool opened = false;
};

TEST_F(ShowcasePixelTest, PanelCubeAndTextAreWhereTheSceneSaysTheyAre) {
    Frames(3);
    ASSERT_EQ(Screen::width(), content::kShowcaseWidth);
    ASSERT_EQ(Screen::height(), content::kShowcaseHeight);
    Texture2D frame(1, 1);
    ASSERT_TRUE(RenderSystem::device()->ReadPixels(frame));
    ASSERT_EQ(frame.width(), content::kShowcaseWidth);

    // Background, away from everything.
    EXPECT_LT(Distance(frame.GetPixel(1200, 40 + 300), content::kShowcaseBackground), 0.02f);
    // The UI panel (GetPixel counts from the bottom, as the panel rect does).
    const Rect& panel = content::kShowcasePanelRect;
    const Color p = frame.GetPixel(static_cast<int>(panel.center().x), static_cast<int>(panel.y + 30.0f));
    EXPECT_LT(Distance(p, content::kShowcasePanelColor), 0.02f) << p.ToString();
    // The lit cube in the middle: its colour's hue, brighter than ambient light alone gives it.
    const Color c = frame.GetPixel(content::kShowcaseWidth / 2, content::kShowcaseHeight / 2);
    EXPECT_GT(c.r, c.g + 0.1f) << c.ToString();
    EXPECT_GT(c.g, c.b) << c.ToString();
    EXPECT_GT(c.r, content::kShowcaseCubeColor.r * 0.3f) << c.ToString();
    EXPECT_GT(Distance(c, content::kShowcaseBackground), 0.2f);
    // The caption: many near-white glyph pixels inside its rect (GUI rects count from the top).
    const Rect& t = content::kShowcaseTextRect;
    int bright = 0, total = 0;
    for (int y = static_cast<int>(t.y); y < static_cast<int>(t.yMax()); y += 2)
        for (int x = static_cast<int>(t.x); x < static_cast<int>(t.xMax()); x += 2) {
            const Color px = frame.GetPixel(x, content::kShowcaseHeight - 1 - y);
            bright += px.r > 0.8f && px.g > 0.8f && px.b > 0.8f;
            ++total;
        }
    EXPECT_GT(bright, total / 50) << bright << " of " << total;
    EXPECT_LT(bright, total / 2) << "the caption rect is not text on a background";
}

TEST_F(ShowcasePixelTest, ScreenshotFileHoldsTheLastFrame) {
    Frames(2);
    const std::string path = ::testing::TempDir() + "/kelvo_showcase_test.png";
    ASSERT_TRUE(RenderSystem::WriteLastFrame(path));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    std::vector<std::uint8_t> bytes;
    std::uint8_t buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    std::remove(path.c_str());
    Texture2D shot(1, 1);
    ASSERT_TRUE(shot.LoadImage(bytes));
    EXPECT_EQ(shot.width(), content::kShowcaseWidth);
    EXPECT_EQ(shot.height(), content::kShowcaseHeight);
    const Rect& panel = content::kShowcasePanelRect;
    EXPECT_LT(Distance(shot.GetPixel(static_cast<int>(panel.center().x), static_cast<int>(panel.y + 30.0f)),
                       content::kShowcasePanelColor),
              0.02f);
    EXPECT_EQ(shot.GetPixel32(0, 0).a, 255);
}

TEST_F(ShowcasePixelTest, DeviceReportsOpenGlCore) {
    EXPECT_EQ(RenderSystem::device()->info().graphicsDeviceType, GraphicsDeviceType::OpenGLCore);
    EXPECT_EQ(SystemInfo::graphicsDeviceType(), GraphicsDeviceType::OpenGLCore);
    EXPECT_FALSE(SystemInfo::graphicsDeviceName().empty());
    EXPECT_TRUE(RenderSystem::device()->drawsPixels());
    EXPECT_GE(RenderSystem::device()->info().maxTextureSize, 1024);
}

}  // namespace
