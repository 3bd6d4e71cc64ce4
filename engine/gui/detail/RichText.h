#pragma once
// Rich-text labels of the immediate-mode GUI: markup parsing into styled runs
// and line layout with word wrap. Independent of the font back end: widths
// come from a measuring function. GUI module use only.
//
// Markup: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> ... </color>,
// <b>...</b>, <i>...</i>, <size=N>...</size>. Tags nest; an unknown or
// malformed tag, or a closing tag that matches nothing open, is shown as
// plain text. '\r' is dropped, '\n' breaks the line, '\t' advances to the next
// stop of four spaces.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine::gui_detail {

struct TextRun {
    std::string text;
    Color color;
    bool hasColor = false;  // false: the style's text colour
    bool bold = false;
    bool italic = false;
    float size = 0.0f;      // 0: the style's size
};

// Splits markup into runs. With richText false the whole text is one plain run.
std::vector<TextRun> ParseRichText(std::string_view text, bool richText);
// The same into `out`, reusing its elements' storage (no allocation once warm).
void ParseRichText(std::string_view text, bool richText, std::vector<TextRun>& out);
// The text without its markup (what CalcSize measures).
std::string StripRichText(std::string_view text);

struct LaidOutSegment {
    int run;           // index into the runs
    std::size_t begin, end;  // byte range of the run's text
    float x;           // from the line's left edge
    float width;
};

struct LaidOutLine {
    std::vector<LaidOutSegment> segments;
    float width = 0.0f;
    float height = 0.0f;  // the tallest run's line height
};

struct TextLayout {
    std::vector<LaidOutLine> lines;
    float width = 0.0f;
    float height = 0.0f;
};

// width of text at a size, bold or not.
using MeasureFn = std::function<float(std::string_view text, float size, bool bold)>;

// Lays the runs out in lines; wrapWidth <= 0 means no wrapping. Lines are lineSpacing x
// size tall; an empty text has one empty line.
TextLayout LayoutText(const std::vector<TextRun>& runs, float defaultSize, float wrapWidth, float lineSpacing,
                      const MeasureFn& measure);
// The same into `out`, reusing its lines' storage.
void LayoutText(const std::vector<TextRun>& runs, float defaultSize, float wrapWidth, float lineSpacing,
                const MeasureFn& measure, TextLayout& out);

}  // namespace engine::gui_detail
