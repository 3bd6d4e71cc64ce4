/*
 * Checks the rotation, rigid transform and 2D transform value types, and the box and extent
 * helpers built on them, without an engine fixture. Most expected values come from quarter turns,
 * which map axes onto axes and can be followed by hand. Others compare against quaternion
 * arithmetic or apply a transform and then its inverse.
 */
#include <gtest/gtest.h>

#include "core/maths/MathHelperExtents.h"
#include "core/maths/Rotation3d.h"
#include "core/maths/SimpleTransform.h"
#include "core/maths/Transform2d.h"

namespace MH = TrelkEngine::MathHelper;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using TrelkEngine::Rotation3d;
using TrelkEngine::SimpleTransform;
using TrelkEngine::Transform2d;

TEST(ValueTypes, DefaultConstructedAreIdentity) {
    Rotation3d r;
    EXPECT_TRUE(r._pQuaternion() == Quaternion::identity());
    EXPECT_TRUE(r._pRight() == Vector3::right());
    EXPECT_TRUE(r._pUp() == Vector3::up());
    EXPECT_TRUE(r._pForward() == Vector3::forward());
    SimpleTransform s;
    EXPECT_TRUE(s.TransformPoint({1, 2, 3}) == Vector3(1, 2, 3));
    Transform2d t;
    EXPECT_TRUE(t.TransformPoint({1, 2}) == Vector2(1, 2));
    // Indexing returns the transform's axes: 0 is the image of x and 1 the image of y.
    EXPECT_TRUE(t[0] == Vector2(1, 0));
    EXPECT_TRUE(t[1] == Vector2(0, 1));
    EXPECT_FALSE(t.IsRotated());
    EXPECT_TRUE(Transform2d::Identity().InverseTransformDirection({3, 4}) == Vector2(3, 4));
}

TEST(Rotation3d, AxesMatchTheQuaternion) {
    // Covers no rotation, one axis, all three axes together, and angles that are negative or
    // beyond 180.
    const Vector3 eulers[] = {{0, 0, 0}, {0, 90, 0}, {30, 60, 90}, {-45, 10, 200}};
    const Vector3 v{0.3f, -2, 5};
    for (const Vector3& e : eulers) {
        SCOPED_TRACE(e.ToString());
        Quaternion q = Quaternion::Euler(e);
        Rotation3d r(q);
        EXPECT_TRUE(r._pRight() == q * Vector3::right());
        EXPECT_TRUE(r._pUp() == q * Vector3::up());
        EXPECT_TRUE(r._pForward() == q * Vector3::forward());
        EXPECT_TRUE(r.RotateVector(v) == q * v);
        EXPECT_TRUE(r.InverseRotateVector(r.RotateVector(v)) == v);
        // The first index selects the axis and the second its component, so (2, 1) is the y of
        // forward. Swapping them would read the z of up.
        EXPECT_FLOAT_EQ(r(2, 1), r._pForward().y);
    }
    Rotation3d r;
    // An index past the three axes reads as a zero vector instead of failing.
    EXPECT_TRUE(r[3] == Vector3::zero());
    EXPECT_EQ(r.ToString(), "[(1.00, 0.00, 0.00),(0.00, 1.00, 0.00),(0.00, 0.00, 1.00)]");
}

// Each setter gets a fresh object, so each case starts from identity. Setting one axis must turn
// the other two with it and keep them perpendicular.
TEST(Rotation3d, AxisSettersRebuildTheRotation) {
    Rotation3d r;
    r._pForward({1, 0, 0});
    EXPECT_TRUE(r._pRight() == Vector3(0, 0, -1));
    EXPECT_TRUE(r._pUp() == Vector3(0, 1, 0));
    Rotation3d u;
    // With right held at +x, the new forward is right x up = (0, 1, 0).
    u._pUp({0, 0, -1});  // tip forward: up becomes back, right stays
    EXPECT_TRUE(u._pUp() == Vector3(0, 0, -1));
    EXPECT_TRUE(u._pRight() == Vector3(1, 0, 0));
    Rotation3d rr;
    // Up is the axis that stays here, and forward follows to +x.
    rr._pRight({0, 0, -1});
    EXPECT_TRUE(rr._pRight() == Vector3(0, 0, -1));
    EXPECT_TRUE(rr._pUp() == Vector3(0, 1, 0));
    EXPECT_TRUE(rr._pForward() == Vector3(1, 0, 0));
}

TEST(SimpleTransform, PointsAndDirectionsRoundTrip) {
    SimpleTransform t({1, 2, 3}, Quaternion::Euler(0, 90, 0));
    // The turn takes +z to +x, then the position is added: (1, 0, 0) + (1, 2, 3). The direction on
    // the next line skips the position.
    EXPECT_TRUE(t.TransformPoint({0, 0, 1}) == Vector3(2, 2, 3));
    EXPECT_TRUE(t.TransformDirection({0, 0, 1}) == Vector3(1, 0, 0));
    const Vector3 ps[] = {{0, 0, 0}, {5, -1, 2}, {-3, 3, 3}};
    for (const Vector3& p : ps) {
        EXPECT_TRUE(t.InverseTransformPoint(t.TransformPoint(p)) == p);
        EXPECT_TRUE(t.InverseTransformDirection(t.TransformDirection(p)) == p);
    }
    t.SetIdentity();
    EXPECT_TRUE(t.TransformPoint({4, 5, 6}) == Vector3(4, 5, 6));
    // The groups are right, up, forward and then position, each with two decimals.
    EXPECT_EQ(SimpleTransform().ToString(),
              "[(1.00, 0.00, 0.00),(0.00, 1.00, 0.00),(0.00, 0.00, 1.00),(0.00, 0.00, 0.00)]");
}

