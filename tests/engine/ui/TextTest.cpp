// Rich text: tags and their styles, UTF-8, wrapping and alignment, preferred
// sizes, link boxes and link hit tests from screen points, glyph quads.
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;
using ui_test::UIFixture;

namespace {

class TextTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        ASSERT_NE(Font::Default(), nullptr) << "the default font face is missing";
        canvas = MakeCanvas("Canvas");
    }
    Text* MakeText(const std::string& s, Vector2 size = {400, 200}, int fontSize = 20) {
        RectTransform* rt = MakeRect(canvas->transform(), "Text", {0, 0}, size);
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->fontSize(fontSize);
        t->text(s);
        return t;
    }
    Canvas* canvas = nullptr;
};

TEST_F(TextTest, TagsAreRemovedAndStyleTheirRuns) {
    Text* t = MakeText("a<b>b</b><i>c</i><color=#FF0000>d</color><size=40>e</size><COLOR=#00ff0080>f</color>");
    EXPECT_EQ(t->parsedText(), "abcdef");
    const auto& g = t->glyphs();
    ASSERT_EQ(g.size(), 6u);
    EXPECT_EQ(g[0].face, Font::Default());
    EXPECT_EQ(g[1].face, Font::DefaultBold());
    EXPECT_TRUE(g[2].italic);
    EXPECT_FALSE(g[3].italic);
    EXPECT_TRUE(g[3].hasColor);
    EXPECT_EQ(g[3].color, Color::red());
    EXPECT_FLOAT_EQ(g[4].size, 40.0f);
    EXPECT_FLOAT_EQ(g[5].size, 20.0f);
    EXPECT_EQ(g[5].color, (Color{0, 1, 0, 128.0f / 255.0f}));
}

TEST_F(TextTest, SizesNestAndAreClamped) {
    Text* t = MakeText("<size=10>a<size=+5>b<size=200%>c</size></size>d</size>e<size=-50>f</size><size=99999>g</size>");
    t->horizontalOverflow(HorizontalWrapMode::Overflow);
    t->verticalOverflow(VerticalWrapMode::Overflow);
    const auto& g = t->glyphs();
    ASSERT_EQ(g.size(), 7u);
    const float expected[] = {10, 15, 30, 10, 20, 1, static_cast<float>(Text::kMaxFontSize)};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(g[i].size, expected[i]) << i;
}

TEST_F(TextTest, UnknownOrBrokenTagsAreShownAsWritten) {
    struct Case {
        const char* in;
        const char* shown;
    };
    const Case cases[] = {
        {"<unknown>x", "<unknown>x"},
        {"a < b", "a < b"},
        {"<b", "<b"},
        {"<color=nothex>x</color>", "<color=nothex>x"},
        {"<size=big>x", "<size=big>x"},
        {"</b>x</i>", "x"},  // stray closing tags go silently
        {"<<b>>", "<>"},
    };
    for (const Case& c : cases) {
        Text* t = MakeText(c.in);
        EXPECT_EQ(t->parsedText(), c.shown) << c.in;
    }
    Text* plain = MakeText("<b>x</b>");
    plain->supportRichText(false);
    EXPECT_EQ(plain->parsedText(), "<b>x</b>");
}

TEST_F(TextTest, MalformedUtf8ShowsAsReplacementCharacters) {
    // A stray byte, a three-byte sequence cut short, an overlong '/', a lone continuation byte.
    Text* t = MakeText(std::string("ok\xC3\xA9\xFF\xE2\x82z\xC0\xAF\x80") + "!");
    EXPECT_EQ(t->parsedText(), "ok\xC3\xA9\xEF\xBF\xBD\xEF\xBF\xBDz\xEF\xBF\xBD\xEF\xBF\xBD!");
    const auto& g = t->glyphs();
    ASSERT_EQ(g.size(), 9u);
    EXPECT_EQ(g[2].codepoint, 0xE9u);
    EXPECT_EQ(g[3].codepoint, 0xFFFDu);
    EXPECT_EQ(g[4].codepoint, 0xFFFDu);
    EXPECT_EQ(g[5].codepoint, static_cast<std::uint32_t>('z'));
    EXPECT_EQ(g[6].codepoint, 0xFFFDu);
}

