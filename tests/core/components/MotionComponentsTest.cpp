// Smoothed following, camera snapshots and blends, the viewport-to-plane
// cast, the function of x and the flat grid mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "core/components/CameraBlend.h"
#include "core/components/CameraState.h"
#include "core/components/CameraUtils.h"
#include "core/components/FlatMeshCreator.h"
#include "core/components/FunctionOfX.h"
#include "core/components/SmoothedTransform.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/transform/Transform.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::CameraBlend;
using TrelkEngine::CameraState;
using TrelkEngine::FunctionOfX;
using TrelkEngine::SmoothedTransform;
using engine::Vector3;
using Spec = SmoothedTransform::SmoothingSpec;
using ST = SmoothedTransform::ESmoothingType;

namespace {

class MotionComponentsTest : public testing_support::EngineFixture {
protected:
    // The tests keep the bare pointer and do not delete it. Only position and field of view are
    // set; rotation and clip planes keep their defaults unless a test changes them.
    engine::Camera* MakeCamera(const Vector3& position, float fov) {
        auto* go = engine::GameObject::Create("Cam");
        go->transform()->position(position);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->fieldOfView(fov);
        return cam;
    }
};

TEST(SmoothedTransformRules, AnglesTakeTheShortWayRound) {
    struct Case {
        Spec spec;
        float own, target, expected;
    };
    // The own angle is taken one turn up or down to lie near the target, and the result is not
    // wrapped back. From 350 to 10 it counts as -10, so half way is 0; from 10 to 350 it counts as
    // 370, so half way is 360. IGNORE returns the own angle as it was.
    const Case cases[] = {
        {{ST::NO_SMOOTH, 0.0f}, 350.0f, 10.0f, 10.0f},
        {{ST::EXP, 0.5f}, 350.0f, 10.0f, 0.0f},  // through 360, not back through 180
        {{ST::EXP, 0.5f}, 10.0f, 350.0f, 360.0f},
        {{ST::IGNORE, 0.0f}, 350.0f, 10.0f, 350.0f},
        {{ST::EXP, 0.25f}, 100.0f, 0.0f, 75.0f},
        {{ST::LAMBDA, 0.0f}, 90.0f, 0.0f, 0.0f},  // no half-life: a jump
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        // The step of 0.02 has no effect on the EXP rows: their factor is the share of the
        // distance covered per call, so 0.25 takes 100 to 75.
        EXPECT_NEAR(SmoothedTransform::SmoothAngle(c.spec, c.own, c.target, 0.02f), c.expected, 1e-4f);
    }
    // Half-life: half way after one half-life.
    EXPECT_NEAR(SmoothedTransform::SmoothValue({ST::LAMBDA, 0.5f}, 0.0f, 8.0f, 0.5f), 4.0f, 1e-4f);
}

TEST_F(MotionComponentsTest, FollowsInItsOwnStepOnlyAndNeverWhenManual) {
    auto* target = engine::GameObject::Create("Target")->transform();
    target->position(Vector3{4.0f, -2.0f, 1.0f});
    auto* follower = engine::GameObject::Create("Follower")->AddComponent<SmoothedTransform>();
    // Each axis has its own rule: y ignores the target and stays at 0, z covers half the way from
    // 0 to 1, and x, left at its default, jumps to 4.
    follower->_smoothingSpecPosY = {ST::IGNORE, 0.0f};
    follower->_smoothingSpecPosZ = {ST::EXP, 0.5f};
    // With MANUAL the engine's steps leave the follower alone, so three of them do not move it.
    follower->_updateType = TrelkEngine::EUpdateType::MANUAL;
    follower->SetTarget(target);
    Step(3);
    EXPECT_EQ(follower->transform()->position(), Vector3{});
    follower->_updateType = TrelkEngine::EUpdateType::LATE_UPDATE;
    Step();
    EXPECT_EQ(follower->transform()->position(), (Vector3{4.0f, 0.0f, 0.5f}));
    // Without a target the follower stays where it is and does not return to the origin.
    follower->SetTarget(nullptr);
    Step();
    EXPECT_EQ(follower->transform()->position(), (Vector3{4.0f, 0.0f, 0.5f}));
}

TEST_F(MotionComponentsTest, CameraStateRoundTripsAndLerps) {
    engine::Camera* a = MakeCamera(Vector3{0, 0, -10}, 40.0f);
    engine::Camera* b = MakeCamera(Vector3{10, 0, -10}, 80.0f);
    // Gives b a near plane of its own, so the check on a after CopyTo shows that clip planes are
    // carried over too.
    b->nearClipPlane(1.0f);
    b->transform()->rotation(engine::Quaternion::Euler(0, 90, 0));
    // Snapshots are taken by value at this moment, which is why copying sb into a later needs
    // nothing more from b.
    CameraState sa = a;
    CameraState sb(b);
    CameraState mid;
    mid.Lerp(sa, sb, 0.5f);
    EXPECT_EQ(mid._pPosition(), (Vector3{5, 0, -10}));
    EXPECT_FLOAT_EQ(mid._pFieldOfView(), 60.0f);
    EXPECT_NEAR(mid._pRotation().eulerAngles().y, 45.0f, 1e-3f);
    mid.Lerp(sa, sb, 7.0f);  // clamped
    EXPECT_EQ(mid._pPosition(), sb._pPosition());
    sb.CopyTo(a);
    EXPECT_EQ(a->transform()->position(), (Vector3{10, 0, -10}));
    EXPECT_FLOAT_EQ(a->nearClipPlane(), 1.0f);
    EXPECT_FLOAT_EQ(a->fieldOfView(), 80.0f);
}

TEST_F(MotionComponentsTest, BlendReachesTheTargetExactlyAndKeepsCompleting) {
    engine::Camera* cam = MakeCamera(Vector3{}, 60.0f);
    CameraState start = cam;
    // Starts as a second snapshot of the same camera, so only the position and field of view set
    // below differ from start.
    CameraState target = cam;
    target._pPosition(Vector3{3, 6, 9});
    target._pFieldOfView(30.0f);
    int completed = 0;
    CameraBlend blend(cam, start, target, 1.0f, TrelkEngine::Easing::EaseType::Linear, [&] { ++completed; });
    blend.Update(0.5f);
    EXPECT_EQ(cam->transform()->position(), (Vector3{1.5f, 3, 4.5f}));
    EXPECT_EQ(completed, 0);
    // The time adds up to 1.25 of 1 second. The blend stops at the target and does not run past
    // it, so the position can be compared exactly.
    blend.Update(0.75f);
    EXPECT_EQ(cam->transform()->position(), (Vector3{3, 6, 9}));
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 30.0f);
    EXPECT_EQ(completed, 1);
    // The callback runs again on each update after the end, so an owner that wants a single notice
    // has to stop updating the blend.
    blend.Update(0.1f);
    EXPECT_EQ(completed, 2);
}