TEST(Transform2d, FastPathMirrorAndRotation) {
    Transform2d mirrored({1, 1}, 0.0f);
    // The flag negates local x before rotation and position apply.
    mirrored.IsRightHanded(true);
    EXPECT_TRUE(mirrored.TransformPoint({1, 0}) == Vector2(0, 1));  // position + (-1, 0)
    // Right() still reports +x when the flag is set, although local +x maps to -x in
    // TransformPoint. The two must not be used interchangeably.
    EXPECT_TRUE(mirrored.Right() == Vector2(1, 0));
    EXPECT_TRUE(mirrored.Left() == Vector2(-1, 0));
    // Angles are in radians. The quarter turn takes (1, 0) to (0, 1), and adding (2, 0) gives (2,
    // 1).
    Transform2d turned({2, 0}, engine::Mathf::PI / 2);
    EXPECT_TRUE(turned.TransformPoint({1, 0}) == Vector2(2, 1));
    EXPECT_TRUE(turned.InverseTransformPoint(turned.TransformPoint({3, -4})) == Vector2(3, -4));
    EXPECT_TRUE(turned.InverseTransformDirection(turned.TransformDirection({3, -4})) == Vector2(3, -4));
    turned.IsRotated(true);
    EXPECT_TRUE(turned.IsRotated());
    // Clearing the flag also throws away the angle, so the rotation reads exactly zero afterwards.
    turned.IsRotated(false);
    EXPECT_EQ(turned.Rotation(), 0.0f);
    EXPECT_TRUE(turned.TransformDirection({1, 0}) == Vector2(1, 0));
    mirrored.SetIdentity();
    // SetIdentity leaves the handedness flag as it was, so a mirrored transform stays mirrored.
    EXPECT_TRUE(mirrored.IsRightHanded());
    Transform2d plain({1, 2}, 0.5f);
    EXPECT_EQ(plain.ToString(), "[(1.00, 2.00),0.5]");
}

TEST(MathHelperExtents, ComposeInvertAndCorners) {
    Vector3 posR;
    Quaternion rotR;
    Quaternion rotA = Quaternion::Euler(0, 90, 0);
    MH::CombineTransforms({1, 0, 0}, rotA, {0, 0, 2}, Quaternion::Euler(10, 0, 0), posR, rotR);
    // The second position is turned by the first rotation before adding: (0, 0, 2) becomes (2, 0,
    // 0), plus (1, 0, 0). Rotations multiply in the same order, first times second.
    EXPECT_TRUE(posR == Vector3(3, 0, 0));
    EXPECT_TRUE(rotR == rotA * Quaternion::Euler(10, 0, 0));
    Vector3 inv;
    Quaternion invRot;
    MH::InvertTransform({1, 2, 3}, rotA, inv, invRot);
    // The inverse must send the original position back to the origin, whichever way the
    // translation is stored.
    EXPECT_TRUE(invRot * Vector3(1, 2, 3) + inv == Vector3::zero());
    // The corner takes the sign of each direction component, and a zero component counts as
    // positive.
    EXPECT_TRUE(MH::GetBoxMaxCorner(Quaternion::identity(), {1, 0, -1}) == Vector3(1, 1, -1));
    // Uses absolute components: 1 x 1 + 2 x 1 + 3 x 0 = 3. Without them the negative x would
    // cancel part of the sum and give 1.
    EXPECT_FLOAT_EQ(MH::ExtentInDirection(Vector3{1, 2, 3}, Vector3{-1, 1, 0}), 3.0f);
    EXPECT_FLOAT_EQ(MH::ExtentInDirection(Vector2{1, 2}, Vector2{-1, 1}), 3.0f);
}

TEST(MathHelperExtents, BoxesThroughTransforms) {
    Quaternion turn = Quaternion::AngleAxis(90, {0, 0, 1});
    // A flat box stays flat: the zero z extent must not pick up thickness from the rotation.
    EXPECT_TRUE(MH::TransformExtents(engine::Matrix4x4::Rotate(turn), {1, 2, 0}) == Vector3(2, 1, 0));
    EXPECT_TRUE(MH::TransformExtents(engine::Matrix4x4::Rotate(turn), {1, 2, 3}) == Vector3(2, 1, 3));
    SimpleTransform st({10, 0, 0}, turn);
    EXPECT_TRUE(MH::TransformExtents(st, {1, 2, 0}) == Vector3(2, 1, 0));
    engine::Bounds b({1, 0, 0}, {2, 4, 6});
    engine::Bounds tb = MH::TransformBounds(st, b);
    // The centre (1, 0, 0) turns to (0, 1, 0) and then moves by (10, 0, 0). The extents (1, 2, 3)
    // swap x and y.
    EXPECT_TRUE(tb.center == Vector3(10, 1, 0));
    EXPECT_TRUE(tb.extents == Vector3(2, 1, 3));
    engine::Bounds back = MH::InverseTransformBounds(st, tb);
    EXPECT_TRUE(back.center == b.center);
    EXPECT_TRUE(back.extents == b.extents);
    engine::Matrix4x4 m = engine::Matrix4x4::TRS({0, 5, 0}, turn, {2, 2, 2});
    engine::Bounds mb = MH::TransformBounds(m, b);
    // The matrix adds a scale of 2: the centre goes to (2, 0, 0), turns to (0, 2, 0) and moves up
    // 5, giving y = 7.
    EXPECT_TRUE(mb.center == Vector3(0, 7, 0));
    EXPECT_TRUE(mb.extents == Vector3(4, 2, 6));
}
