// The showcase scene: what it draws, in a real window read back and checked
// at known places (needs a display, which scripts/test provides with Xvfb;
// without one those tests are skipped), and what its controls do, on the null
// device, driven through the mouse and touches as a player would.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/showcase/Showcase.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/RectTransform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PixelWindow.h"

using namespace engine;
using testing_support::ColorDistance;

namespace {

template <typename T>
T* Find(const char* path) {
    GameObject* go = GameObject::Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

// The scene loaded in a world stepped with a fixed frame time; subclasses say
// what a frame is (the null device, or a real window).
class ShowcaseFixture : public testing_support::EngineFixture {
protected:
    void LoadShowcase() {
        content::RegisterShowcaseScene();
        ASSERT_TRUE(SceneManager::LoadSceneNow(content::kShowcaseSceneName));
    }
    virtual void Frames(int n) { Step(n); }

    // A left-button click through the device's mouse; sameFrame puts the press
    // and the release into one frame.
    void MouseClick(Vector2 at, bool sameFrame = false) {
        Input::QueueMouseMove(at);
        Input::QueueMouseButton(0, true);
        if (!sameFrame) {
            Frames(1);
            Input::QueueMouseMove(at);
        }
        Input::QueueMouseButton(0, false);
        Frames(2);
    }
    void Tap(Vector2 at) {
        Input::QueueTouch(0, TouchPhase::Began, at);
        Frames(1);
        Input::QueueTouch(0, TouchPhase::Ended, at);
        Frames(2);
    }
    static Vector2 ButtonCentre() { return content::kShowcaseButtonRect.center(); }
    // The centre of the label's link on screen (the label's pivot is its lower left corner).
    static Vector2 LinkCentre() {
        Text* label = Find<Text>(content::kShowcaseLabelPath);
        if (!label || label->linkInfo().empty() || label->linkInfo()[0].boxes.empty()) return {-1.0f, -1.0f};
        const Rect box = label->linkInfo()[0].boxes[0];
        const Rect local = label->rectTransform()->rect();
        return Vector2{content::kShowcaseLabelRect.x, content::kShowcaseLabelRect.y} + box.center() -
               Vector2{local.x, local.y};
    }
    static Transform* Sphere() {
        GameObject* go = GameObject::Find(content::kShowcaseSpherePath);
        return go ? go->transform() : nullptr;
    }
};

// =============================================================================
// The controls, on the null device
// =============================================================================

class ShowcaseSceneTest : public ShowcaseFixture {
protected:
    void SetUp() override {
        ShowcaseFixture::SetUp();
        Screen::SetSize(content::kShowcaseWidth, content::kShowcaseHeight);
        Screen::SetDpi(96.0f);
        RenderSystem::Install(std::make_unique<NullRenderDevice>());
        GuiSystem::Install();
        LoadShowcase();
        Frames(2);
    }
};

TEST_F(ShowcaseSceneTest, TheButtonCountsLightsTheLampAndMakesTheSphereHop) {
    Text* caption = Find<Text>(content::kShowcaseButtonCaptionPath);
    Image* lamp = Find<Image>(content::kShowcaseLampPath);
    ASSERT_TRUE(caption && lamp && Sphere());
    EXPECT_EQ(caption->text(), "Press me");
    EXPECT_EQ(lamp->color(), content::kShowcaseLampOff);
    const float restY = Sphere()->position().y;

    MouseClick(ButtonCentre());
    EXPECT_TRUE(HasLog(LogType::Log, "Showcase: button pressed (1)"));
    EXPECT_EQ(caption->text(), "Pressed: 1");
    EXPECT_EQ(lamp->color(), content::kShowcaseLampOn);

    // Up in the middle of the hop, down again at its end.
    StepSeconds(content::kShowcaseHopSeconds * 0.5 - 2 * kFrame);
    EXPECT_GT(Sphere()->position().y, restY + content::kShowcaseHopHeight * 0.6f);
    EXPECT_FALSE(HasLog(LogType::Log, "Showcase: the sphere landed"));
    StepSeconds(content::kShowcaseHopSeconds * 0.5 + 0.1);
    EXPECT_TRUE(HasLog(LogType::Log, "Showcase: the sphere landed"));
    EXPECT_NEAR(Sphere()->position().y, restY, 1e-3f);

    // Pressed and released inside one frame: still one click.
    MouseClick(ButtonCentre(), true);
    EXPECT_TRUE(HasLog(LogType::Log, "Showcase: button pressed (2)"));
    EXPECT_EQ(caption->text(), "Pressed: 2");
    EXPECT_EQ(lamp->color(), content::kShowcaseLampOff);

    // Beside the button: nothing.
    MouseClick({content::kShowcaseButtonRect.x - 8.0f, ButtonCentre().y});
    EXPECT_FALSE(HasLogContaining(LogType::Log, "button pressed (3)"));
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Warning), 0);
}