TEST_F(MotionComponentsTest, BlendOfNoLengthAppliesTheTarget) {
    // None of these lengths can serve as a divisor for progress. NaN has its own entry because a
    // comparison such as duration <= 0 is false for it.
    for (float duration : {0.0f, -1.0f, NAN}) {
        SCOPED_TRACE(duration);
        engine::Camera* cam = MakeCamera(Vector3{}, 60.0f);
        CameraState target = cam;
        target._pPosition(Vector3{1, 2, 3});
        int completed = 0;
        CameraBlend blend(cam, CameraState(cam), target, duration, TrelkEngine::Easing::EaseType::EaseInSine,
                          [&] { ++completed; });
        // Even an update by no time at all completes such a blend.
        blend.Update(0.0f);
        EXPECT_EQ(cam->transform()->position(), (Vector3{1, 2, 3}));
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(blend._pIsComplete());
    }
}

TEST_F(MotionComponentsTest, ChasingBlendRereadsItsTargetCamera) {
    engine::Camera* cam = MakeCamera(Vector3{}, 60.0f);
    engine::Camera* chased = MakeCamera(Vector3{10, 0, 0}, 60.0f);
    CameraBlend blend(cam, CameraState(cam), CameraState(chased), 1.0f);
    chased->transform()->position(Vector3{20, 0, 0});
    // Passing the camera makes the blend read its present place: half way to 20 is 10. The
    // snapshot taken at construction would have given 5.
    blend.Update(chased, 0.5f);
    EXPECT_EQ(cam->transform()->position(), (Vector3{10, 0, 0}));
}

