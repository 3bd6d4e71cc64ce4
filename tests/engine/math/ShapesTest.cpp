/*
 * Checks planes, rays, boxes, rectangles and colours against small cases worked out by hand. Many
 * checks set a shape in one form and read it back in another, such as centre and size against min
 * and max corners. Edges matter most: box faces count as inside and as touching, while a
 * rectangle's max edges are outside.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"

using namespace engine;

TEST(Plane, SignsFollowTheNormal) {
    Plane p(Vector3::up(), Vector3{0, 2, 0});
    // Points on the plane satisfy Dot(normal, point) + distance = 0, so a plane facing up at
    // height 2 stores -2. A point at height 5 is then 5 - 2 = 3 in front.
    EXPECT_FLOAT_EQ(p.distance, -2.0f);
    struct Case { Vector3 point; float dist; bool side; };
    // A point on the plane itself, at distance 0, is not on the positive side.
    const Case cases[] = {{{0, 5, 0}, 3, true}, {{7, 2, -3}, 0, false}, {{0, -1, 0}, -3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.ToString());
        EXPECT_NEAR(p.GetDistanceToPoint(c.point), c.dist, 1e-5f);
        EXPECT_EQ(p.GetSide(c.point), c.side);
    }
    EXPECT_TRUE(Near3(p.ClosestPointOnPlane({3, 9, 4}), {3, 2, 4}));
    p.Flip();
    EXPECT_TRUE(p.GetSide({0, -1, 0}));
    // Three points wound clockwise seen from above face up: (b - a) x (c - a).
    Plane tri(Vector3{0, 0, 0}, Vector3{0, 0, 1}, Vector3{1, 0, 0});
    // Here b - a is forward and c - a is right, and their cross product is {0, 1, 0}. Swapping b
    // and c would turn the normal down.
    EXPECT_TRUE(Near3(tri.normal, Vector3::up()));
    Plane moved = Plane::Translate(Plane(Vector3::up(), 0.0f), {0, 3, 0});
    EXPECT_NEAR(moved.GetDistanceToPoint({0, 3, 0}), 0.0f, 1e-6f);
}

TEST(Plane, Raycast) {
    Plane p(Vector3::up(), Vector3::zero());
    float enter = -1;
    // The ray normalises {0, -2, 0}, so enter is a length, 10, and not the 5 steps of the vector
    // given.
    EXPECT_TRUE(p.Raycast(Ray({0, 10, 0}, {0, -2, 0}), enter));
    EXPECT_NEAR(enter, 10.0f, 1e-5f);
    // Both misses below return false, and enter tells them apart: negative when the plane lies
    // behind the origin, 0 when the ray runs parallel.
    EXPECT_FALSE(p.Raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));
    EXPECT_NEAR(enter, -10.0f, 1e-5f);
    EXPECT_FALSE(p.Raycast(Ray({0, 10, 0}, {1, 0, 0}), enter));
    EXPECT_EQ(enter, 0.0f);
    Ray r({1, 1, 1}, {0, 0, 5});
    EXPECT_TRUE(Near3(r.direction, Vector3::forward()));
    EXPECT_TRUE(Near3(r.GetPoint(2), {1, 1, 3}));
}

TEST(Bounds, EncapsulateGrowsToCoverPointsAndBoxes) {
    Bounds b({1, 1, 1}, Vector3::zero());
    b.Encapsulate(Vector3{3, -1, 1});
    EXPECT_TRUE(Near3(b.min(), {1, -1, 1}));
    EXPECT_TRUE(Near3(b.max(), {3, 1, 1}));
    // This box spans -1 to 1 in x and y and 4 to 6 in z, so x grows down to -1 and z up to 6.
    b.Encapsulate(Bounds({0, 0, 5}, {2, 2, 2}));
    EXPECT_TRUE(Near3(b.min(), {-1, -1, 1}));
    EXPECT_TRUE(Near3(b.max(), {3, 1, 6}));
    EXPECT_TRUE(Near3(b.center, {1, 0, 3.5f}));
    // A point already inside changes nothing.
    Bounds before = b;
    b.Encapsulate(Vector3{0, 0, 2});
    EXPECT_EQ(b, before);
    // The amount is added to the full size, half on each side: {4, 2, 5} becomes {6, 4, 7}.
    b.Expand(2);
    EXPECT_TRUE(Near3(b.size(), {6, 4, 7}));
    b.SetMinMax({0, 0, 0}, {2, 4, 6});
    EXPECT_TRUE(Near3(b.extents, {1, 2, 3}));
}

TEST(Bounds, ContainmentDistanceAndIntersection) {
    Bounds b(Vector3::zero(), {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(Near3(b.ClosestPoint({5, 0.5f, -3}), {1, 0.5f, -1}));
    EXPECT_NEAR(b.SqrDistance({4, 0, 0}), 9.0f, 1e-5f);
    EXPECT_EQ(b.SqrDistance({0.5f, 0, 0}), 0.0f);
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
    EXPECT_FALSE(b.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));

    float d = -1;
    EXPECT_TRUE(b.IntersectRay(Ray({-5, 0, 0}, Vector3::right()), d));
    EXPECT_NEAR(d, 4.0f, 1e-5f);
    // A ray that starts inside hits at distance 0, not at the far face.
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3::zero(), Vector3::up()), d));
    EXPECT_EQ(d, 0.0f);
    EXPECT_FALSE(b.IntersectRay(Ray({-5, 0, 0}, Vector3::left()), d));
    EXPECT_FALSE(b.IntersectRay(Ray({-5, 3, 0}, Vector3::right()), d));
    EXPECT_TRUE(b.IntersectRay(Ray({-5, -5, 0}, {1, 1, 0})));
}

TEST(Rect, EdgesContainsAndOverlaps) {
    Rect r{10, 20, 30, 40};
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.center(), (Vector2{25, 40}));
    r.xMin(0);
    EXPECT_EQ(r.width, 40.0f);  // the max edge stays
    EXPECT_EQ(r.xMax(), 40.0f);
    r.yMax(100);
    EXPECT_EQ(r.height, 80.0f);
    EXPECT_TRUE(r.Contains({0, 20}));
    EXPECT_FALSE(r.Contains({40, 20}));  // max edges are outside
    EXPECT_TRUE(r.Overlaps(Rect{39, 99, 5, 5}));
    EXPECT_FALSE(r.Overlaps(Rect{40, 20, 5, 5}));
    // A negative size puts the max edge below the min edge, so no point can lie between them
    // unless the last argument allows inversion.
    Rect inverted{10, 10, -10, -10};
    EXPECT_FALSE(inverted.Contains({5, 5}));
    EXPECT_TRUE(inverted.Contains({5, 5}, true));
    EXPECT_TRUE(inverted.Overlaps(Rect{4, 4, 2, 2}, true));
    EXPECT_FALSE(inverted.Overlaps(Rect{4, 4, 2, 2}));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), (Rect{1, 2, 3, 6}));
    Rect u{0, 0, 10, 20};
    EXPECT_EQ(Rect::NormalizedToPoint(u, {0.5f, 0.25f}), (Vector2{5, 5}));
    // Both directions clamp: {2, -1} is taken as {1, 0}, and below 30 / 20 = 1.5 becomes 1.
    EXPECT_EQ(Rect::NormalizedToPoint(u, {2, -1}), (Vector2{10, 0}));
    EXPECT_EQ(Rect::PointToNormalized(u, {5, 30}), (Vector2{0.5f, 1}));
}

TEST(Color, NamedLerpAndOperators) {
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::grey(), Color::gray());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3), Color::white());
    EXPECT_EQ(Color::red() + Color::blue(), (Color{1, 0, 1, 2}));
    EXPECT_EQ(Color::white() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    // Channels are clamped first, then rounded: 0.5 * 255 = 127.5 gives 128.
    EXPECT_EQ(Color32::FromColor({1.2f, 0.5f, -1, 1}), (Color32{255, 128, 0, 255}));
    float h, s, v;
    Color::RGBToHSV(Color::cyan(), h, s, v);
    EXPECT_NEAR(h, 0.5f, 1e-5f);
    EXPECT_EQ(Color::HSVToRGB(h, s, v), Color::cyan());
}

TEST(Color, HtmlStrings) {
    struct Case { const char* text; bool ok; Color32 c; };
    // Short forms double each digit, so 8 becomes 88 in hex, which is 136. Four digits include
    // alpha: #FF80 is 255, 255, 136, 0 and not a cut-off long form.
    const Case cases[] = {
        {"#FF8000", true, {255, 128, 0, 255}},
        {"#ff800080", true, {255, 128, 0, 128}},
        {"#F80", true, {255, 136, 0, 255}},
        {"#F808", true, {255, 136, 0, 136}},
        {"red", true, {255, 0, 0, 255}},
        {"#FF80", true, {255, 255, 136, 0}},
        {"#GG0000", false, {}},
        {"#12345", false, {}},
        {"#123456789", false, {}},
        {"FF0000", false, {}},
        {"", false, {}},
        {"#", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A known colour shows that a failed parse leaves out untouched.
        Color out = Color::magenta();
        ASSERT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok);
        if (c.ok) EXPECT_EQ(Color32::FromColor(out), c.c);
        else EXPECT_EQ(out, Color::magenta());
    }
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB({1, 0.5f, 0, 0.25f}), "FF8000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA({1, 0.5f, 0, 0.25f}), "FF800040");
}
