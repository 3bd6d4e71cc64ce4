// Pixel-to-rectangle arithmetic of the screens: safe-area anchors and pointer
// scaling, and their refusal of an unknown screen size.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shell/screens/detail/ScreenSpace.h"

using TrelkEngine::detail::SafeAreaAnchors;
using TrelkEngine::detail::ScaleToRect;

namespace {

// Calls SafeAreaAnchors and ScaleToRect with literal sizes and checks both ways a call can end:
// true with the result written through the reference parameters, or false with those parameters
// left alone.
TEST(ScreenSpaceTest, SafeAreaAnchorsAreFractionsOfTheScreen) {
    engine::Vector2 mn, mx;
    // The rectangle is given as x, y, width and height, so the upper corner is a sum: 100 + 1080 =
    // 1180 and 50 + 620 = 670, each then divided by the screen size.
    ASSERT_TRUE(SafeAreaAnchors({100, 50, 1080, 620}, {1280, 720}, mn, mx));
    EXPECT_FLOAT_EQ(mn.x, 100.0f / 1280.0f);
    EXPECT_FLOAT_EQ(mn.y, 50.0f / 720.0f);
    EXPECT_FLOAT_EQ(mx.x, 1180.0f / 1280.0f);
    EXPECT_FLOAT_EQ(mx.y, 670.0f / 720.0f);
}

TEST(ScreenSpaceTest, AnUnknownScreenSizeGivesNoAnchorsAndNoScaling) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN has its own entry because every ordered comparison with it is false, so a test for "size
    // <= 0" alone would let it through.
    const engine::Vector2 sizes[] = {{0, 0}, {1280, 0}, {0, 720}, {-1, 720}, {nan, 720}};
    for (const auto& size : sizes) {
        engine::Vector2 mn{7, 7}, mx{7, 7}, scaled{7, 7};
        EXPECT_FALSE(SafeAreaAnchors({0, 0, 10, 10}, size, mn, mx));
        EXPECT_FALSE(ScaleToRect({5, 5}, {100, 100}, size, scaled));
        EXPECT_EQ(mn.x, 7.0f);  // left as they were
        EXPECT_EQ(scaled.y, 7.0f);
    }
}

TEST(ScreenSpaceTest, PointerIsScaledIntoTheRectangle) {
    engine::Vector2 scaled;
    // The pointer's share of the screen is carried over to the rectangle: 640 / 1280 * 1920 = 960
    // and 180 / 720 * 1080 = 270.
    ASSERT_TRUE(ScaleToRect({640, 180}, {1920, 1080}, {1280, 720}, scaled));
    EXPECT_FLOAT_EQ(scaled.x, 960.0f);
    EXPECT_FLOAT_EQ(scaled.y, 270.0f);
}

}  // namespace
