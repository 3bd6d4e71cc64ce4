#include <gtest/gtest.h>

#include <functional>

#include "core/extensions/ExtensionsCamera.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/transform/RectTransform.h"
#include "engine/transform/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "tests/support/EngineFixture.h"

namespace Ext = TrelkEngine::Extensions;
using engine::Bounds;
using engine::CameraView;
using engine::Vector3;

namespace {
// Looks along +z from z = -10 with a 90 degree view on a 100 x 100 screen:
// at z = 0 the view spans -10..10 in x and y.
CameraView Camera() {
    CameraView c;
    c.position = {0, 0, -10};
    c.fieldOfView = 90.0f;
    c.pixelRect = {0, 0, 100, 100};
    c.nearClipPlane = 1.0f;
    c.farClipPlane = 100.0f;
    return c;
}
}  // namespace

TEST(ExtensionsCamera, ViewTestsWithPaddingAndBorder) {
    const CameraView cam = Camera();
    struct Case { Vector3 p; float pad; bool inView; bool inFrustum; };  // pad doubles as the border
    const Case cases[] = {
        {{0, 0, 0}, 0.0f, true, true},
        {{-11, 0, 0}, 0.1f, true, false},   // viewport x = -0.05
        {{12, 0, 0}, 0.1f, false, false},   // viewport x = 1.1
        {{0, 0, -20}, 0.1f, false, false},  // behind
        {{7, 0, 0}, 0.2f, true, false},     // viewport x = 0.85: outside a 0.2 border
        {{0, 9, 0}, 0.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p.ToString());
        EXPECT_EQ(Ext::IsInView(cam, c.p, c.pad), c.inView);
        EXPECT_EQ(Ext::IsInView(&cam, c.p, c.pad), c.inView);  // pointers work too
        EXPECT_EQ(Ext::IsPointInFrustrum(cam, c.p, c.pad), c.inFrustum);
    }
    EXPECT_TRUE(Ext::IsPointInFrustrum(cam, {0, 0, 0}, 0.4f));
    EXPECT_TRUE(Ext::IsPointInFrustrum(cam, {5, 0, 0}, 0.2f));
    EXPECT_FALSE(Ext::IsPointInFrustrum(cam, {-11, 0, 0}));
}

TEST(ExtensionsCamera, BoundsInViewAndOnScreen) {
    const CameraView cam = Camera();
    EXPECT_TRUE(Ext::AreBoundsInView(cam, Bounds({0, 0, 0}, {1, 1, 1})));
    EXPECT_TRUE(Ext::AreBoundsInView(cam, Bounds({11, 0, 0}, {4, 4, 4})));  // straddles the right edge
    EXPECT_FALSE(Ext::AreBoundsInView(cam, Bounds({15, 0, 0}, {4, 4, 4})));
    EXPECT_FALSE(Ext::AreBoundsInView(&cam, Bounds({0, 0, -30}, {4, 4, 4})));

    Bounds screen = Ext::WorldToScreenBounds(cam, Bounds({0, 0, 0}, {4, 4, 0}));
    EXPECT_TRUE(screen.min() == Vector3(40, 40, 10));
    EXPECT_TRUE(screen.max() == Vector3(60, 60, 10));
}

// On screen means inside the screen's pixels, not the camera's view: the
// camera below covers the left half of a 200 x 100 screen.
class ExtensionsCameraOnScreen : public testing_support::EngineFixture {};

