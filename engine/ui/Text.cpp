// Text: rich-text parsing, line layout, link boxes and glyph quads.
//
// Index
//   1. Settings
//   2. Parsing (tags, UTF-8)
//   3. Layout (lines, alignment, truncation, links)
//   4. Queries (preferred size, link hit tests)
//   5. Quads

#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/transform/RectTransform.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// ---------------------------------------------------------------------------
// 1. Settings
// ---------------------------------------------------------------------------

Text::Text() = default;
Text::~Text() = default;

void Text::text(std::string value) {
    // An equal value returns before MarkDirty, so assigning the same text every frame keeps the
    // cached layout. The other setters follow the same pattern.
    if (value == text_) return;
    text_ = std::move(value);
    MarkDirty();
}
void Text::font(Font* f) {
    if (f == font_) return;
    font_ = f;
    MarkDirty();
}
void Text::fontSize(int v) {
    // Clamping comes before the comparison, so an out-of-range value that clamps to the current
    // size causes no new layout. Zero is allowed here, while sizes from tags start at 1.
    v = std::clamp(v, 0, kMaxFontSize);
    if (v == fontSize_) return;
    fontSize_ = v;
    MarkDirty();
}
void Text::fontStyle(FontStyle s) {
    if (s == fontStyle_) return;
    fontStyle_ = s;
    MarkDirty();
}
void Text::alignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    MarkDirty();
}
void Text::supportRichText(bool v) {
    if (v == richText_) return;
    richText_ = v;
    MarkDirty();
}
void Text::horizontalOverflow(HorizontalWrapMode m) {
    if (m == hOverflow_) return;
    hOverflow_ = m;
    MarkDirty();
}
void Text::verticalOverflow(VerticalWrapMode m) {
    if (m == vOverflow_) return;
    vOverflow_ = m;
    MarkDirty();
}
void Text::lineSpacing(float v) {
    // NaN never equals itself, so it would pass the equality test each time, and any non-finite
    // value would spread through the line heights into every glyph position.
    if (!std::isfinite(v) || v == lineSpacing_) return;
    lineSpacing_ = v;
    MarkDirty();
}

Font* Text::Face() const { return font_ ? font_ : Font::Default(); }

// ---------------------------------------------------------------------------
// 2. Parsing
// ---------------------------------------------------------------------------

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at s[i]; malformed input gives U+FFFD for one byte.
std::uint32_t DecodeUtf8(std::string_view s, std::size_t i, std::size_t& len) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    len = 1;
    if (b0 < 0x80) return b0;
    int n = 0;
    std::uint32_t cp = 0, min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        n = 1;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 2;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 3;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return kReplacement;
    }
    // A broken sequence reads as one U+FFFD for its lead byte and the continuation bytes that followed it.
    for (int k = 1; k <= n; ++k) {
        // The bounds test comes first, so a sequence cut off by the end of the text is never read
        // past it.
        const std::size_t at = i + static_cast<std::size_t>(k);
        if (at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) {
            // The byte that broke the sequence is left for the next call. For E2 82 41 the failure
            // comes at k = 2, so len is 2 and decoding resumes at 41, the letter A.
            len = static_cast<std::size_t>(k);
            return kReplacement;
        }
        // Each continuation byte adds six bits. E2 82 AC starts with 0x2, becomes 0x82, then
        // 0x20AC, the euro sign.
        cp = (cp << 6) | (static_cast<unsigned char>(s[at]) & 0x3F);
    }
    len = static_cast<std::size_t>(n) + 1;
    // Refuses overlong forms, surrogate halves and values beyond Unicode. C0 AF decodes to 0x2F,
    // which is below the two-byte minimum of 0x80. len already spans the whole sequence, so it
    // yields one replacement character.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

// The inverse of DecodeUtf8. It does no range checks, because the code points passed in come from
// that function, which returns only valid ones or U+FFFD. 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts to unsigned char are required: std::tolower has undefined behaviour for negative
    // values other than EOF, which bytes above 0x7F can be where char is signed.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view Unquote(std::string_view v) {
    // The length test stops a lone quote from counting as both ends of a pair. Mismatched quotes
    // are left in place.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseFloat(std::string_view v, float& out) {
    if (v.empty()) return false;
    const char* end = v.data() + v.size();
    auto [p, ec] = std::from_chars(v.data(), end, out);
    // The whole string must be used, so "12px" fails although 12 was read. In that case out has
    // already been written, so callers must look at it only after a true result. The finite test
    // rejects "inf" and "nan", which from_chars accepts.
    return ec == std::errc() && p == end && std::isfinite(out);
}

