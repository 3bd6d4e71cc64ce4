// Camera projections, the conversions between world, viewport and screen, and
// frustum tests.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/transform/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Checks a camera's projections against values worked out by hand on a 1280x720 screen. Tests
// build cameras ten units back on the z axis, so a point at world z 0 has depth 10, and compare
// results component by component with an absolute tolerance. Viewport points run from 0 to 1
// across the camera's rect, screen points are in pixels with y up, and z carries the distance
// along the view axis in both. Later tests cover the choice and order of cameras, frustum planes
// and the camera's dependence on its transform.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps) << a.ToString(4) << " vs " << b.ToString(4);
    EXPECT_NEAR(a.y, b.y, eps) << a.ToString(4) << " vs " << b.ToString(4);
    EXPECT_NEAR(a.z, b.z, eps) << a.ToString(4) << " vs " << b.ToString(4);
}

class CameraTest : public testing_support::EngineFixture {
protected:
    // The pixel figures and the 16:9 aspect in the tests come from this size. The base set-up runs
    // first, so the values written here are the ones that stand.
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1280, 720);
        Screen::SetDpi(96.0f);
    }
    // A camera at (0, 0, -10) looking along +z.
    Camera* MakeCamera(bool ortho = false) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->position({0.0f, 0.0f, -10.0f});
        Camera* c = go->AddComponent<Camera>();
        // Other lens settings keep their defaults, and tests lean on them: a 60 degree vertical
        // view for perspective and a half height of 5 for orthographic.
        c->orthographic(ortho);
        return c;
    }
};

TEST_F(CameraTest, PerspectiveCentreAndEdgesMapToTheScreen) {
    Camera* cam = MakeCamera();
    // The eye is at z -10 looking along +z, so the origin falls on the middle pixel, 1280 / 2 and
    // 720 / 2, at depth 10.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {640, 360, 10});
    // At distance 10 the top edge of a 60 degree view is 10 * tan(30) up.
    const float top = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    ExpectNear(cam->WorldToViewportPoint({0, top, 0}), {0.5f, 1.0f, 10.0f});
    // The field of view is vertical, so the half width is the half height times the aspect: about
    // 5.77 * 16 / 9 = 10.26.
    ExpectNear(cam->WorldToViewportPoint({top * 16.0f / 9.0f, 0, 0}), {1.0f, 0.5f, 10.0f});
    // +x is to the right and +y up on screen.
    const Vector3 p = cam->WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(p.x, 640.0f);
    EXPECT_GT(p.y, 360.0f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* cam = MakeCamera(true);
    cam->orthographicSize(5.0f);
    // Half height 5 gives half width 5 * 16 / 9 = 8.89, so this is the top right corner. Its depth
    // is 3 - (-10) = 13.
    ExpectNear(cam->WorldToViewportPoint({5.0f * 16.0f / 9.0f, 5.0f, 3.0f}), {1.0f, 1.0f, 13.0f});
    ExpectNear(cam->WorldToViewportPoint({0, -5.0f, 0}), {0.5f, 0.0f, 10.0f});
    // Depth does not change where a point lands.
    ExpectNear(cam->WorldToScreenPoint({1, 2, 50}) - cam->WorldToScreenPoint({1, 2, 0}), {0, 0, 50});
}

TEST_F(CameraTest, ConversionsRoundTrip) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho);
        // Turning about three axes and moving off centre brings the whole view matrix into play;
        // an unrotated camera would hide swapped axes or a wrong order of rotation and
        // translation.
        cam->transform()->rotation(Quaternion::Euler(10.0f, 30.0f, 5.0f));
        cam->transform()->position({3.0f, -2.0f, -7.0f});
        // Each of these lies in front of the turned camera. A perspective round trip needs a depth
        // other than zero, because depth is what tells apart the points on one view ray.
        const Vector3 points[] = {{0, 0, 0}, {1.5f, 2.0f, 4.0f}, {-3.0f, 0.5f, 12.0f}, {0.2f, -1.0f, 30.0f}};
        for (const Vector3& w : points) {
            const Vector3 v = cam->WorldToViewportPoint(w);
            // Looser than the default, since the error of both conversions adds up here.
            ExpectNear(cam->ViewportToWorldPoint(v), w, 2e-3f);
            const Vector3 s = cam->WorldToScreenPoint(w);
            ExpectNear(cam->ScreenToWorldPoint(s), w, 2e-3f);
            ExpectNear(cam->ScreenToViewportPoint(s), v);
            // Pixel values are up to 1280 times larger than viewport values, so the float error
            // grows with them and the tolerance is wider.
            ExpectNear(cam->ViewportToScreenPoint(v), s, 1e-2f);
        }
        GameObject* go = cam->gameObject();
        // Removes this pass's camera before the next pass makes its own.
        Object::DestroyImmediate(go);
    }
}

