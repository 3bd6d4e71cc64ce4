// MathHelper and the value types against engine transforms.
#include <gtest/gtest.h>

#include "core/maths/KelvoTransformRotationWrapper.h"
#include "core/maths/MathHelperExtents.h"
#include "core/maths/Rotation3d.h"
#include "core/maths/SimpleTransform.h"
#include "engine/object/GameObject.h"
#include "engine/transform/Transform.h"
#include "tests/support/EngineFixture.h"

namespace MH = TrelkEngine::MathHelper;
using engine::Bounds;
using engine::Plane;
using engine::Quaternion;
using engine::Vector3;

class TransformMaths : public testing_support::EngineFixture {
protected:
    // Each call makes a new object. The values are set as local ones, so they are also the world
    // values until the transform is given a parent.
    engine::Transform* Make(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
        engine::Transform* t = engine::GameObject::Create("T")->transform();
        t->localPosition(pos);
        t->localRotation(rot);
        t->localScale(scale);
        return t;
    }
};

TEST_F(TransformMaths, PlanesKeepTheirSideThroughTransforms) {
    struct Case { Vector3 pos; Vector3 euler; Vector3 scale; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{0, 3, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, -2, 5}, {0, 90, 0}, {1, 1, 1}},
        {{4, 0, 1}, {30, 45, 10}, {2, 2, 2}},
    };
    // The constructor takes a normal and a point, and distance is -(normal . point), here -2. The
    // signed distance of a point is normal . point + distance, so y = 5 gives +3.
    const Plane local(Vector3{0, 1, 0}, Vector3{0, 2, 0});  // y = 2 facing up
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos.ToString() + c.euler.ToString());
        engine::Transform* t = Make(c.pos, Quaternion::Euler(c.euler), c.scale);
        Plane world = MH::TransformPlane(t, local);
        // A local point on the plane lands on the world plane; one above stays above.
        EXPECT_NEAR(world.GetDistanceToPoint(t->TransformPoint({3, 2, -1})), 0.0f, 1e-4f);
        EXPECT_TRUE(world.GetSide(t->TransformPoint({0, 5, 0})));
        // Local y = -5 is on the far side. Checking both sides catches a transformed normal that
        // got flipped, which the on-plane check would miss.
        EXPECT_FALSE(world.GetSide(t->TransformPoint({0, -5, 0})));
        Plane back = MH::InverseTransformPlane(t, world);
        EXPECT_TRUE(back.normal == local.normal);
        EXPECT_NEAR(back.distance, local.distance, 1e-4f);
    }
    // Identity and null transforms give the same plane back.
    engine::Transform* id = Make(Vector3::zero(), Quaternion::identity(), Vector3::one());
    Plane same = MH::TransformPlane(id, local);
    EXPECT_TRUE(same.normal == local.normal);
    EXPECT_FLOAT_EQ(same.distance, local.distance);
    // A null transform is accepted and treated as identity in both directions.
    EXPECT_FLOAT_EQ(MH::TransformPlane(nullptr, local).distance, local.distance);
    EXPECT_FLOAT_EQ(MH::InverseTransformPlane(nullptr, local).distance, local.distance);
    // Translate-only: d - n.t out, d + n.t back.
    engine::Transform* moved = Make({0, 3, 0}, Quaternion::identity(), Vector3::one());
    // Here n.t is 3. Outwards the plane goes from y = 2 to y = 5, distance -5; the inverse takes
    // it to y = -1, distance 1.
    EXPECT_NEAR(MH::TransformPlane(moved, local).distance, -2.0f - 3.0f, 1e-5f);
    EXPECT_NEAR(MH::InverseTransformPlane(moved, local).distance, -2.0f + 3.0f, 1e-5f);
}

