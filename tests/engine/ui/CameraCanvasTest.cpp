// Camera canvases: the placement in front of a camera fills its view exactly,
// so a canvas point maps to the same screen pixel as on an overlay canvas.
#include <gtest/gtest.h>

#include <array>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/detail/Bridges.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;
using ui_test::TouchPhase;
using ui_test::UIFixture;

namespace {

// Checks the placement maths alone first, by handing a hand-built view to CanvasPlacement and
// projecting canvas points back to the screen. The fixture tests then run the same path in a
// scene: a moved and turned camera, a canvas 50 units in front of it, UI::Layout to put the canvas
// in place, then corners, hit tests and dragging, all given in screen pixels. The last test
// destroys the camera and follows the canvas into its overlay fallback. The expected numbers rest
// on an 800 x 600 screen.
TEST(CameraCanvasPlacement, CornersOfTheCanvasLandOnTheCornersOfTheView) {
    struct Case {
        bool orthographic;
        Vector3 position;
        Vector3 euler;
    };
    // The first case would pass even if the camera's pose were ignored; the other two fail unless
    // both position and rotation enter the placement.
    const Case cases[] = {
        {false, Vector3(0, 0, 0), Vector3(0, 0, 0)},
        {false, Vector3(5, -2, 3), Vector3(10, 30, 0)},
        {true, Vector3(0, 10, -10), Vector3(45, 0, 0)},
    };
    for (const Case& c : cases) {
        CameraView view;
        view.orthographic = c.orthographic;
        view.fieldOfView = 60.0f;
        view.orthographicSize = 7.0f;
        view.position = c.position;
        view.rotation = Quaternion::Euler(c.euler);
        view.pixelRect = Rect{0, 0, 800, 600};
        Vector3 pos;
        Quaternion rot;
        float upp = 0.0f;
        // Fills three outputs: the canvas centre in the world, its rotation, and upp, the world
        // length of one canvas pixel at this distance.
        ASSERT_TRUE(ui_bridge::CanvasPlacement(view, 100.0f, pos, rot, upp));
        // A canvas of 800 x 600 pixels at scale factor 1: its corners, and a point inside.
        const Vector2 local[] = {{-400, -300}, {400, 300}, {-400, 300}, {150, -75}};
        for (Vector2 l : local) {
            // Scale to world units first, then turn, then move. The inner point (150, -75) must
            // come back as pixel (550, 225), since the canvas origin is the screen centre.
            const Vector3 world = pos + rot * (Vector3(l.x, l.y, 0) * upp);
            const Vector3 screen = view.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.x, l.x + 400, 0.05f);
            EXPECT_NEAR(screen.y, l.y + 300, 0.05f);
            EXPECT_NEAR(screen.z, 100.0f, 1e-2f);
        }
    }
    // A view without height has no usable pixel size, so the placement reports failure; callers
    // must check the result before using the outputs.
    CameraView flat;
    flat.pixelRect = Rect{0, 0, 800, 0};
    Vector3 pos;
    Quaternion rot;
    float upp = 0.0f;
    EXPECT_FALSE(ui_bridge::CanvasPlacement(flat, 100.0f, pos, rot, upp));
}