TEST_F(ShowcaseSceneTest, DeviceTouchesStillReachTheUIBesideTheMouse) {
    Tap(ButtonCentre());
    EXPECT_TRUE(HasLog(LogType::Log, "Showcase: button pressed (1)"));
}

TEST_F(ShowcaseSceneTest, AReleaseTheUIMissedIsNoClickWhenItComesBack) {
    GameObject* events = GameObject::Find("EventSystem");
    ASSERT_TRUE(events);
    // Pressed and released in one frame: the press is seen, then the UI is switched off.
    Input::QueueMouseMove(ButtonCentre());
    Input::QueueMouseButton(0, true);
    Input::QueueMouseButton(0, false);
    Frames(1);
    events->SetActive(false);
    Frames(2);
    events->SetActive(true);
    Frames(2);
    EXPECT_FALSE(HasLogContaining(LogType::Log, "button pressed"));
    MouseClick(ButtonCentre());
    EXPECT_TRUE(HasLog(LogType::Log, "Showcase: button pressed (1)"));
}

TEST_F(ShowcaseSceneTest, TheSpherePulsesUntilTheLinkPausesIt) {
    Transform* sphere = Sphere();
    ASSERT_TRUE(sphere);
    // Out to the pulse scale and back, each way in the pulse time.
    SetFrameTime(0.05);
    StepSeconds(content::kShowcasePulseSeconds - 0.1);
    EXPECT_NEAR(sphere->localScale().x, content::kShowcasePulseScale, 0.02f);
    StepSeconds(content::kShowcasePulseSeconds);
    EXPECT_NEAR(sphere->localScale().x, 1.0f, 0.02f);
    SetFrameTime(kFrame);

    const Vector2 link = LinkCentre();
    ASSERT_GT(link.x, content::kShowcaseLabelRect.x);
    // On the label but not on its link: nothing.
    MouseClick({content::kShowcaseLabelRect.x + 4.0f, link.y});
    EXPECT_FALSE(HasLogContaining(LogType::Log, "Showcase: the sphere"));

    MouseClick(link);
    EXPECT_TRUE(HasLog(LogType::Log, "Showcase: the sphere rests"));
    Text* label = Find<Text>(content::kShowcaseLabelPath);
    EXPECT_NE(label->parsedText().find("wake the sphere"), std::string::npos) << label->parsedText();
    const float held = sphere->localScale().x;
    Frames(20);
    EXPECT_EQ(sphere->localScale().x, held);

    MouseClick(LinkCentre());
    EXPECT_TRUE(HasLog(LogType::Log, "Showcase: the sphere pulses again"));
    EXPECT_NE(label->parsedText().find("pause the sphere"), std::string::npos) << label->parsedText();
    Frames(5);
    EXPECT_NE(sphere->localScale().x, held);
}

TEST_F(ShowcaseSceneTest, ReloadingTheSceneLeavesNoTweensBehind) {
    const int pulses = TweenManager::ActiveCount();
    EXPECT_EQ(pulses, 2);  // the sphere's scale and the hint's alpha
    MouseClick(ButtonCentre());  // and a punch of the button, maybe still running
    LoadShowcase();
    Frames(3);
    EXPECT_EQ(TweenManager::ActiveCount(), pulses);
    MouseClick(ButtonCentre());
    EXPECT_TRUE(HasLog(LogType::Log, "Showcase: button pressed (1)"));  // the new scene counts from 1
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception), 0);
}

// =============================================================================
// Pixels, in a real window
// =============================================================================

