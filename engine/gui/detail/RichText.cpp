/*
 * Turns tagged text into runs of uniform style and arranges those runs in lines. ParseRichText has
 * Tokenize cut the source into text and tags and pair the tags, then walks the tokens with a style
 * stack, appending each piece under the style on top. LayoutText takes the runs, measures pieces
 * through the caller's function and places them as byte ranges, wrapping between words. Both fill
 * caller-owned output whose storage is reused, and parsing also keeps static scratch, so it must
 * stay on one thread.
 */
#include "engine/gui/detail/RichText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::gui_detail {
namespace {

enum class TagKind { Bold, Italic, Color, Size };

struct Token {
    enum Type { Text, Open, Close } type = Text;
    std::size_t begin = 0, end = 0;  // byte range in the source
    TagKind kind = TagKind::Bold;
    Color color;
    float size = 0.0f;
    // Set by Tokenize once the tag's partner is found; a tag left unmatched is shown as plain
    // text.
    bool matched = false;
};

Token TextToken(std::size_t b, std::size_t e) {
    Token t;
    t.begin = b;
    t.end = e;
    return t;
}

// The copy gives strtod the terminated string it needs. The whole value must be a number above 0
// and at most 1000, so "12px" fails; 0 is refused because a run size of 0 means the default size.
bool ParseSize(std::string_view v, float& out) {
    if (v.empty() || v.size() > 8) return false;
    std::string s(v);
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    if (*end != '\0' || !std::isfinite(d) || d <= 0.0 || d > 1000.0) return false;
    out = static_cast<float>(d);
    return true;
}

// Strips one pair of equal quotes; a value quoted at one end only comes back unchanged.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Reads a tag at s[pos] == '<'; false when it is not one we know.
bool ReadTag(std::string_view s, std::size_t pos, Token& tok) {
    const std::size_t close = s.find('>', pos);
    if (close == std::string_view::npos) return false;
    std::string_view body = s.substr(pos + 1, close - pos - 1);
    tok.begin = pos;
    tok.end = close + 1;
    const bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    if (name == "b") tok.kind = TagKind::Bold;
    else if (name == "i") tok.kind = TagKind::Italic;
    else if (name == "color") tok.kind = TagKind::Color;
    else if (name == "size") tok.kind = TagKind::Size;
    else return false;
    if (closing) {
        // A closing tag takes no value, so "</b=1>" stays text.
        if (eq != std::string_view::npos) return false;
        tok.type = Token::Close;
        return true;
    }
    tok.type = Token::Open;
    if (tok.kind == TagKind::Bold || tok.kind == TagKind::Italic) return eq == std::string_view::npos;
    if (eq == std::string_view::npos) return false;
    const std::string_view value = Unquote(body.substr(eq + 1));
    if (tok.kind == TagKind::Color) return ColorUtility::TryParseHtmlString(value, tok.color);
    return ParseSize(value, tok.size);
}

// Scratch kept between calls (main thread only), so steady frames do not allocate.
const std::vector<Token>& Tokenize(std::string_view s) {
    static std::vector<Token> toks;
    static std::vector<std::size_t> open;
    toks.clear();
    open.clear();
    std::size_t textStart = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '<') continue;
        Token t;
        if (!ReadTag(s, i, t)) continue;
        if (i > textStart) toks.push_back(TextToken(textStart, i));
        toks.push_back(t);
        // The loop's ++i then lands on the first byte after the tag.
        i = t.end - 1;
        textStart = t.end;
    }
    if (textStart < s.size()) toks.push_back(TextToken(textStart, s.size()));
    // A tag counts only when it is closed by its own kind, innermost first.
    for (std::size_t i = 0; i < toks.size(); ++i) {
        if (toks[i].type == Token::Open) {
            open.push_back(i);
        } else if (toks[i].type == Token::Close) {
            // Only the innermost open tag can be closed. In "<b><i>x</b></i>" the "</b>" meets an
            // open i and stays unmatched, then "</i>" matches; the result is a plain "<b>"
            // followed by an italic "x</b>".
            if (!open.empty() && toks[open.back()].kind == toks[i].kind) {
                toks[open.back()].matched = true;
                toks[i].matched = true;
                open.pop_back();
            }
        }
    }
    return toks;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, bool richText) {
    std::vector<TextRun> runs;
    ParseRichText(text, richText, runs);
    return runs;
}