TEST_F(CameraTest, ViewportToWorldAtZeroDepthIsTheEyeForPerspective) {
    Camera* cam = MakeCamera();
    // The view rays of a perspective camera meet at the eye, so at depth 0 the x and y given make
    // no difference.
    ExpectNear(cam->ViewportToWorldPoint({0.2f, 0.9f, 0.0f}), {0, 0, -10});
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane) {
    Camera* cam = MakeCamera();
    const Ray centre = cam->ScreenPointToRay({640, 360, 0});
    // The ray starts in front of the eye by the near distance, not at the eye itself.
    ExpectNear(centre.origin, {0, 0, -10.0f + cam->nearClipPlane()});
    ExpectNear(centre.direction, {0, 0, 1});
    // A ray through a screen point passes through every world point that maps to it.
    const Vector3 target{2.0f, -1.0f, 5.0f};
    // The screen point carries the target's depth, 15, in z. The ray's direction must come out
    // right with that value present.
    const Ray r = cam->ScreenPointToRay(cam->WorldToScreenPoint(target));
    // Measured from the ray's own origin, so the check holds for an origin on the near plane as
    // well as for one at the eye.
    const Vector3 toTarget = Vector3::Normalize(target - r.origin);
    ExpectNear(r.direction, toTarget);

    Camera* ortho = MakeCamera(true);
    // Orthographic rays are parallel, so the chosen corner shows in the origin and not in the
    // direction.
    const Ray o = ortho->ViewportPointToRay({1.0f, 1.0f, 0.0f});
    ExpectNear(o.direction, {0, 0, 1});
    ExpectNear(o.origin, {5.0f * 16.0f / 9.0f, 5.0f, -10.0f + ortho->nearClipPlane()});
}

TEST_F(CameraTest, ViewportRectSelectsPartOfTheScreen) {
    Camera* cam = MakeCamera();
    // The rect is in fractions of the screen with y from the bottom: x 0.5 * 1280 = 640, width
    // 640, height 0.5 * 720 = 360. This is the lower right quarter.
    cam->rect({0.5f, 0.0f, 0.5f, 0.5f});
    EXPECT_EQ(cam->pixelRect(), (Rect{640, 0, 640, 360}));
    EXPECT_EQ(cam->pixelWidth(), 640);
    // The aspect follows the pixel rect rather than the screen. Halving both sides leaves it at
    // 16:9 here.
    EXPECT_FLOAT_EQ(cam->aspect(), 640.0f / 360.0f);
    // The view centre is now the centre of the rect: 640 + 320 = 960 and 360 / 2 = 180.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {960, 180, 10});
    // Pixel (640, 360) is the rect's top left corner, so it maps to (0, 1), and z passes through
    // unchanged.
    ExpectNear(cam->ScreenToViewportPoint({640, 360, 1}), {0, 1, 1});
    // A rect partly off the screen is cut to it.
    cam->rect({0.75f, -0.5f, 1.0f, 1.0f});
    // In x the rect runs from 960 to 2240 and is cut at 1280, leaving 320. In y it runs from -360
    // to 360 and is cut at 0, leaving 360.
    EXPECT_EQ(cam->pixelRect(), (Rect{960, 0, 320, 360}));
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    Camera* cam = MakeCamera();
    // The sign of z is how a caller tells such a point apart, as its x and y can still look like a
    // place on screen.
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, -20}).z, 0.0f);
    // A point in the camera's own plane stays finite.
    const Vector3 v = cam->WorldToViewportPoint({1, 1, -10});
    // The depth is 0 here, so a plain perspective divide would give infinity or NaN; isfinite
    // refuses both.
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