// "<size=N>": N, +N / -N (relative to the current size) or N% of it.
bool ParseSize(std::string_view v, float current, float& out) {
    v = Unquote(v);
    if (v.empty()) return false;
    float n = 0.0f;
    // With a current size of 20, "150%" gives 30, "+4" gives 24, "-4" gives 16 and "12" gives 12.
    // The percent sign is tested first, so "+50%" is rejected: from_chars does not take a leading
    // plus.
    if (v.back() == '%') {
        if (!ParseFloat(v.substr(0, v.size() - 1), n)) return false;
        out = current * n / 100.0f;
    } else if (v.front() == '+' || v.front() == '-') {
        if (!ParseFloat(v.substr(1), n)) return false;
        out = v.front() == '+' ? current + n : current - n;
    } else {
        if (!ParseFloat(v, n)) return false;
        out = n;
    }
    // The lower limit keeps a large reduction usable: "-30" at size 20 gives 1 rather than a
    // negative size.
    out = std::clamp(out, 1.0f, static_cast<float>(Text::kMaxFontSize));
    return true;
}

}  // namespace

// Turns text_ into a flat list of characters, each carrying its resolved style, so that layout
// never has to look at tags. parsed_ receives the same characters as UTF-8, without the recognised
// tags.
void Text::Parse() const {
    chars_.clear();
    linkIds_.clear();
    parsed_.clear();
    const bool baseBold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    const bool baseItalic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    // Depth counters let tags of one kind nest: in "<b><b>x</b>y</b>" the y is still bold. They
    // stop at zero, so a stray closing tag cannot cancel a later opening one.
    int boldDepth = 0, italicDepth = 0;
    // The last entry of each stack is the value in force, and popping restores the enclosing one.
    // The stacks are independent, so tags of different kinds may overlap without being properly
    // nested.
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<int> links;
    const float baseSize = static_cast<float>(fontSize_);

    const std::string_view s = text_;
    std::size_t i = 0;
    while (i < s.size()) {
        if (richText_ && s[i] == '<') {
            const std::size_t close = s.find('>', i + 1);
            const std::size_t nextOpen = s.find('<', i + 1);
            // A tag must close before the next '<'. In "a < b <i>c</i>" the first '<' therefore
            // stays ordinary text and the italic tag is still found.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
                const std::string_view tag = s.substr(i + 1, close - i - 1);
                const std::size_t eq = tag.find('=');
                const std::string_view name = tag.substr(0, eq);
                const std::string_view value = eq == std::string_view::npos ? std::string_view{} : tag.substr(eq + 1);
                bool known = true;
                if (eq == std::string_view::npos) {
                    if (EqualsNoCase(name, "b")) ++boldDepth;
                    else if (EqualsNoCase(name, "/b")) boldDepth = std::max(0, boldDepth - 1);
                    else if (EqualsNoCase(name, "i")) ++italicDepth;
                    else if (EqualsNoCase(name, "/i")) italicDepth = std::max(0, italicDepth - 1);
                    else if (EqualsNoCase(name, "/color")) { if (!colors.empty()) colors.pop_back(); }
                    else if (EqualsNoCase(name, "/size")) { if (!sizes.empty()) sizes.pop_back(); }
                    else if (EqualsNoCase(name, "/link")) { if (!links.empty()) links.pop_back(); }
                    else known = false;
                } else if (EqualsNoCase(name, "color")) {
                    Color c;
                    known = ColorUtility::TryParseHtmlString(Unquote(value), c);
                    if (known) colors.push_back(c);
                } else if (EqualsNoCase(name, "size")) {
                    float sz = 0.0f;
                    // Relative sizes build on the enclosing tag's size, not on the base: with a
                    // base of 20, two nested "<size=50%>" tags give 10 and then 5.
                    known = ParseSize(value, sizes.empty() ? baseSize : sizes.back(), sz);
                    if (known) sizes.push_back(sz);
                } else if (EqualsNoCase(name, "link")) {
                    // The index is taken before the id is appended, so it points at that new
                    // entry. Two links with the same id stay separate entries.
                    links.push_back(static_cast<int>(linkIds_.size()));
                    linkIds_.emplace_back(Unquote(value));
                } else {
                    known = false;
                }
                // Only a recognised tag is skipped. An unknown name or an unreadable colour or
                // size falls through, and its '<' and the characters after it are shown as text.
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        std::size_t len = 1;
        const std::uint32_t cp = DecodeUtf8(s, i, len);
        i += len;
        if (cp == '\r') continue;  // "\r\n" and lone "\r" read as the line break they come with
        RichChar c;
        c.cp = cp;
        c.size = sizes.empty() ? baseSize : sizes.back();
        c.hasColor = !colors.empty();
        // Without a colour tag no colour is stored; PopulateQuads reads the component's own colour
        // at draw time, so changing that colour needs no new parse.
        if (c.hasColor) c.color = colors.back();
        c.bold = baseBold || boldDepth > 0;
        c.italic = baseItalic || italicDepth > 0;
        c.link = links.empty() ? -1 : links.back();
        chars_.push_back(c);
        AppendUtf8(parsed_, cp);
    }
}

// ---------------------------------------------------------------------------
// 3. Layout
// ---------------------------------------------------------------------------

void Text::EnsureLayout() const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    if (!dirty_ && r.width == laidOutSize_.x && r.height == laidOutSize_.y) return;
    // Parsing depends on the text and style settings but not on the rectangle, so a mere change of
    // size repeats only the layout.
    if (dirty_) Parse();
    dirty_ = false;
    laidOutSize_ = Vector2{r.width, r.height};
    DoLayout();
}