TEST_F(TransformMaths, ExtentsGrowOutAndShrinkBackWithScale) {
    // The quarter turn about z swaps x and y, and the scale doubles: extents (1, 2, 3) become (2,
    // 1, 3), then (4, 2, 6). Extents are half sizes and stay positive whatever the rotation.
    engine::Transform* t = Make({10, 0, 0}, Quaternion::AngleAxis(90, {0, 0, 1}), {2, 2, 2});
    EXPECT_TRUE(MH::TransformExtents(*t, {1, 2, 3}) == Vector3(4, 2, 6));
    EXPECT_TRUE(MH::InverseTransformExtents(*t, {4, 2, 6}) == Vector3(1, 2, 3));
    // The second argument is the full size, so the extents are (1, 2, 3).
    Bounds local({1, 0, 0}, {2, 4, 6});
    Bounds world = MH::TransformBounds(*t, local);
    // The centre (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0), then moved by (10, 0, 0).
    EXPECT_TRUE(world.center == Vector3(10, 2, 0));
    Bounds back = MH::InverseTransformBounds(*t, world);
    EXPECT_TRUE(back.center == local.center);
    // The round trip is exact because a quarter turn maps axes onto axes. At an oblique angle an
    // enclosing axis-aligned box would grow.
    EXPECT_TRUE(back.extents == local.extents);
    // Without scale the rigid form agrees.
    engine::Transform* rigid = Make({1, 2, 3}, Quaternion::Euler(10, 20, 30), Vector3::one());
    // The scale of one matters here: the comparison with the rigid type holds for a transform that
    // has no scaling to lose.
    TrelkEngine::SimpleTransform st = *rigid;
    EXPECT_TRUE(MH::InverseTransformExtents(st, {1, 2, 3}) == MH::InverseTransformExtents(*rigid, {1, 2, 3}));
    EXPECT_TRUE(MH::TransformBounds(st, local).center == MH::TransformBounds(*rigid, local).center);
}

TEST_F(TransformMaths, ValueTypesFromTransforms) {
    engine::Transform* parent = Make({0, 0, 5}, Quaternion::Euler(0, 90, 0), Vector3::one());
    engine::Transform* child = Make({0, 0, 1}, Quaternion::Euler(0, 90, 0), Vector3::one());
    // Passing false keeps the local values, so the child's offset (0, 0, 1) is now read in the
    // parent's space. Keeping the world pose would leave the child where it was and break the
    // expected values below.
    child->SetParent(parent, false);
    TrelkEngine::Rotation3d r(*child);
    EXPECT_TRUE(r._pForward() == Vector3(0, 0, -1));  // two quarter turns
    TrelkEngine::SimpleTransform s = *child;
    // The parent's quarter turn takes the child's local +z to world +x: (0, 0, 5) + (1, 0, 0).
    EXPECT_TRUE(s.position() == Vector3(1, 0, 5));
    EXPECT_TRUE(s.TransformPoint({0, 0, 1}) == child->TransformPoint({0, 0, 1}));
}

// The wrapper writes through to the transform, so the checks read some axes from the transform
// itself and some from the wrapper.
TEST_F(TransformMaths, RotationWrapperSetsAxes) {
    engine::Transform* t = Make(Vector3::zero(), Quaternion::identity(), Vector3::one());
    TrelkEngine::KelvoTransformRotationWrapper w(t);
    TrelkEngine::IRotation3D& rot = w;
    rot._pForward({1, 0, 0});
    EXPECT_TRUE(t->forward() == Vector3(1, 0, 0));
    EXPECT_TRUE(rot._pRight() == Vector3(0, 0, -1));
    // The steps build on each other: forward is +x and right is -z at this point. Keeping right
    // fixed while up goes to +x leaves forward pointing along -y.
    rot._pUp({1, 0, 0});  // tip the old forward up; right stays
    EXPECT_TRUE(t->up() == Vector3(1, 0, 0));
    EXPECT_TRUE(t->right() == Vector3(0, 0, -1));
    rot._pRight({1, 0, 0});
    EXPECT_TRUE(t->right() == Vector3(1, 0, 0));
    // Resetting here also gives the wrapper and the fresh value below the same starting rotation
    // for the final comparison.
    rot._pQuaternion(Quaternion::identity());
    EXPECT_TRUE(rot._pQuaternion() == Quaternion::identity());
    // The same recipe on the value type gives the same rotation.
    TrelkEngine::Rotation3d value;
    value._pForward({1, 0, 0});
    rot._pForward({1, 0, 0});
    EXPECT_TRUE(value._pQuaternion() == rot._pQuaternion());
}
