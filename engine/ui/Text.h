#pragma once
// Text with optional rich-text tags, laid out inside its rectangle.
//
// Tags (names are case-insensitive; anything else is shown as written):
//   <b>..</b>  <i>..</i>  <color=#RRGGBB>..</color> (also #RRGGBBAA, #RGB and
//   colour names)  <size=N>..</size>  <link="id">..</link> (or <link=id>).
// Link runs get hit boxes (one per line they cover), so a click can be mapped
// to the link under it: TextLinkHitTest / FindIntersectingLink.
//
// Sizes from tags are clamped to [1, kMaxFontSize]; invalid UTF-8 shows as
// U+FFFD. Layout is cached and redone only when the text, its settings or the
// rectangle's size change.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/gui/GUIStyle.h"  // TextAnchor and FontStyle, shared with the immediate-mode GUI
#include "engine/ui/Graphic.h"

namespace engine {

class Camera;
class Font;
struct AtlasGlyph;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextLinkInfo {
    std::string linkId;
    std::string linkText;           // the link's visible characters (UTF-8)
    int linkTextfirstCharacterIndex = 0;  // index among the visible characters
    int linkTextLength = 0;
    std::vector<Rect> boxes;        // local rectangles, one per line the link covers
    const std::string& GetLinkID() const { return linkId; }
    const std::string& GetLinkText() const { return linkText; }
};

class Text : public Graphic {
public:
    static constexpr int kMaxFontSize = 1000;

    Text();
    ~Text() override;

    const std::string& text() const { return text_; }
    void text(std::string value);
    // Null means the default face.
    Font* font() const { return font_; }
    void font(Font* f);
    int fontSize() const { return fontSize_; }
    void fontSize(int v);
    FontStyle fontStyle() const { return fontStyle_; }
    void fontStyle(FontStyle s);
    TextAnchor alignment() const { return alignment_; }
    void alignment(TextAnchor a);
    bool supportRichText() const { return richText_; }
    void supportRichText(bool v);
    HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
    void horizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return vOverflow_; }
    void verticalOverflow(VerticalWrapMode m);
    float lineSpacing() const { return lineSpacing_; }
    void lineSpacing(float v);

    // Width of the widest line without wrapping, and the height of all lines
    // wrapped at the current width.
    float preferredWidth() const;
    float preferredHeight() const;

    // The visible characters (tags removed).
    const std::string& parsedText() const;
    const std::vector<TextLinkInfo>& linkInfo() const;
    int lineCount() const;

    // The link under a screen point (through `camera`, null for overlay canvases): index into linkInfo(), or -1.
    int TextLinkHitTest(Vector2 screenPoint, const Camera* camera) const;
    // The same for a position whose z is ignored.
    int FindIntersectingLink(const Vector3& position, const Camera* camera) const;
    // The link at a local point, or -1.
    int LinkAtLocalPoint(Vector2 local) const;

    // One placed visible glyph (local coordinates; pen at the baseline).
    struct Glyph {
        std::uint32_t codepoint = 0;
        const Font* face = nullptr;
        float size = 0.0f;
        Vector2 pen{};
        float advance = 0.0f;
        Color color{};
        bool hasColor = false;
        bool italic = false;
        int link = -1;
        int charIndex = 0;
        // Cached atlas lookup.
        mutable const AtlasGlyph* atlas = nullptr;
        mutable int atlasPixelSize = 0;
        mutable std::uint32_t atlasGeneration = 0;
    };
    const std::vector<Glyph>& glyphs() const;

    void SetNativeSize() override;
    void PopulateQuads(const UIDrawContext& ctx, UIDrawList& out) const override;

private:
    void MarkDirty() {
        dirty_ = true;
        MarkQuadsDirty();
    }
    void EnsureLayout() const;
    void DoLayout() const;
    Font* Face() const;

    std::string text_;
    Font* font_ = nullptr;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;

    // ---- layout cache ----
    struct Line {
        int firstGlyph = 0;
        int glyphCount = 0;
        float width = 0.0f;
        float ascent = 0.0f;
        float descent = 0.0f;
        float baseline = 0.0f;
    };
    mutable bool dirty_ = true;
    mutable Vector2 laidOutSize_{-1.0f, -1.0f};
    mutable std::vector<Glyph> glyphs_;
    mutable std::vector<Line> lines_;
    mutable std::vector<float> lineHeights_;
    mutable std::vector<TextLinkInfo> links_;
    mutable std::string parsed_;
    mutable float preferredWidth_ = 0.0f;
    mutable float preferredHeight_ = 0.0f;
    struct RichChar {
        std::uint32_t cp = 0;
        float size = 0.0f;
        Color color{};
        bool hasColor = false;
        bool bold = false;
        bool italic = false;
        int link = -1;
    };
    void Parse() const;
    mutable std::vector<RichChar> chars_;
    mutable std::vector<std::string> linkIds_;
};

}  // namespace engine