// Works in an order that later steps rely on: link texts, preferred width, line breaking with pens
// relative to each line's start, truncation, and finally placement in the rectangle. Link boxes
// come last because they need final pens and only the lines that were kept.
void Text::DoLayout() const {
    glyphs_.clear();
    lines_.clear();
    links_.clear();
    preferredWidth_ = preferredHeight_ = 0.0f;

    // Filled before the font check, so link ids and texts are available even without a font; only
    // the boxes stay empty. The index matches the one stored in each character.
    links_.resize(linkIds_.size());
    for (std::size_t k = 0; k < linkIds_.size(); ++k) links_[k].linkId = linkIds_[k];
    for (std::size_t k = 0; k < chars_.size(); ++k) {
        const int l = chars_[k].link;
        if (l < 0) continue;
        TextLinkInfo& info = links_[static_cast<std::size_t>(l)];
        // A length of zero marks the link's first character. Characters belong to the innermost
        // link, so in "<link=a>x<link=b>y</link>z</link>" link a gets "xz", length 2, and its
        // characters are not contiguous.
        if (info.linkTextLength == 0) info.linkTextfirstCharacterIndex = static_cast<int>(k);
        ++info.linkTextLength;
        AppendUtf8(info.linkText, chars_[k].cp);
    }

    const Font* face = Face();
    if (!face) return;
    // Without a separate bold face, bold text uses the regular one. faceOf then returns the same
    // pointer for both, so kerning still applies between bold and regular neighbours of equal
    // size.
    const Font* bold = face->boldFace() ? face->boldFace() : face;
    auto faceOf = [&](const RichChar& c) { return c.bold ? bold : face; };
    const RectTransform* rt = rectTransform();
    const Rect rect = rt ? rt->rect() : Rect{};
    const std::size_t n = chars_.size();

    // Advance of char k after char k-1 on the same line (kerning within one face and size).
    auto advance = [&](std::size_t k, bool first) {
        const RichChar& c = chars_[k];
        const Font* f = faceOf(c);
        float a = f->Advance(c.cp) * c.size;
        if (!first) {
            const RichChar& p = chars_[k - 1];
            if (faceOf(p) == f && p.size == c.size) a += f->Kerning(p.cp, c.cp) * c.size;
        }
        return a;
    };

    // Preferred width: the widest line when nothing wraps (trailing blanks not counted).
    {
        float x = 0.0f, solid = 0.0f;
        bool first = true;
        for (std::size_t k = 0; k < n; ++k) {
            if (chars_[k].cp == '\n') {
                preferredWidth_ = std::max(preferredWidth_, solid);
                x = solid = 0.0f;
                first = true;
                continue;
            }
            x += advance(k, first);
            first = false;
            if (chars_[k].cp != ' ') solid = x;
        }
        // The last line has no newline to close it, so it is measured here.
        preferredWidth_ = std::max(preferredWidth_, solid);
    }

    const bool wrap = hOverflow_ == HorizontalWrapMode::Wrap;
    const float maxWidth = rect.width;
    // Entry l belongs to line l. Truncation later shortens lines_ but not this list, which is
    // harmless for placement because that loop runs over lines_.
    std::vector<float>& heights = lineHeights_;
    heights.clear();

    auto emitLine = [&](std::size_t s, std::size_t e) {
        Line line;
        line.firstGlyph = static_cast<int>(glyphs_.size());
        float x = 0.0f, solid = 0.0f, asc = 0.0f, desc = 0.0f, gap = 0.0f;
        // An empty line has no glyphs to measure, so it takes its height from the regular face at
        // the base size. Without this, blank lines would collapse to nothing.
        if (s == e) {
            const float size = static_cast<float>(fontSize_);
            asc = face->ascent() * size;
            desc = face->descent() * size;
            gap = face->lineGap() * size;
        }
        for (std::size_t k = s; k < e; ++k) {
            const RichChar& c = chars_[k];
            const Font* f = faceOf(c);
            asc = std::max(asc, f->ascent() * c.size);
            // Descent is negative below the baseline, hence the minimum. The tallest character of
            // a mixed-size line sets the height of the whole line.
            desc = std::min(desc, f->descent() * c.size);
            gap = std::max(gap, f->lineGap() * c.size);
            Glyph g;
            g.codepoint = c.cp;
            g.face = f;
            g.size = c.size;
            g.pen = Vector2{x, 0.0f};
            // The first glyph of a line gets no kerning, since its predecessor in the text sits on
            // another line.
            g.advance = advance(k, k == s);
            g.color = c.color;
            g.hasColor = c.hasColor;
            g.italic = c.italic;
            g.link = c.link;
            g.charIndex = static_cast<int>(k);
            x += g.advance;
            if (c.cp != ' ') solid = x;
            glyphs_.push_back(g);
        }
        line.glyphCount = static_cast<int>(glyphs_.size()) - line.firstGlyph;
        line.width = solid;
        line.ascent = asc;
        line.descent = desc;
        lines_.push_back(line);
        // With ascent 16, descent -4, gap 2 and a spacing of 1.5 the line takes 33 units. The
        // spacing scales the distance between lines, not the glyphs.
        heights.push_back((asc - desc + gap) * lineSpacing_);
    };

    std::size_t i = 0;
    while (i < n) {
        const std::size_t lineStart = i;
        std::size_t lineEnd = n, next = n;
        float x = 0.0f;
        std::size_t lastSpace = n;
        // Greedy breaking: characters are added until one no longer fits. With ten-unit characters
        // and a width of 50, "aaa bbb" overflows at the second b, goes back to the space and gives
        // "aaa" and "bbb".
        for (std::size_t j = i; j < n; ++j) {
            const std::uint32_t cp = chars_[j].cp;
            if (cp == '\n') {
                lineEnd = j;
                next = j + 1;
                break;
            }
            const float a = advance(j, j == lineStart);
            // Requiring j > lineStart puts at least one character on each line, so the loop
            // advances even at zero width. The small tolerance keeps rounding from wrapping text
            // in a box of exactly its preferred width.
            if (wrap && j > lineStart && x + a > maxWidth + 1e-3f) {
                // A space at the break is consumed and belongs to neither line. A word with no
                // space before it on the line is split, and character j opens the next line.
                if (cp == ' ') {
                    lineEnd = j;
                    next = j + 1;
                } else if (lastSpace != n) {
                    lineEnd = lastSpace;
                    next = lastSpace + 1;
                } else {
                    lineEnd = j;
                    next = j;
                }
                break;
            }
            if (cp == ' ') lastSpace = j;
            x += a;
        }
        emitLine(lineStart, lineEnd);
        i = next;
    }
    // The loop ends once the final newline is consumed, so the empty line after it is added here:
    // "a\n" has two lines. Empty text has none.
    if (n > 0 && chars_[n - 1].cp == '\n') emitLine(n, n);

    float total = 0.0f;
    for (float h : heights) total += h;
    // Taken before truncation, so it is the height all lines need at the current width, even if
    // some are dropped below.
    preferredHeight_ = total;

    // Lines that do not fit the height are dropped (unless overflow is allowed).
    std::size_t kept = lines_.size();
    float keptHeight = total;
    if (vOverflow_ == VerticalWrapMode::Truncate) {
        float acc = 0.0f;
        kept = 0;
        for (float h : heights) {
            // Whole lines are kept or dropped. Heights of 22, 22 and 22 in a box of 50 keep two
            // lines and a keptHeight of 44; if the first does not fit, nothing is shown.
            if (acc + h > rect.height + 1e-3f) break;
            acc += h;
            ++kept;
        }
        keptHeight = acc;
        if (kept < lines_.size()) {
            // Glyphs are stored line by line, so cutting at the first dropped line's firstGlyph
            // removes exactly the glyphs of the dropped lines.
            glyphs_.resize(static_cast<std::size_t>(lines_[kept].firstGlyph));
            lines_.resize(kept);
        }
    }

    const int a = static_cast<int>(alignment_);
    // Relies on the anchor values running in rows of three, from left to right and top to bottom:
    // value 5 gives column 2 and row 1, which is right-aligned and vertically centred.
    const int column = a % 3, row = a / 3;
    float top = rect.yMax();
    // Y points up, so top is the upper edge of the text block. A box from 0 to 100 with 40 units
    // of text starts at 70 and ends at 30.
    if (row == 1) top = rect.y + rect.height * 0.5f + keptHeight * 0.5f;
    else if (row == 2) top = rect.yMin() + keptHeight;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        Line& line = lines_[l];
        line.baseline = top - line.ascent;
        top -= heights[l];
        float x0 = rect.xMin();
        // line.width leaves out trailing spaces, so they do not push centred or right-aligned text
        // to the left.
        if (column == 1) x0 = rect.x + (rect.width - line.width) * 0.5f;
        else if (column == 2) x0 = rect.xMax() - line.width;
        for (int g = 0; g < line.glyphCount; ++g) {
            Glyph& gl = glyphs_[static_cast<std::size_t>(line.firstGlyph + g)];
            gl.pen = Vector2{x0 + gl.pen.x, line.baseline};
        }
        // One box per run of a link on this line, spanning the line's height.
        int runLink = -1;
        float runX0 = 0.0f, runX1 = 0.0f;
        // The box excludes the line gap: baseline 50, ascent 16 and descent -4 give a box from 46
        // to 66. Runs without a link, marked -1, add nothing.
        auto flush = [&] {
            if (runLink >= 0)
                links_[static_cast<std::size_t>(runLink)].boxes.push_back(
                    Rect{runX0, line.baseline + line.descent, runX1 - runX0, line.ascent - line.descent});
        };
        for (int g = 0; g < line.glyphCount; ++g) {
            const Glyph& gl = glyphs_[static_cast<std::size_t>(line.firstGlyph + g)];
            if (gl.link != runLink) {
                flush();
                runLink = gl.link;
                runX0 = gl.pen.x;
            }
            runX1 = gl.pen.x + gl.advance;
        }
        // Closes a run that reaches the end of the line. A link that wraps therefore gets a
        // separate box on each line it touches.
        flush();
    }
}

