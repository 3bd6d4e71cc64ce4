#include <gtest/gtest.h>

#include "core/extensions/ExtensionsCamera.h"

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