TEST_F(CameraTest, DegenerateLensSettingsStayFinite) {
    Camera* cam = MakeCamera();
    // Equal near and far distances leave a depth range of zero, which a projection matrix would
    // divide by. The negative angle is a second bad input on the same camera.
    cam->nearClipPlane(5.0f);
    cam->farClipPlane(5.0f);
    cam->fieldOfView(-20.0f);
    const Vector3 v = cam->WorldToViewportPoint({1, 2, 3});
    const Vector3 w = cam->ViewportToWorldPoint({0.5f, 0.5f, 7.0f});
    for (float f : {v.x, v.y, v.z, w.x, w.y, w.z}) EXPECT_TRUE(std::isfinite(f));
    // The setter took -20, yet reading the value back must give a usable positive angle.
    EXPECT_GT(cam->fieldOfView(), 0.0f);
    // NaN compares false with every number, so a simple "less than the minimum" test would let it
    // through. The check below fails if NaN was kept.
    cam->fieldOfView(std::nanf(""));
    EXPECT_GT(cam->fieldOfView(), 0.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Created first but without the tag, so it would be returned if the tag were ignored.
    Camera* untagged = MakeCamera();
    Camera* a = MakeCamera();
    a->gameObject()->tag("MainCamera");
    Camera* b = MakeCamera();
    b->gameObject()->tag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    a->enabled(false);
    EXPECT_EQ(Camera::main(), b);
    // Deactivating the object takes its camera out just as disabling the component does. With a
    // still disabled, no candidate is left.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    a->enabled(true);
    EXPECT_EQ(Camera::main(), a);
    Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    // b still exists but its object is inactive, so it is not counted, and a is destroyed. That
    // leaves the untagged camera.
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    EXPECT_EQ(Camera::allCameras().front(), untagged);
}

TEST_F(CameraTest, AllCamerasAreInDepthOrder) {
    Camera* a = MakeCamera();
    Camera* b = MakeCamera();
    Camera* c = MakeCamera();
    a->depth(2);
    b->depth(-1);
    c->depth(2);
    const auto all = Camera::allCameras();
    // Stops the test on a wrong count, before the list is indexed.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], b);
    EXPECT_EQ(all[1], a);  // ties keep creation order
    EXPECT_EQ(all[2], c);
}

TEST_F(CameraTest, FrustumPlanesTestBoxes) {
    Camera* cam = MakeCamera();
    Plane planes[6];
    // The caller supplies room for six planes, which the call fills in.
    cam->FrustumPlanes(planes);
    struct Case {
        const char* what;
        Vector3 centre;
        Vector3 size;
        bool visible;
    };
    // At depth 10 the view reaches about 10.26 to each side, so x 100 is outside and a box centred
    // on the left edge is half inside. The near case spans depths 0.05 to 0.15, short of the near
    // plane. The box around the camera reaches depth 2, so part of it is in view although its
    // centre is not.
    const Case cases[] = {
        {"in front", {0, 0, 0}, {1, 1, 1}, true},
        {"behind the camera", {0, 0, -20}, {1, 1, 1}, false},
        {"closer than the near plane", {0, 0, -9.9f}, {0.1f, 0.1f, 0.1f}, false},
        {"far off to the right", {100, 0, 0}, {1, 1, 1}, false},
        {"crossing the left edge", {-10.0f * std::tan(30.0f * Mathf::Deg2Rad) * 16.0f / 9.0f, 0, 0}, {1, 1, 1}, true},
        {"beyond the far plane", {0, 0, 1000}, {1, 1, 1}, false},
        {"around the camera", {0, 0, -10}, {4, 4, 4}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, Bounds(c.centre, c.size)), c.visible) << c.what;
    // Inward normals: the point in front is on the positive side of all six.
    for (const Plane& p : planes) EXPECT_GT(p.GetDistanceToPoint({0, 0, 0}), 0.0f);
}

TEST_F(CameraTest, CameraFollowsItsTransform) {
    Camera* cam = MakeCamera();
    cam->transform()->position({0, 0, 0});
    cam->transform()->rotation(Quaternion::Euler(0, 90, 0));  // looking along +x
    ExpectNear(cam->WorldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10.0f});
    // Only the depth matters here; multiplying it by a vector of ones lets the same helper compare
    // it.
    ExpectNear(cam->WorldToViewportPoint({-10, 0, 0}).z * Vector3::one(), -10.0f * Vector3::one());
    // Scale on the transform does not change the view.
    cam->transform()->localScale({3, 3, 3});
    ExpectNear(cam->WorldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10.0f});
}

}  // namespace