TEST_F(TextTest, LinesWrapAtWordsAndAlign) {
    Text* t = MakeText("aaa bbb ccc", {0, 200});
    t->horizontalOverflow(HorizontalWrapMode::Overflow);
    const float wordWidth = t->glyphs()[2].pen.x + t->glyphs()[2].advance - t->glyphs()[0].pen.x;
    RectTransform* rt = t->rectTransform();
    rt->sizeDelta({wordWidth * 2.5f, 200});  // two words fit, not three
    t->horizontalOverflow(HorizontalWrapMode::Wrap);
    EXPECT_EQ(t->lineCount(), 2);
    const auto& g = t->glyphs();
    ASSERT_EQ(g.size(), 11u - 1u);  // the space at the break is dropped
    EXPECT_EQ(g[8].codepoint, static_cast<std::uint32_t>('c'));
    EXPECT_LT(g[8].pen.y, g[0].pen.y);
    EXPECT_NEAR(g[0].pen.x, rt->rect().xMin(), 1e-3f);  // upper left
    EXPECT_NEAR(g[0].pen.y + 20 * Font::Default()->ascent(), rt->rect().yMax(), 1e-3f);
    EXPECT_NEAR(t->preferredHeight(), 40.0f, 1e-3f);  // two lines of size 20
    EXPECT_GT(t->preferredWidth(), wordWidth * 2.5f);  // unwrapped

    t->alignment(TextAnchor::LowerRight);
    const auto& g2 = t->glyphs();
    EXPECT_NEAR(g2[10 - 1].pen.x + g2[10 - 1].advance, rt->rect().xMax(), 1e-3f);
    t->alignment(TextAnchor::MiddleCenter);
    EXPECT_NEAR(t->glyphs()[0].pen.y + 20 * Font::Default()->ascent(), 20.0f, 1e-3f);  // block of 40 centred

    // A word longer than the line is broken inside it; no wrapping at all with overflow.
    t->text("abcdefghijklmnopqrstuvwxyz");
    EXPECT_GT(t->lineCount(), 1);
    t->horizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->lineCount(), 1);
}

TEST_F(TextTest, LinesThatDoNotFitAreTruncatedUnlessOverflowIsAllowed) {
    Text* t = MakeText("one\ntwo\nthree", {300, 45});
    EXPECT_EQ(t->lineCount(), 2);
    EXPECT_EQ(t->glyphs().size(), 6u);
    EXPECT_NEAR(t->preferredHeight(), 60.0f, 1e-3f);
    t->verticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(t->lineCount(), 3);
    t->text("a\n");
    EXPECT_EQ(t->lineCount(), 2);  // the empty line after a final break counts
}

TEST_F(TextTest, LinksGetBoxesAndAreHitFromScreenPoints) {
    Text* t = MakeText("Read the <link=\"terms\">terms</link> and <link=privacy>privacy note</link>.", {2000, 100});
    ASSERT_EQ(t->linkInfo().size(), 2u);
    const TextLinkInfo& terms = t->linkInfo()[0];
    EXPECT_EQ(terms.GetLinkID(), "terms");
    EXPECT_EQ(terms.GetLinkText(), "terms");
    EXPECT_EQ(terms.linkTextfirstCharacterIndex, 9);
    EXPECT_EQ(terms.linkTextLength, 5);
    EXPECT_EQ(t->linkInfo()[1].linkId, "privacy");
    ASSERT_EQ(terms.boxes.size(), 1u);

    Step();
    // Screen 800 x 600, scale 1: local (0, 0) of the text is screen (400, 300).
    const Rect box = terms.boxes[0];
    const Vector2 toScreen{400, 300};
    EXPECT_EQ(t->TextLinkHitTest(box.center() + toScreen, nullptr), 0);
    EXPECT_EQ(t->FindIntersectingLink(Vector3(box.center().x + 400, box.center().y + 300, 0), nullptr), 0);
    const Rect box2 = t->linkInfo()[1].boxes[0];
    EXPECT_EQ(t->TextLinkHitTest(box2.center() + toScreen, nullptr), 1);
    EXPECT_EQ(t->TextLinkHitTest(Vector2{box.xMin() - 5, box.center().y} + toScreen, nullptr), -1);  // "the "
    EXPECT_EQ(t->TextLinkHitTest(Vector2{box.center().x, box.yMax() + 5} + toScreen, nullptr), -1);
}

TEST_F(TextTest, ALinkThatWrapsHasOneBoxPerLine) {
    Text* t = MakeText("see <link=id>two words</link>", {0, 200});
    const float seeWidth = t->preferredWidth();
    t->rectTransform()->sizeDelta({seeWidth * 0.7f, 200});
    ASSERT_EQ(t->linkInfo().size(), 1u);
    const auto& boxes = t->linkInfo()[0].boxes;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_LT(boxes[1].y, boxes[0].y);
    EXPECT_EQ(t->LinkAtLocalPoint(boxes[1].center()), 0);
}

