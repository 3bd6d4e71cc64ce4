// Texture pixels, decoding and encoding.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// The suite needs no state of its own; each test builds the textures it uses.
class TextureTest : public testing_support::EngineFixture {};

// Encodes a w by h image of one colour at quality 95, with three bytes per pixel and no alpha. stb
// may hand over the encoded data in several pieces, so the callback appends each one instead of
// assigning.
std::vector<std::uint8_t> Jpeg(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < w * h; ++i) rgb.insert(rgb.end(), {r, g, b});
    std::vector<std::uint8_t> out;
    stbi_write_jpg_to_func(
        [](void* ctx, void* data, int size) {
            // stb takes a plain C function pointer, which a lambda can become only without
            // captures, so the output vector travels through ctx.
            auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
            v->insert(v->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &out, w, h, 3, rgb.data(), 95);
    return out;
}

TEST_F(TextureTest, PngRoundTripKeepsPixelsAndOrientation) {
    // Width and height differ and the marked corners are opposite, so swapped sizes or flipped
    // rows would show.
    Texture2D t(3, 2);
    t.SetPixel(0, 0, Color::red());    // bottom-left
    t.SetPixel(2, 1, Color::blue());   // top-right
    t.SetPixel(1, 1, Color{0, 1, 0, 0.5f});
    const auto png = t.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    // In the file the top row comes first, as every image viewer expects.
    int w = 0, h = 0, c = 0;
    // Read with stb directly: a flip made by both EncodeToPNG and LoadImage would cancel out in
    // the round trip below. Asking for 4 channels fixes the stride used in the index sums.
    stbi_uc* px = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &c, 4);
    ASSERT_TRUE(px);
    // Byte index is (row * width + column) * 4 + channel, here (0 * 3 + 2) * 4 + 2 = 10.
    EXPECT_EQ(px[(0 * 3 + 2) * 4 + 2], 255);  // first row, last pixel: blue
    EXPECT_EQ(px[(1 * 3 + 0) * 4 + 0], 255);  // last row, first pixel: red
    stbi_image_free(px);

    // Starts at another size, so the load has to resize it.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.GetPixels32(), t.GetPixels32());
    EXPECT_EQ(back.memoryBytes(), 3 * 2 * 4);
}

TEST_F(TextureTest, JpegDecodes) {
    const auto jpg = Jpeg(16, 8, 200, 40, 40);
    auto t = Texture2D::FromImage(jpg, "photo");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name(), "photo");
    EXPECT_EQ(t->width(), 16);
    EXPECT_EQ(t->height(), 8);
    const Color32 p = t->GetPixel32(5, 5);
    // JPEG is lossy, so colours get a tolerance; it stores no alpha, so that must be exactly
    // opaque.
    EXPECT_NEAR(p.r, 200, 6);
    EXPECT_NEAR(p.g, 40, 6);
    EXPECT_EQ(p.a, 255);
}

TEST_F(TextureTest, BadBytesAreRefusedAndKeepThePixels) {
    Texture2D t(2, 2);
    t.Fill(Color::green());
    const std::uint64_t version = t.version();
    const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    EXPECT_FALSE(t.LoadImage(junk));
    EXPECT_FALSE(t.LoadImage(nullptr, 0));
    auto png = t.EncodeToPNG();
    // Half of the file still begins with the PNG signature, unlike the junk above.
    png.resize(png.size() / 2);  // truncated file
    EXPECT_FALSE(t.LoadImage(png));
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.GetPixel(1, 1), Color::green());
    EXPECT_EQ(t.version(), version);
    // Counted before the FromImage call below, so the three errors belong to the three refused
    // loads.
    EXPECT_EQ(CountLogs(LogType::Error), 3);
    EXPECT_EQ(Texture2D::FromImage(junk), nullptr);
}

TEST_F(TextureTest, PixelAccessWrapsClampsAndIgnoresOutOfRangeWrites) {
    Texture2D t(4, 4);
    t.SetPixel(0, 0, Color::red());
    t.SetPixel(3, 3, Color::blue());
    t.SetPixel(-1, 0, Color::white());  // ignored
    t.SetPixel(4, 0, Color::white());   // ignored
    EXPECT_EQ(t.GetPixel(4, 4), Color::red());      // repeat: wraps to (0, 0)
    EXPECT_EQ(t.GetPixel(-1, -1), Color::blue());   // wraps to (3, 3)
    t.wrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(t.GetPixel(100, 100), Color::blue());
    EXPECT_EQ(t.GetPixel(-100, -100), Color::red());
    // Had writes wrapped as reads do, (-1, 0) would have painted (3, 0) white.
    int whites = 0;
    for (const Color32& c : t.GetPixels32()) whites += c == Color32{255, 255, 255, 255};
    EXPECT_EQ(whites, 0);
    // Bilinear halfway between the two corner pixels of a 2 x 1 texture.
    Texture2D pair(2, 1);
    pair.wrapMode(TextureWrapMode::Clamp);
    pair.SetPixel(0, 0, Color::black());
    pair.SetPixel(1, 0, Color::white());
    EXPECT_NEAR(pair.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-3f);
    EXPECT_EQ(pair.GetPixelBilinear(std::nanf(""), 0.5f), Color::clear());
}

TEST_F(TextureTest, SizesAreCheckedAndAlphaTexturesReadWhite) {
    Texture2D t(2, 2);
    EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(3)));
    // 16 bytes is the right size for 2 x 2 RGBA32, so the null pointer is the reason for refusal.
    EXPECT_FALSE(t.LoadRawTextureData(nullptr, 16));
    const std::vector<std::uint8_t> raw(15);
    EXPECT_FALSE(t.LoadRawTextureData(raw.data(), raw.size()));
    EXPECT_FALSE(t.Reinitialize(0, 5));
    EXPECT_EQ(t.width(), 2);
    Texture2D a(8, 2, TextureFormat::Alpha8);
    EXPECT_EQ(a.memoryBytes(), 16);
    // Only alpha is stored: 0.5 * 255 = 127.5 is rounded to 128, and the colour channels read back
    // as 255.
    a.SetPixel(1, 1, Color{0.2f, 0.3f, 0.4f, 0.5f});
    const Color32 p = a.GetPixel32(1, 1);
    EXPECT_EQ(p, (Color32{255, 255, 255, 128}));
    EXPECT_STREQ(TextureFormatName(a.format()), "Alpha8");
    // The levels are 64, 32, 16, 8, 4, 2 and 1, which makes seven.
    Texture2D mipped(64, 64, TextureFormat::RGBA32, true);
    EXPECT_EQ(mipped.mipmapCount(), 7);
    EXPECT_GT(mipped.memoryBytes(), 64 * 64 * 4);
}

TEST_F(TextureTest, SpriteUvRectIsItsRectInTextureCoordinates) {
    auto tex = std::make_shared<Texture2D>(200, 100);
    // 50 / 200, 25 / 100, 100 / 200 and 50 / 100 give the rect expected below.
    auto s = Sprite::Create(tex, {50, 25, 100, 50});
    EXPECT_EQ(s->uvRect(), (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
    EXPECT_EQ(Sprite::Create(tex)->uvRect(), (Rect{0, 0, 1, 1}));
}

}  // namespace