class ShowcasePixelTest : public ShowcaseFixture {
protected:
    void SetUp() override {
        ShowcaseFixture::SetUp();
        if (!testing_support::HaveDisplay()) GTEST_SKIP() << "no display";
        // With a display there must be a window and an OpenGL 3.3 context: failing here is a fault.
        ASSERT_TRUE(window.Open(content::kShowcaseWidth, content::kShowcaseHeight, "Kelvo showcase test"));
        LoadShowcase();
    }
    void TearDown() override {
        window.Close();
        ShowcaseFixture::TearDown();
    }
    void Frames(int n) override { window.Frames(n); }
    static Color At(const Texture2D& frame, Vector2 p) {
        return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    testing_support::PixelWindow window;
};

TEST_F(ShowcasePixelTest, PanelCubeAndTextAreWhereTheSceneSaysTheyAreAtAnyFrameTime) {
    // A windowed run follows the real clock; a frame lasts at most a third of a second.
    for (const double dt : {1.0 / 60.0, 0.1, 1.0 / 3.0}) {
        SCOPED_TRACE("frame time " + std::to_string(dt));
        LoadShowcase();
        SetFrameTime(dt);
        Frames(10);
        ASSERT_EQ(Screen::width(), content::kShowcaseWidth);
        ASSERT_EQ(Screen::height(), content::kShowcaseHeight);
        Texture2D frame(1, 1);
        ASSERT_TRUE(window.ReadFrame(frame));
        ASSERT_EQ(frame.width(), content::kShowcaseWidth);

        // Background, away from everything (GetPixel counts from the bottom, as the UI rects do).
        EXPECT_LT(ColorDistance(frame.GetPixel(1200, 340), content::kShowcaseBackground), 0.02f);
        // The UI: the panel, the button beside its caption, the lamp.
        const Color p = At(frame, content::kShowcasePanelSample);
        EXPECT_LT(ColorDistance(p, content::kShowcasePanelColor), 0.02f) << p.ToString();
        const Rect& button = content::kShowcaseButtonRect;
        const Color b = At(frame, {button.x + 6.0f, button.center().y});
        EXPECT_LT(ColorDistance(b, content::kShowcaseButtonColor), 0.02f) << b.ToString();
        const Color l = At(frame, content::kShowcaseLampRect.center());
        EXPECT_LT(ColorDistance(l, content::kShowcaseLampOff), 0.02f) << l.ToString();
        // The rich label: glyphs on the panel, some in the yellow of its colour tag.
        const Rect& lr = content::kShowcaseLabelRect;
        int ink = 0, yellow = 0, cells = 0;
        for (int y = static_cast<int>(lr.y); y < static_cast<int>(lr.yMax()); ++y)
            for (int x = static_cast<int>(lr.x); x < static_cast<int>(lr.xMax()); ++x) {
                const Color px = frame.GetPixel(x, y);
                ink += ColorDistance(px, content::kShowcasePanelColor) > 0.3f;
                yellow += px.r > 0.85f && px.g > 0.7f && px.b < 0.45f;
                ++cells;
            }
        EXPECT_GT(ink, cells / 50) << ink << " of " << cells;
        EXPECT_LT(ink, cells / 2) << "the label rect is not text on the panel";
        EXPECT_GT(yellow, 20);
        // The lit cube in the middle: its colour's hue, brighter than ambient light alone gives it.
        const Color c = frame.GetPixel(content::kShowcaseWidth / 2, content::kShowcaseHeight / 2);
        EXPECT_GT(c.r, c.g + 0.1f) << c.ToString();
        EXPECT_GT(c.g, c.b) << c.ToString();
        EXPECT_GT(c.r, content::kShowcaseCubeColor.r * 0.3f) << c.ToString();
        EXPECT_GT(ColorDistance(c, content::kShowcaseBackground), 0.2f);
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
}

TEST_F(ShowcasePixelTest, AClickInTheWindowLightsTheLamp) {
    Frames(2);
    MouseClick(ButtonCentre());
    EXPECT_TRUE(HasLog(LogType::Log, "Showcase: button pressed (1)"));
    Texture2D frame(1, 1);
    ASSERT_TRUE(window.ReadFrame(frame));
    const Color l = At(frame, content::kShowcaseLampRect.center());
    EXPECT_LT(ColorDistance(l, content::kShowcaseLampOn), 0.02f) << l.ToString();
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
    EXPECT_LT(ColorDistance(At(shot, content::kShowcasePanelSample), content::kShowcasePanelColor), 0.02f);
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