void ParseRichText(std::string_view text, bool richText, std::vector<TextRun>& out) {
    std::size_t count = 0;
    // Hands out the next slot of out, growing it only when the old runs are used up. The reference
    // is valid until a later call grows the vector.
    auto next = [&]() -> TextRun& {
        if (count == out.size()) out.emplace_back();
        TextRun& r = out[count++];
        r.text.clear();  // keeps its capacity
        return r;
    };
    if (!richText) {
        TextRun& r = next();
        r.text.assign(text);
        r.color = Color::white();
        r.hasColor = r.bold = r.italic = false;
        r.size = 0.0f;
        out.resize(count);
        return;
    }
    struct Style {
        Color color;
        bool hasColor = false, bold = false, italic = false;
        float size = 0.0f;
    };
    static std::vector<Style> stack;
    stack.clear();
    // The unstyled base entry stays at the bottom, so stack.back() is valid for every piece.
    stack.push_back(Style{});
    auto append = [&](std::string_view piece) {
        const Style& st = stack.back();
        if (count > 0) {
            TextRun& last = out[count - 1];
            // A piece with the same style as the last run joins it, so unmatched tags and emptied
            // styles do not split text. Colours are compared only when set.
            if (last.hasColor == st.hasColor && (!st.hasColor || last.color == st.color) && last.bold == st.bold &&
                last.italic == st.italic && last.size == st.size) {
                last.text.append(piece);
                return;
            }
        }
        TextRun& r = next();
        r.text.assign(piece);
        r.color = st.color;
        r.hasColor = st.hasColor;
        r.bold = st.bold;
        r.italic = st.italic;
        r.size = st.size;
    };
    for (const Token& t : Tokenize(text)) {
        if (t.type == Token::Text || !t.matched) {
            append(text.substr(t.begin, t.end - t.begin));
            continue;
        }
        if (t.type == Token::Close) {
            if (stack.size() > 1) stack.pop_back();
            continue;
        }
        // Starting from a copy of the enclosing style makes nesting add up: text inside
        // "<b><size=20>" is bold and 20 high.
        Style st = stack.back();
        switch (t.kind) {
            case TagKind::Bold: st.bold = true; break;
            case TagKind::Italic: st.italic = true; break;
            case TagKind::Color: st.color = t.color; st.hasColor = true; break;
            case TagKind::Size: st.size = t.size; break;
        }
        stack.push_back(st);
    }
    // Empty text, or tags with nothing between them such as "<b></b>", still gives one empty run,
    // as the plain path does.
    if (count == 0) {
        TextRun& r = next();
        r.color = Color::white();
        r.hasColor = r.bold = r.italic = false;
        r.size = 0.0f;
    }
    out.resize(count);
}

// Removes matched tags only; unknown or unpaired ones remain in the result, just as they would be
// drawn.
std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text, true)) out += r.text;
    return out;
}

TextLayout LayoutText(const std::vector<TextRun>& runs, float defaultSize, float wrapWidth, float lineSpacing,
                      const MeasureFn& measure) {
    TextLayout layout;
    LayoutText(runs, defaultSize, wrapWidth, lineSpacing, measure, layout);
    return layout;
}

