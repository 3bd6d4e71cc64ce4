/*
 * Checks the transform helpers against small hand-worked values. The placement test builds a real
 * Transform in the engine fixture and changes it step by step, so its later expectations depend on
 * the position, rotation and scale set before them. The other tests pass plain values: rectangles,
 * vectors, angles and boxes in one, triangle index lists with callbacks in the other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/extensions/ExtensionsTransform.h"
#include "engine/object/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace Ext = TrelkEngine::Extensions;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

class ExtensionsTransform : public testing_support::EngineFixture {};

TEST_F(ExtensionsTransform, LocalPlacementScalesThenRotatesThenMoves) {
    engine::Transform* t = engine::GameObject::Create("T")->transform();
    t->localPosition({0, 1, 0});
    t->localRotation(Quaternion::AngleAxis(90, {0, 0, 1}));
    // (1, 0, 0) turns to (0, 1, 0) and then moves up by 1. Once x is scaled by 2 it becomes (2, 0,
    // 0) before the turn, ending at (0, 3, 0).
    EXPECT_TRUE(Ext::LocalTransformPoint(*t, {1, 0, 0}) == Vector3(0, 2, 0));
    t->localScale({2, 3, 1});
    EXPECT_TRUE(Ext::LocalTransformPoint(*t, {1, 0, 0}) == Vector3(0, 3, 0));
    // A vector is scaled and turned but not moved; a direction is only turned, so its length stays
    // 1.
    EXPECT_TRUE(Ext::LocalTransformVector(*t, {0, 1, 0}) == Vector3(-3, 0, 0));
    EXPECT_TRUE(Ext::LocalTransformDirection(*t, {0, 1, 0}) == Vector3(-1, 0, 0));
    // For a root transform the local form matches the engine's world transform.
    EXPECT_TRUE(Ext::LocalTransformPoint(*t, {1, 2, 3}) == t->TransformPoint({1, 2, 3}));
}

TEST_F(ExtensionsTransform, RectsVectorsAndAngles) {
    EXPECT_EQ(Ext::Combine(Rect{0, 0, 1, 1}, Rect{2, 3, 1, 1}), (Rect{0, 0, 3, 4}));
    // The union spans x from -1 to 3 and y from 3 to 6, stored as a corner plus width and height.
    EXPECT_EQ(Ext::Combine(Rect{-1, 5, 1, 1}, Rect{2, 3, 1, 1}), (Rect{-1, 3, 4, 3}));
    EXPECT_EQ(Ext::Translate(Rect{1, 2, 3, 4}, 1, -1), (Rect{2, 1, 3, 4}));
    EXPECT_EQ(Ext::Translate(Rect{1, 2, 3, 4}, Vector2{-1, 1}), (Rect{0, 3, 3, 4}));
    EXPECT_TRUE(Ext::Divide({6, 8}, {2, 4}) == Vector2(3, 2));
    EXPECT_TRUE(Ext::Multiply({6, 8}, {2, 4}) == Vector2(12, 32));
    EXPECT_FLOAT_EQ(Ext::SqrMagnitudeXZ({3, 100, 4}), 25.0f);
    EXPECT_FLOAT_EQ(Ext::MagnitudeXZ({3, 100, 4}), 5.0f);
    // Angles wrap into a range that includes -180 but not 180, hence 540 gives -180.
    EXPECT_TRUE(Ext::WrapAngles({190, -190, 540}) == Vector3(-170, 170, -180));
    // Extents stay positive: the quarter turn swaps x and y without the minus sign a rotated point
    // would get.
    EXPECT_TRUE(Ext::TransformExtents(engine::Matrix4x4::Rotate(Quaternion::AngleAxis(90, {0, 0, 1})), {1, 2, 3}) ==
                Vector3(2, 1, 3));
    // Bounds takes a centre and a full size, so size 2 means extents of 1.
    engine::Bounds b = Ext::TransformBounds(engine::Matrix4x4::Translate({1, 0, 0}), engine::Bounds({1, 1, 1}, {2, 2, 2}));
    EXPECT_TRUE(b.center == Vector3(2, 1, 1));
    EXPECT_TRUE(b.extents == Vector3(1, 1, 1));
}

TEST_F(ExtensionsTransform, TriangleWalks) {
    // Seven indices make two whole triangles; the leftover 9 must never reach a callback. The
    // first callback argument is the triangle's number, not its offset in the list.
    const std::vector<int32_t> seven = {0, 1, 2, 2, 1, 3, 9};
    std::vector<std::vector<int32_t>> seen;
    Ext::ForEachTriangle(seven, [&](int32_t t, int32_t a, int32_t b, int32_t c) { seen.push_back({t, a, b, c}); });
    EXPECT_EQ(seen, (std::vector<std::vector<int32_t>>{{0, 0, 1, 2}, {1, 2, 1, 3}}));
    EXPECT_EQ(Ext::FindTriangle(seven, [](int32_t, int32_t a, int32_t, int32_t) { return a == 2; }), 1);
    EXPECT_EQ(Ext::FindTriangle(seven, [](int32_t, int32_t, int32_t, int32_t c) { return c == 9; }), -1);
    // With no triangles the result is -1 even though the predicate accepts everything. A null
    // callback is tolerated too, as the next two calls show.
    EXPECT_EQ(Ext::FindTriangle({}, [](int32_t, int32_t, int32_t, int32_t) { return true; }), -1);
    EXPECT_EQ(Ext::FindTriangle(seven, nullptr), -1);
    Ext::ForEachTriangle(seven, nullptr);
    int calls = 0;
    Ext::ForEachTriangle({}, [&](int32_t, int32_t, int32_t, int32_t) { ++calls; });
    EXPECT_EQ(calls, 0);
}
