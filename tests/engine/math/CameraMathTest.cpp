/*
 * Checks the conversions between world, viewport and screen space, the rays through the view and
 * the culling planes, using cameras simple enough to work out by hand. Most cases start from one
 * perspective camera and compare its results with known points. The same conversion is then
 * reached by other routes, backwards and through the matrices, so the routes have to agree.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/CameraMath.h"

using namespace engine;

namespace {
// Looks along +z from z = -10, so a point at z = 0 has depth 10. With 90 degrees vertically the
// half height equals the depth, and the 200 by 100 rectangle doubles that for the half width.
CameraView Perspective() {
    CameraView c;
    c.position = {0, 0, -10};
    c.fieldOfView = 90.0f;
    c.pixelRect = {0, 0, 200, 100};
    c.nearClipPlane = 1.0f;
    c.farClipPlane = 100.0f;
    return c;
}
}  // namespace

TEST(CameraMath, WorldToViewportAndScreen) {
    CameraView c = Perspective();
    struct Case { Vector3 world; Vector3 viewport; };
    const Case cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f, 10}},
        {{0, 10, 0}, {0.5f, 1.0f, 10}},     // 90 degrees vertical: top edge at y = depth
        {{20, 0, 0}, {1.0f, 0.5f, 10}},     // aspect 2 doubles the width
        {{-20, -10, 0}, {0.0f, 0.0f, 10}},
        {{0, 0, -15}, {0.5f, 0.5f, -5}},    // behind: negative depth
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.world.ToString());
        Vector3 v = c.WorldToViewportPoint(k.world);
        EXPECT_TRUE(Near3(v, k.viewport));
        // The rectangle starts at 0,0, so pixels are the viewport values times its size: {0, 10,
        // 0} lands on (100, 100). Depth passes through unchanged.
        EXPECT_TRUE(Near3(c.WorldToScreenPoint(k.world), {v.x * 200, v.y * 100, v.z}, 1e-3f));
        // The way back is checked just for points in front of the camera.
        if (k.viewport.z > 0) {
            EXPECT_TRUE(Near3(c.ViewportToWorldPoint(v), k.world, 1e-3f));
            EXPECT_TRUE(Near3(c.ScreenToWorldPoint(c.WorldToScreenPoint(k.world)), k.world, 1e-3f));
        }
    }
    // The matrices agree with the direct conversion.
    Vector3 p{3, -2, 7};
    // MultiplyPoint includes the perspective divide and gives -1 to 1, hence the half scale and
    // offset below. For x: 3 / (2 * 17) = 0.088, so 0.544 in the viewport. Depth is left out, as
    // it is not a distance after the divide.
    Vector3 ndc = (c.projectionMatrix() * c.worldToCameraMatrix()).MultiplyPoint(p);
    Vector3 v = c.WorldToViewportPoint(p);
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f);
}

TEST(CameraMath, TurnedAndOrthographicCameras) {
    CameraView c = Perspective();
    c.position = Vector3::zero();
    c.rotation = Quaternion::Euler(0, 90, 0);  // looking along +x
    EXPECT_TRUE(Near3(c.WorldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10}));
    EXPECT_LT(c.WorldToViewportPoint({10, 0, 5}).x, 0.5f);  // +z is on the left when facing +x
    Ray r = c.ViewportPointToRay({0.5f, 0.5f, 0});
    EXPECT_TRUE(Near3(r.direction, Vector3::right()));
    // Rays start on the near plane, here 1 unit along the view direction, not at the camera
    // itself.
    EXPECT_TRUE(Near3(r.origin, {1, 0, 0}));

    CameraView o;
    o.orthographic = true;
    // Half the view height. With a square rectangle the view reaches 5 each way, so {5, 5} is the
    // top right corner.
    o.orthographicSize = 5;
    o.pixelRect = {100, 0, 100, 100};
    EXPECT_TRUE(Near3(o.WorldToViewportPoint({5, 5, 3}), {1, 1, 3}));
    // The rectangle starts at x = 100, so the centre is 100 + 50 = 150.
    EXPECT_TRUE(Near3(o.WorldToScreenPoint({0, 0, 3}), {150, 50, 3}));
    Ray orr = o.ScreenPointToRay({200, 100, 0});
    EXPECT_TRUE(Near3(orr.direction, Vector3::forward()));
    EXPECT_TRUE(Near3(orr.origin, {5, 5, 0.3f}));
}

TEST(CameraMath, FrustumPlanesAgainstBoxes) {
    CameraView c = Perspective();
    Plane planes[6];
    GeometryUtility::CalculateFrustumPlanes(c, planes);
    // Inward normals: the view centre is inside every plane.
    for (const Plane& p : planes) EXPECT_GT(p.GetDistanceToPoint({0, 0, 0}), 0.0f);
    // The order of the array matters: index 4 is near and 5 is far.
    EXPECT_TRUE(Near3(planes[4].normal, Vector3::forward()));   // near
    EXPECT_TRUE(Near3(planes[5].normal, Vector3::back()));      // far
    EXPECT_NEAR(planes[4].GetDistanceToPoint({0, 0, -9}), 0.0f, 1e-3f);
    struct Case { Bounds b; bool visible; };
    // Bounds takes centre and full size. The box at y = 15 spans 13 to 17, and the view's top is
    // at most 12 at its far side (z = 2), so it is out; the one at y = 13 starts at 11 and is in.
    // The far plane lies at z = -10 + 100 = 90.
    const Case cases[] = {
        {Bounds({0, 0, 0}, {1, 1, 1}), true},
        {Bounds({0, 0, -20}, {1, 1, 1}), false},     // behind
        {Bounds({0, 0, 95}, {1, 1, 1}), false},      // past the far plane
        {Bounds({0, 0, 89.5f}, {2, 2, 2}), true},    // crossing the far plane
        {Bounds({0, 13, 0}, {4, 4, 4}), true},       // crossing the top
        {Bounds({0, 15, 0}, {4, 4, 4}), false},      // above the top
        {Bounds({-25, 0, 0}, {2, 2, 2}), false},     // left of the view
        {Bounds({0, 0, 0}, {500, 500, 500}), true},  // holds the whole frustum
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.b.ToString());
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, k.b), k.visible);
    }
}
