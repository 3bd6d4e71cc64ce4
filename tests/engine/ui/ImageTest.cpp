// Images: sprites give the texture, uv and native size; preserveAspect fits
// the sprite inside the rectangle; filled images draw a fraction of themselves.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

// Builds one canvas and a 32 x 32 sprite cut from a 64 x 32 texture, then compares the quads drawn
// for images with hand-computed screen and uv rectangles. Tests change an image and call Quads()
// again, because a list taken earlier is a copy that keeps the old state. The fixture owns the
// sprite, and images merely refer to it.
class ImageTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas("Canvas");
        texture = std::make_shared<Texture2D>(64, 32);
        sprite = Sprite::Create(texture, Rect{0, 0, 32, 32});  // the left half
    }
    Canvas* canvas = nullptr;
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<Sprite> sprite;
};

TEST_F(ImageTest, ASpriteGivesTheTextureUvAndNativeSize) {
    Image* img = MakeImage(canvas->transform(), "Icon", {0, 0}, {100, 100});
    std::vector<UIQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, nullptr);  // no sprite: a plain rectangle
    img->sprite(sprite.get());
    quads = Quads();
    EXPECT_EQ(quads[0].texture, texture.get());
    // The sprite takes 32 of 64 texels across and the full height, hence a uv width of 0.5 and a
    // height of 1.
    EXPECT_EQ(quads[0].uv, (Rect{0, 0, 0.5f, 1}));
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), (Vector2{32, 32}));
    sprite.reset();  // the asset goes: the image falls back to a plain rectangle
    // The fixture held the last owning pointer, so the image must notice the loss instead of
    // keeping a stale address.
    EXPECT_EQ(img->sprite(), nullptr);
    EXPECT_EQ(Quads()[0].texture, nullptr);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteCentredOnThePivot) {
    Image* img = MakeImage(canvas->transform(), "Icon", {0, 0}, {200, 100});
    img->sprite(sprite.get());
    img->preserveAspect(true);
    // The square sprite is limited by the height of 100, and the spare 100 pixels of width are
    // split evenly by the central pivot.
    EXPECT_EQ(img->DrawRect(), (Rect{-50, -50, 100, 100}));
    // With the pivot at the lower left, that corner moves to the screen centre and the spare width
    // all falls on the right.
    img->rectTransform()->pivot({0, 0});
    EXPECT_EQ(img->DrawRect(), (Rect{0, 0, 100, 100}));
    const std::vector<UIQuad> quads = Quads();
    EXPECT_EQ(quads[0].corners[0], (Vector2{400, 300}));
    EXPECT_EQ(quads[0].corners[2], (Vector2{500, 400}));
    // The hit area stays the whole rectangle.
    EXPECT_EQ(TopHit({590, 350}), "Icon");
}

TEST_F(ImageTest, FilledImagesDrawTheFilledFraction) {
    Image* img = MakeImage(canvas->transform(), "Bar", {0, 0}, {200, 20});
    img->sprite(sprite.get());
    img->type(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect screen;
        Rect uv;
    };
    // The full bar spans x 300 to 500 and y 290 to 310. Origin 1 fills from the right or the top:
    // a quarter is 50 pixels starting at 450, with uv from 0.5 - 0.125 = 0.375. Screen and uv
    // shrink together, so the sprite is cut off, not squeezed.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {300, 290, 50, 20}, {0, 0, 0.125f, 1}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {450, 290, 50, 20}, {0.375f, 0, 0.125f, 1}},
        {Image::FillMethod::Vertical, 0, 0.5f, {300, 290, 200, 10}, {0, 0, 0.5f, 0.5f}},
        {Image::FillMethod::Vertical, 1, 0.5f, {300, 300, 200, 10}, {0, 0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        img->fillMethod(c.method);
        img->fillOrigin(c.origin);
        img->fillAmount(c.amount);
        const std::vector<UIQuad> quads = Quads();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(Rect::MinMaxRect(quads[0].corners[0].x, quads[0].corners[0].y, quads[0].corners[2].x,
                                   quads[0].corners[2].y),
                  c.screen);
        EXPECT_EQ(quads[0].uv, c.uv);
    }
    img->fillAmount(0.0f);
    EXPECT_TRUE(Quads().empty());
    // NaN passes through plain comparisons unnoticed, so it needs its own check; it ends up as 0,
    // while 7 is clamped to 1.
    img->fillAmount(std::nanf(""));
    EXPECT_EQ(img->fillAmount(), 0.0f);
    img->fillAmount(7.0f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
}

TEST_F(ImageTest, TheRendererCollectsTheUIQuadsEachFrame) {
    MakeImage(canvas->transform(), "A", {0, 0}, {10, 10});
    MakeImage(canvas->transform(), "B", {20, 0}, {10, 10});
    UIDrawList list;
    UIDrawList::Collect(list);  // as the renderer does
    ASSERT_EQ(list.size(), 2u);
    // Siblings are collected in tree order, so B is second. Its centre is (420, 300), and half of
    // its size of 10 gives the corner (415, 295).
    EXPECT_EQ(list.quads()[1].corners[0], (Vector2{415, 295}));
}

}  // namespace