TEST_F(TextTest, GlyphsBecomeAtlasQuadsInTheTextColour) {
    Text* t = MakeText("Hi <color=#0000FF>you</color>");
    t->color(Color{1, 1, 1, 0.5f});
    std::vector<UIQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 5u);  // the space draws nothing
    for (const UIQuad& q : quads) {
        EXPECT_EQ(q.texture, FontAtlas::Shared().texture());
        EXPECT_GT(q.corners[2].x, q.corners[0].x);
        EXPECT_GT(q.corners[2].y, q.corners[0].y);
        EXPECT_GT(q.uv.width, 0.0f);
        EXPECT_GT(q.uv.height, 0.0f);
    }
    EXPECT_EQ(quads[0].color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(quads[4].color, Color::blue());
    // The atlas holds coverage where the glyph was rasterised ('H': its two stems
    // cover the left and right columns of its box, bottom to top).
    const FontAtlas& atlas = FontAtlas::Shared();
    const int x0 = static_cast<int>(std::lround(quads[0].uv.xMin() * atlas.width()));
    const int y0 = static_cast<int>(std::lround(quads[0].uv.yMin() * atlas.height()));
    const int w = static_cast<int>(std::lround(quads[0].uv.width * atlas.width()));
    const int h = static_cast<int>(std::lround(quads[0].uv.height * atlas.height()));
    auto at = [&](int x, int y) { return atlas.pixels()[static_cast<std::size_t>(y * atlas.width() + x)]; };
    int covered = 0;
    for (int y = y0; y < y0 + h; ++y) covered += at(x0 + 1, y) > 128 && at(x0 + w - 2, y) > 128;
    EXPECT_GT(covered, h * 3 / 4);
    // The crossbar is at mid height, not at the top or bottom.
    EXPECT_GT(at(x0 + w / 2, y0 + h / 2), 128);
    EXPECT_LT(at(x0 + w / 2, y0 + 1), 64);
    EXPECT_LT(at(x0 + w / 2, y0 + h - 2), 64);

    // The texture the quads sample is the atlas, in the same rows.
    const Texture2D* tex = FontAtlas::Shared().texture();
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->format(), TextureFormat::Alpha8);
    EXPECT_EQ(tex->width(), atlas.width());
    EXPECT_EQ(tex->height(), atlas.height());
    EXPECT_GT(tex->GetPixel(x0 + 1, y0 + h / 2).a, 0.5f);
    // Glyphs new this frame reach the texture (a new version for the GPU) in the same frame.
    const std::uint64_t before = tex->version();
    t->text("\xCE\xA9");  // a glyph not drawn before
    quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_GT(tex->version(), before);
    float most = 0.0f;
    for (float fx = 0.1f; fx < 1.0f; fx += 0.1f)
        for (float fy = 0.1f; fy < 1.0f; fy += 0.1f)
            most = std::max(most, tex->GetPixelBilinear(quads[0].uv.x + quads[0].uv.width * fx,
                                                        quads[0].uv.y + quads[0].uv.height * fy).a);
    EXPECT_GT(most, 0.5f);
    t->text("Hi <color=#0000FF>you</color>");

    // Rows run upwards like texture coordinates: a 'T' has its bar in its top rows.
    t->text("T");
    quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    const int tx = static_cast<int>(std::lround(quads[0].uv.xMin() * atlas.width()));
    const int ty = static_cast<int>(std::lround(quads[0].uv.yMin() * atlas.height()));
    const int th = static_cast<int>(std::lround(quads[0].uv.height * atlas.height()));
    EXPECT_GT(at(tx + 1, ty + th - 2), 128);  // top-left: the bar
    EXPECT_LT(at(tx + 1, ty + 1), 64);        // bottom-left: empty
}

TEST_F(TextTest, LayoutIsRedoneOnlyWhenSomethingChanges) {
    Text* t = MakeText("cached");
    const Text::Glyph* first = t->glyphs().data();
    const float x = first->pen.x;
    t->text("cached");  // same text
    t->glyphs();
    EXPECT_EQ(t->glyphs()[0].pen.x, x);
    t->rectTransform()->sizeDelta({100, 200});
    EXPECT_NE(t->glyphs()[0].pen.x, x);
}

}  // namespace