// ---------------------------------------------------------------------------
// 4. Queries
// ---------------------------------------------------------------------------

float Text::preferredWidth() const {
    EnsureLayout();
    return preferredWidth_;
}
float Text::preferredHeight() const {
    EnsureLayout();
    return preferredHeight_;
}
const std::string& Text::parsedText() const {
    EnsureLayout();
    return parsed_;
}
// The result refers to the cached list, whose contents the next layout replaces, so callers should
// not hold on to its elements.
const std::vector<TextLinkInfo>& Text::linkInfo() const {
    EnsureLayout();
    return links_;
}
int Text::lineCount() const {
    EnsureLayout();
    // Counts the lines left after truncation, whereas preferredHeight() covers all of them.
    return static_cast<int>(lines_.size());
}
const std::vector<Text::Glyph>& Text::glyphs() const {
    EnsureLayout();
    return glyphs_;
}

int Text::LinkAtLocalPoint(Vector2 p) const {
    EnsureLayout();
    // Box edges are inclusive, so a point on an edge shared by two links goes to the one that was
    // opened first in the text.
    for (std::size_t l = 0; l < links_.size(); ++l)
        for (const Rect& b : links_[l].boxes)
            if (p.x >= b.xMin() && p.x <= b.xMax() && p.y >= b.yMin() && p.y <= b.yMax()) return static_cast<int>(l);
    return -1;
}