// Segments refer to runs by index and byte range, so the layout is only meaningful together with
// the same, unchanged runs. A wrapWidth of 0 or less turns wrapping off; explicit newlines still
// break.
void LayoutText(const std::vector<TextRun>& runs, float defaultSize, float wrapWidth, float lineSpacing,
                const MeasureFn& measure, TextLayout& layout) {
    // Lines are reused by index so their segment storage survives between calls.
    std::size_t lineCount = 0;
    auto startLine = [&]() {
        if (lineCount == layout.lines.size()) layout.lines.emplace_back();
        LaidOutLine& l = layout.lines[lineCount++];
        l.segments.clear();
        l.width = 0.0f;
        l.height = 0.0f;
    };
    layout.width = layout.height = 0.0f;
    startLine();
    float x = 0.0f;
    auto sizeOf = [&](const TextRun& r) { return r.size > 0.0f ? r.size : defaultSize; };
    // Indexed by lineCount, not lines.back(), because leftover lines of an earlier call may follow
    // until the final resize.
    auto line = [&]() -> LaidOutLine& { return layout.lines[lineCount - 1]; };
    auto touchHeight = [&](float size) { line().height = std::max(line().height, size * lineSpacing); };
    auto newLine = [&]() {
        startLine();
        x = 0.0f;
    };
    // Adds [b, e) of run r at x, merging with the previous segment when contiguous.
    auto place = [&](int r, std::size_t b, std::size_t e, float w) {
        auto& segs = line().segments;
        // A tab moves x and a skipped '\r' leaves a byte gap, so either one starts a new segment.
        if (!segs.empty() && segs.back().run == r && segs.back().end == b &&
            std::fabs(segs.back().x + segs.back().width - x) < 1e-3f) {
            segs.back().end = e;
            segs.back().width += w;
        } else {
            segs.push_back(LaidOutSegment{r, b, e, x, w});
        }
        x += w;
        line().width = std::max(line().width, x);
    };
    for (std::size_t ri = 0; ri < runs.size(); ++ri) {
        const TextRun& run = runs[ri];
        const std::string& s = run.text;
        const float size = sizeOf(run);
        const int r = static_cast<int>(ri);
        std::size_t i = 0;
        while (i < s.size()) {
            const char c = s[i];
            if (c == '\r') {
                ++i;
                continue;
            }
            if (c == '\n') {
                // Counted before the break, so a blank line is as tall as the run holding its
                // newline.
                touchHeight(size);
                newLine();
                ++i;
                continue;
            }
            if (c == '\t') {
                const float tab = std::max(1.0f, measure("    ", size, run.bold));
                // Moves to the next multiple of four spaces: with tab = 20, x = 25 goes to 40, and
                // x = 40 goes to 60. The minimum of 1 keeps the division valid when spaces measure
                // 0.
                x = (std::floor(x / tab) + 1.0f) * tab;
                line().width = std::max(line().width, x);
                touchHeight(size);
                ++i;
                continue;
            }
            // Spaces never cause a wrap themselves and may run past wrapWidth. When wrapping is on
            // they are dropped at the start of every line but the first, including lines begun by
            // '\n'.
            if (c == ' ') {
                std::size_t j = i;
                while (j < s.size() && s[j] == ' ') ++j;
                // Spaces at the start of a wrapped line are dropped.
                if (!(wrapWidth > 0.0f && x == 0.0f && lineCount > 1)) {
                    const float w = measure(std::string_view(s).substr(i, j - i), size, run.bold);
                    place(r, i, j, w);
                }
                touchHeight(size);
                i = j;
                continue;
            }
            std::size_t j = i;
            while (j < s.size() && s[j] != ' ' && s[j] != '\n' && s[j] != '\r' && s[j] != '\t') ++j;
            const float w = measure(std::string_view(s).substr(i, j - i), size, run.bold);
            // The x > 0 test keeps a word wider than wrapWidth whole on its own line instead of
            // leaving an empty line before it.
            if (wrapWidth > 0.0f && x > 0.0f && x + w > wrapWidth) {
                // Trailing spaces of the line no longer count towards its width.
                auto& segs = line().segments;
                // With 10 units per character and wrapWidth 100, "hello world" reaches x = 60
                // before "world", and 60 + 50 is too wide. "hello " is cut to "hello" with width
                // 50, and "world" starts the next line. A segment of spaces alone is removed and
                // the one before it is checked too.
                while (!segs.empty()) {
                    LaidOutSegment& last = segs.back();
                    const TextRun& lr = runs[static_cast<std::size_t>(last.run)];
                    std::size_t e = last.end;
                    while (e > last.begin && lr.text[e - 1] == ' ') --e;
                    if (e == last.end) break;
                    if (e == last.begin) {
                        segs.pop_back();
                        continue;
                    }
                    last.width = measure(std::string_view(lr.text).substr(last.begin, e - last.begin), sizeOf(lr),
                                         lr.bold);
                    last.end = e;
                    break;
                }
                // Set afresh, because place only ever raises the width.
                line().width = segs.empty() ? 0.0f : segs.back().x + segs.back().width;
                newLine();
            }
            place(r, i, j, w);
            touchHeight(size);
            i = j;
        }
    }
    layout.lines.resize(lineCount);
    for (auto& l : layout.lines) {
        // Lines that received nothing, from empty text or after a final newline, get the default
        // height: size 14 with spacing 1.15 gives 16.1.
        if (l.height <= 0.0f) l.height = defaultSize * lineSpacing;
        layout.width = std::max(layout.width, l.width);
        layout.height += l.height;
    }
}

}  // namespace engine::gui_detail
