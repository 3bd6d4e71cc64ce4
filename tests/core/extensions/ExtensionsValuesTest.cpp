/*
 * Checks the helpers that return a vector or colour with some components replaced.
 */
#include <gtest/gtest.h>

#include "core/extensions/ExtensionsValues.h"

namespace Ext = TrelkEngine::Extensions;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

TEST(ExtensionsValues, SetReplacesOnlyGivenComponents) {
    EXPECT_TRUE(Ext::Set(Vector3{1, 2, 3}, std::nullopt, 5.0f, std::nullopt) == Vector3(1, 5, 3));
    EXPECT_TRUE(Ext::Set(Vector3{1, 2, 3}) == Vector3(1, 2, 3));
    // An explicit zero counts as given; only nullopt or an omitted argument keeps the old
    // component.
    EXPECT_TRUE(Ext::Set(Vector3{1, 2, 3}, 0.0f, 0.0f, 0.0f) == Vector3::zero());
    EXPECT_TRUE(Ext::Set(Vector2{1, 2}, std::nullopt, -1.0f) == Vector2(1, -1));
    EXPECT_EQ(Ext::Set(Color{0.1f, 0.2f, 0.3f, 0.4f}, std::nullopt, std::nullopt, 1.0f), (Color{0.1f, 0.2f, 1, 0.4f}));
    EXPECT_EQ(Ext::SetAlpha(Color::red(), 0.25f), (Color{1, 0, 0, 0.25f}));
    // Only the colour channels are taken from white; the alpha of 0.5 stays.
    EXPECT_EQ(Ext::SetRGB(Color{0, 0, 0, 0.5f}, Color::white()), (Color{1, 1, 1, 0.5f}));
}