int Text::TextLinkHitTest(Vector2 screenPoint, const Camera* camera) const {
    const RectTransform* rt = rectTransform();
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, camera, local)) return -1;
    return LinkAtLocalPoint(local);
}

int Text::FindIntersectingLink(const Vector3& position, const Camera* camera) const {
    return TextLinkHitTest(Vector2{position.x, position.y}, camera);
}

void Text::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Bringing the anchors together makes sizeDelta the actual size instead of an amount added to
    // the anchor span.
    rt->anchorMax(rt->anchorMin());
    const float w = preferredWidth();
    rt->sizeDelta(Vector2{w, rt->sizeDelta().y});
    // The width has to be set first. preferredHeight() lays the text out again at the new width,
    // and with wrapping the number of lines depends on it; preferredWidth() ignores wrapping and
    // can be read beforehand.
    rt->sizeDelta(Vector2{w, preferredHeight()});
}

// ---------------------------------------------------------------------------
// 5. Quads
// ---------------------------------------------------------------------------

void Text::PopulateQuads(const UIDrawContext& ctx, UIDrawList& out) const {
    EnsureLayout();
    FontAtlas& atlas = FontAtlas::Shared();
    const Texture2D* atlasTexture = atlas.texture();
    const Color tintNow = tint();
    const Matrix4x4& m = ctx.toScreen;
    auto map = [&m](float x, float y) {
        return Vector2{m(0, 0) * x + m(0, 1) * y + m(0, 3), m(1, 0) * x + m(1, 1) * y + m(1, 3)};
    };
    constexpr float kItalicSlant = 0.2f;  // horizontal shift per unit of height above the baseline
    for (const Glyph& g : glyphs_) {
        if (g.codepoint <= ' ' || !g.face) continue;
        // Glyphs are rasterised at their on-screen size: 20 units at a scale of 1.5 ask for 30
        // pixels. Beyond the upper limit the largest raster is stretched instead.
        const int px = std::clamp(static_cast<int>(std::lround(g.size * ctx.scaleFactor)), 1, FontAtlas::kMaxPixelSize);
        // The atlas entry is cached in the glyph and reused only for the same pixel size and atlas
        // generation, so a pointer from an earlier generation is not dereferenced.
        if (!g.atlas || g.atlasPixelSize != px || g.atlasGeneration != atlas.generation()) {
            g.atlas = atlas.Get(*g.face, g.face->GlyphIndex(g.codepoint), px);
            g.atlasPixelSize = px;
            g.atlasGeneration = atlas.generation();
        }
        const AtlasGlyph& a = *g.atlas;
        if (a.empty) continue;
        const float k = g.size / static_cast<float>(px);  // local units per atlas pixel
        const float x0 = g.pen.x + a.x0 * k, x1 = g.pen.x + a.x1 * k;
        // Atlas offsets grow downwards from the baseline while local y grows upwards, hence the
        // subtraction.
        const float yTop = g.pen.y - a.y0 * k, yBottom = g.pen.y - a.y1 * k;
        // The shear pivots on the baseline: an edge 15 units above it moves 3 to the right, and
        // one 5 units below moves 1 to the left.
        const float slantTop = g.italic ? (yTop - g.pen.y) * kItalicSlant : 0.0f;
        const float slantBottom = g.italic ? (yBottom - g.pen.y) * kItalicSlant : 0.0f;
        UIQuad q;
        q.texture = atlasTexture;
        // The corners run bottom-left, top-left, top-right, bottom-right in local space. They are
        // sheared before mapping, so the slant follows the text's own rotation and scale.
        q.corners[0] = map(x0 + slantBottom, yBottom);
        q.corners[1] = map(x0 + slantTop, yTop);
        q.corners[2] = map(x1 + slantTop, yTop);
        q.corners[3] = map(x1 + slantBottom, yBottom);
        q.uv = Rect::MinMaxRect(a.u0, a.v0, a.u1, a.v1);
        // A colour tag replaces the component's colour, but tint and context alpha still apply to
        // both. An alpha of 0.8 with a tint alpha of 0.5 and a context alpha of 0.5 ends at 0.2.
        Color c = (g.hasColor ? g.color : color()) * tintNow;
        c.a *= ctx.alpha;
        q.color = c;
        q.clipped = ctx.clipped;
        q.clip = ctx.clip;
        q.clipSoftness = ctx.clipSoftness;
        out.AddQuad(q);
    }
}

}  // namespace engine