TEST_F(MotionComponentsTest, ViewportCastMeetsThePlaneOrReportsNoHit) {
    engine::Camera* cam = MakeCamera(Vector3{2, 3, -10}, 60.0f);
    Vector3 hit;
    // The plane is z = 0, and the ray through the centre of the view runs from (2, 3, -10) along
    // z, so x and y carry over to the hit.
    EXPECT_TRUE(TrelkEngine::CameraUtils::ViewToWorldPositionOnPlane(cam, Vector3{0.5f, 0.5f, 0}, engine::Plane{Vector3{0, 0, -1}, 0.0f}, hit));
    EXPECT_NEAR(hit.x, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.y, 3.0f, 1e-4f);
    EXPECT_NEAR(hit.z, 0.0f, 1e-4f);
    // A plane behind the camera, one parallel to the ray, and no camera.
    EXPECT_FALSE(TrelkEngine::CameraUtils::ViewToWorldPositionOnPlane(cam, Vector3{0.5f, 0.5f, 0}, engine::Plane{Vector3{0, 0, -1}, -20.0f}, hit));
    // A miss sets the result to zero, so the point from the earlier hit does not linger.
    EXPECT_EQ(hit, Vector3{});
    // This normal points along x while the ray runs along z, so the two never meet.
    EXPECT_FALSE(TrelkEngine::CameraUtils::ViewToWorldPositionOnPlane(cam, Vector3{0.5f, 0.5f, 0}, engine::Plane{Vector3{1, 0, 0}, 0.0f}, hit));
    EXPECT_FALSE(TrelkEngine::CameraUtils::ViewToWorldPositionOnPlane(nullptr, Vector3{0.5f, 0.5f, 0}, engine::Plane{Vector3{0, 0, -1}, 0.0f}, hit));
}

TEST(FunctionOfXTest, RunsItsTermsAndDescribesThemHighestPowerFirst) {
    FunctionOfX f;
    // A segment holds a factor, a whole power, a flag and a fractional power. For x = 2 this gives
    // 1 * 4 + 3 = 7.
    f._segments = {{1.0f, 2, false, 0.0f}, {3.0f, 0, false, 0.0f}};
    EXPECT_FLOAT_EQ(f.Run(2.0f), 7.0f);
    // The flag switches to the fractional power, and the whole power beside it is ignored: 9 to
    // the 0.5 is 3.
    f._segments = {{1.0f, 0, true, 0.5f}};
    EXPECT_FLOAT_EQ(f.Run(9.0f), 3.0f);
    f._segments = {{2.0f, -3, false, 0.0f}};  // a power of 0 or less multiplies nothing
    EXPECT_FLOAT_EQ(f.Run(5.0f), 2.0f);

    struct Case {
        std::vector<FunctionOfX::FunctionSegment> segments;
        const char* text;
    };
    // A factor of 1 is left out before x but written when it stands alone. A negative term brings
    // its own sign, hence " -1" with no plus. Whole and fractional powers are sorted together, so
    // 3 comes before 1.5.
    const Case cases[] = {
        {{}, "0"},
        {{{1.0f, 1, false, 0.0f}}, "x"},
        {{{1.0f, 0, false, 0.0f}}, "1"},
        {{{-1.0f, 0, false, 0.0f}, {2.0f, 1, false, 0.0f}, {3.0f, 2, false, 0.0f}}, "3x^2 + 2x -1"},
        {{{0.5f, 0, true, 1.5f}, {-2.0f, 3, false, 0.0f}}, "-2x^3 + 0.5x^1.5"},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FunctionOfX::MakeFunctionDescriptionString(c.segments), c.text);
    }
}