TEST_F(ExtensionsCameraOnScreen, ScreenPixelsDecideAndDepthIsNotTested) {
    engine::Screen::SetSize(200, 100);
    const CameraView view = Camera();  // at z = 0, screen x = 50 + 5 x
    engine::GameObject* go = engine::GameObject::Create("Camera");
    go->transform()->position({0, 0, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->fieldOfView(90.0f);
    cam->rect({0, 0, 0.5f, 1});
    struct Case { Vector3 p; bool onScreen; };
    const Case cases[] = {
        {{0, 0, 0}, true},
        {{9, 9, 0}, true},
        {{25, 0, 0}, true},     // screen x 175: outside the camera's view, on the screen
        {{31, 0, 0}, false},    // 205
        {{-11, 0, 0}, false},   // -5
        {{0, 11, 0}, false},    // 105
        {{0, -11, 0}, false},
        {{0, 0, -20}, true},    // behind the camera, projected to the centre
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p.ToString());
        EXPECT_EQ(Ext::IsOnScreen(c.p, &view), c.onScreen);
        EXPECT_EQ(Ext::IsOnScreen(c.p, cam), c.onScreen);
    }
    const engine::Camera* none = nullptr;
    EXPECT_FALSE(Ext::IsOnScreen(Vector3(0, 0, 0), none));
    EXPECT_FALSE(Ext::IsOnScreen(Vector3(0, 0, 0), nullptr));
}

// ---- screen rectangles of UI rectangles ----

namespace {
// A 100 x 50 rectangle in the canvas's lower-right corner: pixels (700, 0) to (800, 50) on an
// 800 x 600 screen, however the canvas is drawn.
engine::RectTransform* CornerRect(engine::Transform* parent) {
    engine::RectTransform* rt = engine::UI::CreateRect("Corner", parent);
    rt->SetAnchors({1, 0}, {1, 0});
    rt->pivot({1, 0});
    rt->anchoredPosition({0, 0});
    rt->sizeDelta({100, 50});
    return rt;
}
}  // namespace

class ExtensionsCameraScreenRect : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(800, 600);
    }
    engine::Canvas* MakeCanvas(const char* name, engine::Transform* parent = nullptr) {
        return engine::UI::CreateObject(name, parent)->AddComponent<engine::Canvas>();
    }
    // A camera canvas in front of a camera that is moved and turned, so world
    // axes are not screen axes.
    engine::Canvas* CameraCanvas() {
        engine::GameObject* camGo = engine::GameObject::Create("UI Camera");
        camGo->transform()->position({3, 1, -10});
        camGo->transform()->rotation(engine::Quaternion::Euler(0, 20, 10));
        engine::Canvas* canvas = MakeCanvas("CameraCanvas");
        canvas->renderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->worldCamera(camGo->AddComponent<engine::Camera>());
        canvas->planeDistance(50.0f);
        return canvas;
    }
};

TEST_F(ExtensionsCameraScreenRect, CoversTheRectanglesPixelsOnEveryKindOfCanvas) {
    struct Case {
        const char* what;
        std::function<engine::RectTransform*()> build;
        engine::Rect expected;
    };
    const Case cases[] = {
        {"overlay", [&] { return CornerRect(MakeCanvas("Overlay")->transform()); }, {700, 0, 100, 50}},
        {"scaled overlay",
         [&] {
             engine::Canvas* c = MakeCanvas("Scaled");
             c->scaleFactor(2.0f);  // 100 x 50 canvas units are 200 x 100 pixels
             return CornerRect(c->transform());
         },
         {600, 0, 200, 100}},
        {"turned rectangle",  // a quarter turn stands it on its end about its centre (750, 25)
         [&] {
             engine::RectTransform* rt = CornerRect(MakeCanvas("Turned")->transform());
             rt->pivot({0.5f, 0.5f});
             rt->anchoredPosition({-50, 25});
             rt->localRotation(engine::Quaternion::Euler(0, 0, 90));
             return rt;
         },
         {725, -25, 50, 100}},
        {"camera canvas", [&] { return CornerRect(CameraCanvas()->transform()); }, {700, 0, 100, 50}},
        {"nested in a camera canvas",
         [&] {
             engine::Canvas* nested = MakeCanvas("Nested", CameraCanvas()->transform());
             nested->rectTransform()->SetAnchors({0, 0}, {1, 1});
             nested->rectTransform()->sizeDelta({0, 0});
             return CornerRect(nested->transform());
         },
         {700, 0, 100, 50}},
        {"camera canvas without its camera",  // drawn as an overlay
         [&] {
             engine::Canvas* c = CameraCanvas();
             engine::Object::DestroyImmediate(c->worldCamera()->gameObject());
             return CornerRect(c->transform());
         },
         {700, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RectTransform* rt = c.build();
        engine::UI::Layout();
        for (bool zeroBottom : {false, true}) {
            const engine::Rect r = Ext::GetScreenSpaceRect(rt, zeroBottom);
            EXPECT_NEAR(r.x, c.expected.x, 0.05f);
            EXPECT_NEAR(r.y, c.expected.y, 0.05f);
            EXPECT_NEAR(r.width, c.expected.width, 0.05f);
            EXPECT_NEAR(r.height, c.expected.height, 0.05f);
        }
        engine::Object::DestroyImmediate(rt->GetComponentInParent<engine::Canvas>()->rootCanvas()->gameObject());
    }
    const engine::Rect none = Ext::GetScreenSpaceRect(nullptr);
    EXPECT_EQ(none.width, 0.0f);
    EXPECT_EQ(CountLogs(engine::LogType::Error), 1);
}
