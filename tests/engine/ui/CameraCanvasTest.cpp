// Camera canvases: the placement in front of a camera fills its view exactly,
// so a canvas point maps to the same screen pixel as on an overlay canvas.
#include <gtest/gtest.h>

#include "engine/ui/detail/Bridges.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

TEST(CameraCanvasPlacement, CornersOfTheCanvasLandOnTheCornersOfTheView) {
    struct Case {
        bool orthographic;
        Vector3 position;
        Vector3 euler;
    };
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
        ASSERT_TRUE(ui_bridge::CanvasPlacement(view, 100.0f, pos, rot, upp));
        // A canvas of 800 x 600 pixels at scale factor 1: its corners, and a point inside.
        const Vector2 local[] = {{-400, -300}, {400, 300}, {-400, 300}, {150, -75}};
        for (Vector2 l : local) {
            const Vector3 world = pos + rot * (Vector3(l.x, l.y, 0) * upp);
            const Vector3 screen = view.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.x, l.x + 400, 0.05f);
            EXPECT_NEAR(screen.y, l.y + 300, 0.05f);
            EXPECT_NEAR(screen.z, 100.0f, 1e-2f);
        }
    }
    CameraView flat;
    flat.pixelRect = Rect{0, 0, 800, 0};
    Vector3 pos;
    Quaternion rot;
    float upp = 0.0f;
    EXPECT_FALSE(ui_bridge::CanvasPlacement(flat, 100.0f, pos, rot, upp));
}

}  // namespace
