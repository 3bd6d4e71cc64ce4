// DebugDraw in a real window: the immediate shapes drawn in a camera's
// post-render, and a debug line drawn by the camera, read back as pixels
// (needs a display, which scripts/test provides with Xvfb; skipped without).
#include <gtest/gtest.h>

#include <cmath>

#include "core/debug/DebugDraw.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/transform/Transform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PixelWindow.h"

using TrelkEngine::DebugDraw;
using testing_support::ColorDistance;
using namespace engine;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr float kPi = 3.14159265358979f;
const Color kFace{1, 0, 0, 1}, kFill{0, 0, 1, 1}, kTri{0, 1, 0, 1}, kLine{1, 1, 1, 1};

class DebugDrawPixelTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (!testing_support::HaveDisplay()) GTEST_SKIP() << "no display";
        ASSERT_TRUE(window.Open(kWidth, kHeight, "Kelvo debug drawing test"));
        GameObject* go = GameObject::Create("Camera");
        go->transform()->position(Vector3{0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->orthographic(true);
        camera->orthographicSize(5.0f);
        camera->clearFlags(CameraClearFlags::SolidColor);
        camera->backgroundColor(Color::black());
    }
    void TearDown() override {
        window.Close();
        EngineFixture::TearDown();
    }
    void Frames(int n) { window.Frames(n); }
    Color At(const Texture2D& frame, const Vector3& world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return frame.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // Whether a pixel within `radius` of the point has colour c.
    bool Near(const Texture2D& frame, const Vector3& world, const Color& c, int radius) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (ColorDistance(frame.GetPixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy), c) < 0.05f)
                    return true;
        return false;
    }

    testing_support::PixelWindow window;
    Camera* camera = nullptr;
};

TEST_F(DebugDrawPixelTest, ImmediateShapesFillWhereTheySayAndLinesShowWhileVisible) {
    const auto handle = Camera::onPostRender().Add([](Camera*) {
        // A quad left of centre, a quarter ring on the right, a triangle below.
        DebugDraw::DrawQuadImmediate(Vector3{-4, -1, 0}, Vector3{-4, 1, 0}, Vector3{-2, 1, 0}, Vector3{-2, -1, 0},
                                     kFace, Color::clear());
        DebugDraw::DrawCircleSectorImmediate(Vector3{1, 0, 0}, Quaternion::identity(), 1.0f, 2.0f, 0.0f,
                                             0.5f * kPi, 0.1f, kFill, Color::clear());
        DebugDraw::DrawTriImmediate(Vector3{-1, -4, 0}, Vector3{0, -2, 0}, Vector3{1, -4, 0}, kTri, Color::clear());
    });
    DebugLines::visible(true);
    // A debug line lasts one frame: drawn every frame, as a developer overlay does.
    const auto lines = World::Get().AddHook(FramePhase::AsyncOperations, "test.lines", [](float) {
        DebugDraw::DrawLine(Vector3{-4, 3, 0}, Vector3{4, 3, 0}, kLine);
    });
    Frames(3);
    Texture2D frame(1, 1);
    ASSERT_TRUE(window.ReadFrame(frame));
    Camera::onPostRender().Remove(handle);

    EXPECT_LT(ColorDistance(At(frame, Vector3{-3, 0, 0}), kFace), 0.05f);
    // The ring at half its radii and half its sweep is filled; its hole and beyond its sweep are not.
    const float mid = 1.5f, angle = 0.25f * kPi;
    EXPECT_LT(ColorDistance(At(frame, Vector3{1 + mid * std::cos(angle), mid * std::sin(angle), 0}), kFill), 0.05f);
    EXPECT_LT(ColorDistance(At(frame, Vector3{1.3f, 0.3f, 0}), Color::black()), 0.05f);
    EXPECT_LT(ColorDistance(At(frame, Vector3{1 - mid, 0.2f, 0}), Color::black()), 0.05f);
    EXPECT_LT(ColorDistance(At(frame, Vector3{0, -3.5f, 0}), kTri), 0.05f);
    EXPECT_LT(ColorDistance(At(frame, Vector3{3.5f, -3.5f, 0}), Color::black()), 0.05f);
    EXPECT_TRUE(Near(frame, Vector3{0, 3, 0}, kLine, 2));

    // Hidden debug lines are not drawn.
    DebugLines::visible(false);
    Frames(2);
    ASSERT_TRUE(window.ReadFrame(frame));
    EXPECT_FALSE(Near(frame, Vector3{0, 3, 0}, kLine, 2));
    World::Get().RemoveHook(lines);
}

}  // namespace