TEST_F(MotionComponentsTest, FlatMeshOfDefaultsIsOneQuad) {
    engine::Vector2 res;
    auto mesh = TrelkEngine::FlatMeshCreator::CreateMesh({}, res);
    ASSERT_NE(mesh, nullptr);
    // The resolution counts vertices, not quads: one quad needs 2 by 2.
    EXPECT_EQ(res, (engine::Vector2{2, 2}));
    EXPECT_EQ(mesh->vertices(),
              (std::vector<Vector3>{{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}}));
    EXPECT_EQ(mesh->normals(), std::vector<Vector3>(4, Vector3{0, 0, -1}));
    EXPECT_EQ(mesh->uv(), (std::vector<engine::Vector2>{{0, 1}, {1, 1}, {0, 0}, {1, 0}}));
    // Vertices run row by row from the top left. Both triangles share the edge from 1 to 2 and
    // turn the same way, so they face the same side.
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
    EXPECT_EQ(mesh->colors(), std::vector<engine::Color>(4, engine::Color::white()));
}

TEST_F(MotionComponentsTest, FlatMeshCoversWholeQuadsPastAnUnevenSize) {
    TrelkEngine::FlatMeshCreator::MeshParameters p;
    p._meshSize = {2.5f, 1.0f};
    p._quadSize = {1.0f, 0.5f};
    p._textureSize = {2.0f, 1.0f};
    engine::Vector2 res;
    auto mesh = TrelkEngine::FlatMeshCreator::CreateMesh(p, res);
    ASSERT_NE(mesh, nullptr);
    // 2.5 / 1 is rounded up to 3 quads and 1 / 0.5 gives 2, and each direction has one vertex more
    // than quads: 4 by 3.
    EXPECT_EQ(res, (engine::Vector2{4, 3}));
    EXPECT_EQ(mesh->vertexCount(), 12);
    EXPECT_EQ(mesh->triangles().size(), 6u * 3u * 2u);
    // The grid starts at the left edge of the requested size, -1.25, and three whole quads end at
    // 1.75, beyond the requested edge at 1.25.
    EXPECT_EQ(mesh->vertices().back(), (Vector3{1.75f, -0.5f, 0}));  // past the right edge
    EXPECT_EQ(mesh->uv()[0], (engine::Vector2{0, 1}));
    // Texture coordinates follow the distance and not the share of the mesh: 3 units across a
    // texture 2 wide give 1.5.
    EXPECT_EQ(mesh->uv()[3], (engine::Vector2{1.5f, 1}));
}

TEST_F(MotionComponentsTest, FlatMeshRefusesSizesThatMakeNoGrid) {
    struct Case {
        const char* what;
        engine::Vector2 mesh, quad;
        // Has a valid default, so a row names a texture size only when that is what should be
        // refused.
        engine::Vector2 texture{1, 1};
    };
    // Each row spoils one thing, so a refusal can be traced to it. A width of 1e9 is finite and
    // positive but would need 6e9 triangle indices, more than a 32-bit int can count.
    const Case cases[] = {
        {"zero quad", {1, 1}, {0, 1}},
        {"negative quad", {1, 1}, {1, -1}},
        {"infinite quad", {1, 1}, {INFINITY, 1}},
        {"NaN quad", {1, 1}, {NAN, 1}},
        {"infinite mesh", {INFINITY, 1}, {1, 1}},
        {"too many quads", {1e9f, 1}, {1, 1}},
        {"negative mesh", {-1, 1}, {1, 1}},
        {"zero texture", {1, 1}, {1, 1}, {1, 0}},
        {"NaN texture", {1, 1}, {1, 1}, {NAN, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row, or the message of an earlier row would satisfy the check below.
        ClearLogs();
        TrelkEngine::FlatMeshCreator::MeshParameters p;
        p._meshSize = c.mesh;
        p._quadSize = c.quad;
        p._textureSize = c.texture;
        // Preset to a value that no refusal gives, so the zeros below prove that the call wrote
        // them.
        engine::Vector2 res{9, 9};
        EXPECT_EQ(TrelkEngine::FlatMeshCreator::CreateMesh(p, res), nullptr);
        EXPECT_EQ(res, (engine::Vector2{0, 0}));
        EXPECT_TRUE(HasLogContaining(engine::LogType::Error, "[FlatMeshCreator] CreateMesh: "));
    }
}

}  // namespace