class CameraCanvasTest : public UIFixture {
protected:
    // The camera is deliberately off the origin and turned, so a placement that ignored its pose
    // would miss the corners tested below.
    void SetUp() override {
        UIFixture::SetUp();
        GameObject* camGo = GameObject::Create("UI Camera");
        camGo->transform()->position(Vector3(3, 1, -10));
        camGo->transform()->rotation(Quaternion::Euler(0, 20, 0));
        cam = camGo->AddComponent<Camera>();
        canvas = MakeCanvas("CameraCanvas");
        canvas->renderMode(RenderMode::ScreenSpaceCamera);
        canvas->worldCamera(cam);
        canvas->planeDistance(50.0f);
    }
    Camera* cam = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(CameraCanvasTest, TheCanvasFillsTheCameraViewAtItsPlaneDistance) {
    RectTransform* corner = MakeRect(canvas->transform(), "Corner", {0, 0}, {100, 50});
    // Anchors and pivot both sit at the bottom right, so the 100 x 50 rectangle covers screen
    // pixels x 700 to 800 and y 0 to 50.
    corner->SetAnchors({1, 0}, {1, 0});
    corner->pivot({1, 0});
    UI::Layout();
    EXPECT_TRUE(canvas->usesCamera());
    EXPECT_EQ(canvas->eventCamera(), cam);
    const Vector3 expected = cam->transform()->position() + cam->transform()->forward() * 50.0f;
    EXPECT_NEAR((canvas->transform()->position() - expected).magnitude(), 0.0f, 1e-3f);

    std::array<Vector3, 4> c;
    canvas->rectTransform()->GetWorldCorners(c);
    // Corner 0 is the lower left and corner 2 the upper right, so these two are enough to span the
    // view.
    const Vector3 ll = cam->WorldToScreenPoint(c[0]), ur = cam->WorldToScreenPoint(c[2]);
    EXPECT_NEAR(ll.x, 0, 0.05f);
    EXPECT_NEAR(ll.y, 0, 0.05f);
    EXPECT_NEAR(ur.x, 800, 0.05f);
    EXPECT_NEAR(ur.y, 600, 0.05f);
    corner->GetWorldCorners(c);
    const Vector3 cl = cam->WorldToScreenPoint(c[0]);
    EXPECT_NEAR(cl.x, 700, 0.05f);
    EXPECT_NEAR(cl.y, 0, 0.05f);

    // Screen points through the camera land where the rectangle is drawn.
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(corner, {750, 25}, cam, local));
    // Local points count from the pivot at pixel (800, 0): 750 - 800 = -50.
    EXPECT_NEAR(local.x, -50, 1e-2f);
    EXPECT_NEAR(local.y, 25, 1e-2f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(corner, {790, 10}, cam));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(corner, {690, 10}, cam));
    const Vector2 back = RectTransformUtility::WorldToScreenPoint(cam, corner->TransformPoint(Vector3(-50, 25, 0)));
    EXPECT_NEAR(back.x, 750, 0.05f);
    EXPECT_NEAR(back.y, 25, 0.05f);
}

TEST_F(CameraCanvasTest, HitsOnACameraCanvasAndOverlaysAboveIt) {
    MakeImage(canvas->transform(), "CameraImage", {0, 0}, {100, 100});
    EXPECT_EQ(TopHit({400, 300}), "CameraImage");
    Canvas* overlay = MakeCanvas("Overlay", -100);  // overlays draw over camera canvases whatever the order
    MakeImage(overlay->transform(), "OverlayImage", {0, 0}, {100, 100});
    // The sorting orders now favour the camera canvas by 100 to -100, and the overlay must still
    // come first in the front-to-back hit list.
    canvas->sortingOrder(100);
    EXPECT_EQ(AllHits({400, 300}), (std::vector<std::string>{"OverlayImage", "CameraImage"}));
    EXPECT_GT(overlay->renderOrder(), canvas->renderOrder());
}

TEST_F(CameraCanvasTest, DraggingOnACameraCanvasConvertsThroughItsCamera) {
    MakeEventSystem();
    RectTransform* view = MakeRect(canvas->transform(), "View", {0, 0}, {200, 200});
    // The image gives the raycast something to hit; the content has no graphic of its own.
    view->gameObject()->AddComponent<Image>();
    RectTransform* content = MakeRect(view, "Content", {0, 0}, {200, 1000});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content(content);
    scroll->horizontal(false);
    // Unrestricted movement without inertia leaves the drag as the sole influence on the content,
    // so its offset can be compared exactly.
    scroll->movementType(ScrollRect::MovementType::Unrestricted);
    scroll->inertia(false);
    touches.Set(1, {400, 300}, TouchPhase::Began);
    Step();
    touches.Set(1, {400, 310}, TouchPhase::Moved);
    Step();
    touches.Set(1, {400, 350}, TouchPhase::Moved);
    Step();
    // The move to 310 starts the drag and sets its reference point, so the content follows 350 -
    // 310 = 40 pixels, not the 50 since the press.
    EXPECT_NEAR(content->anchoredPosition().y, 40.0f, 0.05f);
}

TEST_F(CameraCanvasTest, WithoutItsCameraTheCanvasActsAsAnOverlay) {
    MakeImage(canvas->transform(), "Image", {0, 0}, {100, 100});
    UI::Layout();
    ASSERT_TRUE(canvas->usesCamera());
    Object::DestroyImmediate(cam->gameObject());
    EXPECT_EQ(canvas->worldCamera(), nullptr);
    // The lost camera reads as null at once, but the canvas is put back in overlay position by a
    // layout pass.
    UI::Layout();
    EXPECT_FALSE(canvas->usesCamera());
    EXPECT_EQ(canvas->eventCamera(), nullptr);
    // An overlay canvas lives in pixel units with its centre at the middle of the screen, 800 / 2
    // = 400.
    EXPECT_NEAR(canvas->transform()->position().x, 400, 1e-3f);
    EXPECT_EQ(TopHit({400, 300}), "Image");
}

}  // namespace
