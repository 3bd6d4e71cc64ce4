// The immediate-mode GUI on Dear ImGui: ImGui supplies the input state, item
// ids and hot/active tracking, fonts and the draw list; the controls below
// place, draw and behave at the rectangles they are given.
//
// Index
//   1. State
//   2. Text and drawing helpers
//   3. Controls
//   4. Groups and scroll views
//   5. Automatic layout
//   6. Frame

#include "engine/gui/GUI.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/gui/detail/GuiFonts.h"
#include "engine/gui/detail/GuiText.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/render/Texture.h"

namespace engine {

// ---------------------------------------------------------------------------
// 1. State
// ---------------------------------------------------------------------------
namespace {

// PopContainer compares this kind, so an End call closes just what its own Begin opened.
enum class ContainerKind { Group, ScrollView, Area };

// One entry of the stack that turns local rects into absolute ones. The offset already includes
// those of the enclosing containers, so one addition is enough however deep the nesting.
struct Container {
    ContainerKind kind = ContainerKind::Group;
    Vector2 offset;      // absolute position of the container's origin
    Rect clip;           // absolute
    // Scroll views: what EndScrollView needs to draw the bars.
    ImGuiID id = 0;
    Rect position;       // absolute
    Rect viewRect;
    Vector2 scroll;
    bool showH = false, showV = false;
};

Container MakeContainer(ContainerKind kind, Vector2 offset, const Rect& clip) {
    Container c;
    c.kind = kind;
    c.offset = offset;
    c.clip = clip;
    return c;
}

// Kept per scroll view id from frame to frame, because a drag spans many frames while the view is
// rebuilt in each. pressInside records where the press began, not where the pointer is now.
struct ScrollState {
    bool pressInside = false;
    bool dragging = false;
    Vector2 pressPos;
};

// One level of automatic layout. Place puts an element at cursor, moves cursor on and grows
// content; the End call then reports content to the parent group or remembers it for the next
// frame's scroll range.
struct LayoutGroup {
    bool horizontal = false;
    Rect rect;              // in the coordinates of the enclosing GUI container
    Vector2 cursor;         // next element position, relative to rect
    Vector2 content;        // extent used so far
    bool isScrollView = false;
    ImGuiID scrollId = 0;
    bool isArea = false;
};

// What the controls share. BeginFrame resets the skin, tints, enabled flag, depth, id counter and
// both stacks, while scrolls and layoutContent live on, since drags and measured sizes carry over
// to the next frame.
struct State {
    GUISkin* skin = nullptr;
    Color color = Color::white(), background = Color::white(), content = Color::white();
    bool enabled = true;
    bool changed = false;
    int depth = 0;
    bool inFrame = false;
    int idCounter = 0;
    std::vector<Container> containers;
    std::vector<LayoutGroup> layout;
    std::unordered_map<ImGuiID, ScrollState> scrolls;
    std::unordered_map<ImGuiID, Vector2> layoutContent;  // last frame's content size of layout scroll views
    GUIEvent event;
};

State& S() {
    static State s;
    // The reset assigns a fresh State, which drops the skin pointer, drags in progress and
    // remembered layout sizes in one go.
    KELVO_REGISTER_STATIC_RESET("GUI", [] { S() = State{}; });
    return s;
}

// Pixels between neighbours in a layout group: elements 20 high in a vertical group start at 0, 22
// and 44.
constexpr float kLayoutSpacing = 2.0f;
// Pixels a press must travel before it scrolls, so a slightly shaky tap still reaches the button
// under it.
constexpr float kDragThreshold = 8.0f;
constexpr float kWheelStep = 40.0f;

// Controls test this first. Outside BeginFrame and EndFrame, or without an ImGui context, they
// draw nothing and hand back their input value, or false for a button.
bool Active() { return S().inFrame && ImGui::GetCurrentContext() != nullptr; }

// GUI::depth layers: what is drawn at a lower depth lands in front, whatever the call order.
constexpr int kDepthLayers = 3;  // behind (depth > 0), normal (0), in front (depth < 0)
// Channels are merged in rising order, so channel 2 is drawn last and lands on top. Depth -5 gives
// 2, 0 gives 1 and 3 gives 0. Only the sign counts: -1 and -5 share a channel and overlap in call
// order.
int LayerOf(int depth) { return depth < 0 ? 2 : depth > 0 ? 0 : 1; }
struct Layers {
    ImDrawListSplitter splitter;
    ImDrawList* list = nullptr;  // the draw list split in this frame, or null
};
// Held apart from State, so the reset that assigns a fresh State does not touch the splitter's
// buffers.
Layers& L() {
    static Layers layers;
    return layers;
}

// A null skin stands for the default one, so BeginFrame can reset the pointer to null and callers
// need no check.
GUISkin& Skin() { return S().skin ? *S().skin : *GUISkin::Default(); }

// Ids come from call order, not from text or position: the third call in a frame is seeded with 3.
// Leaving out a control shifts the ids of those after it, and with them the held state and scroll
// drags, so a control should take its id on each call that gets past Active.
ImGuiID NextId() {
    const auto n = static_cast<std::intptr_t>(++S().idCounter);
    return ImGui::GetID(reinterpret_cast<const void*>(n));
}

Vector2 Offset() { return S().containers.empty() ? Vector2::zero() : S().containers.back().offset; }

// With a group at (100, 50), a local rect at (10, 5) lands at (110, 55); the size stays as it is.
Rect ToAbs(const Rect& r) {
    const Vector2 o = Offset();
    return {r.x + o.x, r.y + o.y, r.width, r.height};
}

ImU32 ToU32(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Disabled controls keep their hue and lose half their alpha.
Color Dim(Color c) {
    if (!S().enabled) c.a *= 0.5f;
    return c;
}

}  // namespace

namespace gui_detail {

// The style's own font wins over the skin's, and GUIFont::Default() comes last.
const GUIFont* FontOf(const GUIStyle& style) {
    if (style.font) return style.font.get();
    if (Skin().font) return Skin().font.get();
    return GUIFont::Default().get();
}

// Measures text by the steps DrawText uses: the same rich text runs, bold forced by the style and
// the same line spacing. Keep the two in step, or sizes computed here stop matching what is drawn.
TextLayout Layout(const GUIStyle& style, std::string_view text, float wrapWidth) {
    const GUIFont::Face face = FontOf(style)->face();
    const bool bold = style.fontStyle == FontStyle::Bold || style.fontStyle == FontStyle::BoldAndItalic;
    std::vector<TextRun> runs = ParseRichText(text, style.richText);
    if (bold)
        for (auto& r : runs) r.bold = true;
    return LayoutText(runs, style.effectiveFontSize(), wrapWidth, kLineSpacing,
                      [face](std::string_view t, float size, bool b) { return MeasureWidth(face, size, t, b); });
}

}  // namespace gui_detail

// ---------------------------------------------------------------------------
// 2. Text and drawing helpers
// ---------------------------------------------------------------------------
namespace {

// A texture wins over the fill color. With no texture and a fill alpha of 0 nothing is drawn,
// which is how a style goes without a background.
void DrawBackground(const Rect& abs, const GUIStyleState& st) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const Color tint = Dim(S().color * S().background);
    const ImVec2 a(abs.xMin(), abs.yMin()), b(abs.xMax(), abs.yMax());
    if (st.background) {
        // Textures store the bottom row first: the rect's top samples v = 1.
        dl->AddImage(static_cast<ImTextureID>(st.background.get()), a, b, ImVec2(0, 1), ImVec2(1, 0), ToU32(tint));
    } else if (st.fill.a > 0.0f) {
        dl->AddRectFilled(a, b, ToU32(st.fill * tint));
    }
}

void DrawText(const Rect& abs, std::string_view text, const GUIStyle& style, const Color& textColor) {
    if (text.empty()) return;
    const float size = style.effectiveFontSize();
    const GUIFont::Face face = gui_detail::FontOf(style)->face();
    // Padding shrinks the text area, while contentOffset moves it without changing its size.
    Rect inner{abs.x + static_cast<float>(style.padding.left) + style.contentOffset.x,
               abs.y + static_cast<float>(style.padding.top) + style.contentOffset.y,
               abs.width - static_cast<float>(style.padding.horizontal()),
               abs.height - static_cast<float>(style.padding.vertical())};
    const bool bold = style.fontStyle == FontStyle::Bold || style.fontStyle == FontStyle::BoldAndItalic;
    // Reused every call: labels are drawn every frame and must not allocate once warm.
    static std::vector<gui_detail::TextRun> runs;
    // Segments refer to runs by index, so the two must be filled from the same text, and their
    // contents hold just until the next call.
    static gui_detail::TextLayout layout;
    gui_detail::ParseRichText(text, style.richText, runs);
    if (bold)
        for (auto& r : runs) r.bold = true;
    // A width of 0 is passed for styles that do not wrap. The minimum of 1 keeps a wrapping style
    // in a very narrow rect from ending up with that value.
    gui_detail::LayoutText(
        runs, size, style.wordWrap ? std::max(1.0f, inner.width) : 0.0f, gui_detail::kLineSpacing,
        [face](std::string_view t, float sz, bool b) { return gui_detail::MeasureWidth(face, sz, t, b); }, layout);

    // The alignment value counts the cells of a 3 by 3 grid row by row, so the enum's order
    // matters: 5 gives column 2 and row 1, which is right aligned and vertically centred.
    const int a = static_cast<int>(style.alignment);
    const int col = a % 3, row = a / 3;
    float y = inner.y;
    // Text taller than the area sticks out equally on both sides: a height of 30 in an area of 20
    // starts 5 above it.
    if (row == 1) y = inner.y + (inner.height - layout.height) * 0.5f;
    if (row == 2) y = inner.yMax() - layout.height;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const bool clip = style.clipping == TextClipping::Clip;
    // Clips to the whole rect rather than the padded one. The last argument intersects with the
    // clip already in force, without which text could spill out of an enclosing group.
    if (clip) dl->PushClipRect(ImVec2(abs.xMin(), abs.yMin()), ImVec2(abs.xMax(), abs.yMax()), true);
    const Color tint = Dim(S().color * S().content);
    for (const auto& line : layout.lines) {
        float x = inner.x;
        if (col == 1) x = inner.x + (inner.width - line.width) * 0.5f;
        if (col == 2) x = inner.xMax() - line.width;
        for (const auto& seg : line.segments) {
            const gui_detail::TextRun& run = runs[static_cast<std::size_t>(seg.run)];
            const float rs = run.size > 0.0f ? run.size : size;
            Color c = run.hasColor ? run.color : textColor;
            // A run's own color replaces the style's but still takes on its alpha, so fading the
            // text color fades colored runs too.
            if (run.hasColor) c.a *= textColor.a;
            const ImU32 u = ToU32(c * tint);
            ImFont* font = gui_detail::FontFor(face, rs);
            // Taller runs share the line's baseline area: align them at the bottom.
            const float dy = line.height - rs * gui_detail::kLineSpacing;
            // Whole pixel positions keep the glyphs sharp.
            const ImVec2 p(std::round(x + seg.x), std::round(y + dy));
            const char* b = run.text.data() + seg.begin;
            const char* e = run.text.data() + seg.end;
            dl->AddText(font, rs, p, u, b, e);
            // Bold is a second copy drawn one pixel to the right, so it needs no separate bold
            // font.
            if (run.bold) dl->AddText(font, rs, ImVec2(p.x + 1.0f, p.y), u, b, e);
        }
        y += line.height;
    }
    if (clip) dl->PopClipRect();
}

// Hover and press of a rect; ImGui tracks which control holds the pointer.
bool Behave(const Rect& abs, ImGuiID id, bool& hovered, bool& held, ImGuiButtonFlags flags = 0) {
    const ImRect bb(abs.xMin(), abs.yMin(), abs.xMax(), abs.yMax());
    // Disabling goes through ImGui, so the item is still registered but does not react. Each
    // BeginDisabled needs its EndDisabled below, or later controls would stay disabled.
    if (!S().enabled) ImGui::BeginDisabled(true);
    bool pressed = false;
    hovered = held = false;
    // ItemAdd can refuse an item that is clipped away; hovered, held and pressed then keep the
    // false set above.
    if (ImGui::ItemAdd(bb, id)) pressed = ImGui::ButtonBehavior(bb, id, &hovered, &held, flags);
    if (!S().enabled) ImGui::EndDisabled();
    return pressed && S().enabled;
}

// Held is tested before hovered because a pressed control is normally hovered as well, and the
// pressed look has to win.
const GUIStyleState& StateOf(const GUIStyle& st, bool on, bool hovered, bool held) {
    if (on) {
        if (held) return st.onActive;
        if (hovered) return st.onHover;
        return st.onNormal;
    }
    if (held) return st.active;
    if (hovered) return st.hover;
    return st.normal;
}

}  // namespace

// ---------------------------------------------------------------------------
// 3. Controls
// ---------------------------------------------------------------------------

GUISkin* GUI::skin() { return &Skin(); }
// The pointer is borrowed, so the skin must outlive its use. BeginFrame sets it back to null, so a
// custom skin has to be set again in each pass.
void GUI::skin(GUISkin* s) { S().skin = s; }
Color GUI::color() { return S().color; }
void GUI::color(const Color& c) { S().color = c; }
Color GUI::backgroundColor() { return S().background; }
void GUI::backgroundColor(const Color& c) { S().background = c; }
Color GUI::contentColor() { return S().content; }
void GUI::contentColor(const Color& c) { S().content = c; }
bool GUI::enabled() { return S().enabled; }
void GUI::enabled(bool v) { S().enabled = v; }
bool GUI::changed() { return S().changed; }
void GUI::changed(bool v) { S().changed = v; }
int GUI::depth() { return S().depth; }
// Also switches the draw channel, so what is drawn from here on goes to the new layer. While no
// draw list is split, just the number is stored.
void GUI::depth(int d) {
    S().depth = d;
    if (Layers& l = L(); l.list) l.splitter.SetCurrentChannel(l.list, LayerOf(d));
}

void GUI::Label(const Rect& r, std::string_view text) { Label(r, text, Skin().label); }

void GUI::Label(const Rect& r, std::string_view text, const GUIStyle& style) {
    if (!Active()) return;
    const Rect abs = ToAbs(r);
    DrawBackground(abs, style.normal);
    DrawText(abs, text, style, style.normal.textColor);
}

void GUI::Box(const Rect& r, std::string_view text) { Box(r, text, Skin().box); }

void GUI::Box(const Rect& r, std::string_view text, const GUIStyle& style) {
    if (!Active()) return;
    const Rect abs = ToAbs(r);
    DrawBackground(abs, style.normal);
    DrawText(abs, text, style, style.normal.textColor);
}

bool GUI::Button(const Rect& r, std::string_view text) { return Button(r, text, Skin().button); }

bool GUI::Button(const Rect& r, std::string_view text, const GUIStyle& style) {
    if (!Active()) return false;
    const Rect abs = ToAbs(r);
    bool hovered = false, held = false;
    // The id is taken whether or not the GUI is enabled, so switching GUI::enabled does not shift
    // the ids of later controls.
    const bool pressed = Behave(abs, NextId(), hovered, held);
    const GUIStyleState& st = StateOf(style, false, hovered, held);
    DrawBackground(abs, st);
    DrawText(abs, text, style, st.textColor);
    if (pressed) S().changed = true;
    return pressed;
}

bool GUI::Toggle(const Rect& r, bool value, std::string_view text) { return Toggle(r, value, text, Skin().toggle); }

bool GUI::Toggle(const Rect& r, bool value, std::string_view text, const GUIStyle& style) {
    if (!Active()) return value;
    const Rect abs = ToAbs(r);
    bool hovered = false, held = false;
    const bool pressed = Behave(abs, NextId(), hovered, held);
    const bool now = pressed ? !value : value;
    // Chosen from the new value, so the box shows the change in the same frame as the click.
    const GUIStyleState& st = StateOf(style, now, hovered, held);
    // The check box sits in the left padding, the label after it.
    const float box = std::min(abs.height, static_cast<float>(std::max(style.padding.left - 4, 8)));
    // With a rect 30 high and a left padding of 20, the box is 16 on a side and starts 7 below the
    // rect's top.
    const Rect boxRect{abs.x + 2.0f, abs.y + (abs.height - box) * 0.5f, box, box};
    DrawBackground(boxRect, st);
    DrawText(abs, text, style, st.textColor);
    if (pressed) S().changed = true;
    return now;
}

std::string GUI::TextField(const Rect& r, const std::string& text, int maxLength) {
    return TextField(r, text, maxLength, Skin().textField);
}

std::string GUI::TextField(const Rect& r, const std::string& text, int maxLength, const GUIStyle& style) {
    if (!Active()) return text;
    const Rect abs = ToAbs(r);
    const ImGuiID id = NextId();
    std::string value = text;
    const float size = style.effectiveFontSize();
    ImFont* font = gui_detail::FontFor(gui_detail::FontOf(style)->face(), size);
    // The fields share the label "##field", so this id is what tells them apart; without it focus
    // and cursor position would be mixed up between fields.
    ImGui::PushID(static_cast<int>(id));
    ImGui::PushFont(font);
    // The font returned may be loaded at another size than the one asked for. The scale makes up
    // the difference: a font of size 16 used for size 24 is scaled by 1.5.
    ImGui::SetWindowFontScale(size / font->FontSize);
    const Color tint = Dim(S().color);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(style.normal.fill.r, style.normal.fill.g, style.normal.fill.b,
                                                   style.normal.fill.a * tint.a));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, ImVec4(style.hover.fill.r, style.hover.fill.g, style.hover.fill.b,
                                                          style.hover.fill.a * tint.a));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, ImVec4(style.active.fill.r, style.active.fill.g,
                                                         style.active.fill.b, style.active.fill.a * tint.a));
    const Color tc = style.normal.textColor * S().content * tint;
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(tc.r, tc.g, tc.b, tc.a));
    // ImGui makes the field as high as the font plus twice this padding. A rect 30 high with text
    // of size 16 gets 7 above and below, which fills the rect and centres the line.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(static_cast<float>(style.padding.left), std::max(0.0f, (abs.height - size) * 0.5f)));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 0.0f);
    ImGui::SetCursorScreenPos(ImVec2(abs.x, abs.y));
    ImGui::SetNextItemWidth(abs.width);
    if (!S().enabled) ImGui::BeginDisabled(true);
    const bool edited = ImGui::InputText("##field", &value);
    if (!S().enabled) ImGui::EndDisabled();
    // These counts must match the pushes above: two style variables and four colors.
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor(4);
    // The scale belongs to the ImGui window and would otherwise carry over to text drawn later in
    // it.
    ImGui::SetWindowFontScale(1.0f);
    ImGui::PopFont();
    ImGui::PopID();
    // maxLength counts bytes, not characters, and a negative value means no limit. With a limit of
    // 4, "abcé" takes 5 bytes; byte 4 is the second half of the é, so the cut moves back to 3 and
    // leaves "abc".
    if (maxLength >= 0 && value.size() > static_cast<std::size_t>(maxLength)) {
        // Cut at a character boundary, never inside a UTF-8 sequence.
        std::size_t cut = static_cast<std::size_t>(maxLength);
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
        value.resize(cut);
    }
    // Compared after the cut, so typing into a field that is already full does not count as a
    // change when the cut restores the old text.
    if (edited && value != text) S().changed = true;
    return value;
}

namespace {

// Shared by both directions; a is the value at the left or top end and b the one at the other end,
// and a may be the larger.
float Slider(const Rect& r, float value, float a, float b, bool horizontal) {
    if (!Active()) return value;
    const Rect abs = ToAbs(r);
    const GUISkin& sk = Skin();
    const GUIStyle& track = horizontal ? sk.horizontalSlider : sk.verticalSlider;
    const GUIStyle& thumbStyle = horizontal ? sk.horizontalSliderThumb : sk.verticalSliderThumb;
    bool hovered = false, held = false;
    const ImGuiID id = NextId();
    // The press result is dropped because the value follows held, for as long as the button is
    // down.
    Behave(abs, id, hovered, held, ImGuiButtonFlags_PressedOnClick);
    const float len = horizontal ? abs.width : abs.height;
    const float thumb = std::min(len, horizontal ? (thumbStyle.fixedWidth > 0 ? thumbStyle.fixedWidth : 12.0f)
                                                 : (thumbStyle.fixedHeight > 0 ? thumbStyle.fixedHeight : 12.0f));
    const float travel = std::max(0.0f, len - thumb);
    // A NaN or infinite value falls back to the first end, so it does not reach the thumb's
    // position.
    float out = std::isfinite(value) ? value : a;
    if (held && travel > 0.0f) {
        const ImVec2 m = ImGui::GetIO().MousePos;
        const float p = horizontal ? m.x - abs.x : m.y - abs.y;
        // The pointer holds the middle of the thumb. On a slider 112 wide with a thumb of 12,
        // travel is 100; a pointer 31 from the left gives t = (31 - 6) / 100 = 0.25, which on a
        // range of 0 to 8 is the value 2.
        const float t = std::clamp((p - thumb * 0.5f) / travel, 0.0f, 1.0f);
        out = a + (b - a) * t;
        if (out != value) S().changed = true;
    }
    // std::clamp needs its bounds in order, and a slider may run from 10 down to 0. Dividing by b
    // - a below still gives the right t then: 7.5 becomes -2.5 / -10 = 0.25.
    const float lo = std::min(a, b), hi = std::max(a, b);
    const float clamped = std::clamp(out, lo, hi);
    const float t = b != a ? (clamped - a) / (b - a) : 0.0f;
    DrawBackground(abs, track.normal);
    const Rect th = horizontal ? Rect{abs.x + travel * t, abs.y, thumb, abs.height}
                               : Rect{abs.x, abs.y + travel * t, abs.width, thumb};
    DrawBackground(th, StateOf(thumbStyle, false, hovered, held));
    // Returns the value before clamping: one outside the range puts the thumb at the end, but the
    // caller gets it back unchanged until the slider is dragged.
    return out;
}

}  // namespace

float GUI::HorizontalSlider(const Rect& r, float value, float leftValue, float rightValue) {
    return Slider(r, value, leftValue, rightValue, true);
}

float GUI::VerticalSlider(const Rect& r, float value, float topValue, float bottomValue) {
    return Slider(r, value, topValue, bottomValue, false);
}

void GUI::DrawTexture(const Rect& r, const Texture* texture, ScaleMode mode, bool alphaBlend) {
    if (!Active() || !texture) return;
    Rect abs = ToAbs(r);
    // v runs from 1 at the top to 0 at the bottom because textures store the bottom row first. The
    // cropping below keeps that order.
    ImVec2 uv0(0, 1), uv1(1, 0);
    const float tw = static_cast<float>(std::max(1, texture->width()));
    const float th = static_cast<float>(std::max(1, texture->height()));
    // A rect without height takes the texture's own aspect, which avoids a division by zero.
    const float ta = tw / th, ra = abs.height > 0.0f ? abs.width / abs.height : ta;
    if (mode == ScaleMode::ScaleToFit) {
        // The whole texture, letterboxed.
        if (ra > ta) {
            // A 200 by 100 texture in a 300 by 100 rect has ta = 2 and ra = 3: the width becomes
            // 200 and the image moves 50 to the right.
            const float w = abs.height * ta;
            abs.x += (abs.width - w) * 0.5f;
            abs.width = w;
        } else {
            const float h = abs.width / ta;
            abs.y += (abs.height - h) * 0.5f;
            abs.height = h;
        }
    } else if (mode == ScaleMode::ScaleAndCrop) {
        // Fills the rect, cutting the texture's overhang.
        if (ra > ta) {
            // The same 200 by 100 texture in a 300 by 100 rect shows v = 2/3 of its height, from
            // about 0.83 at the top to 0.17 at the bottom, so equal strips are lost above and
            // below.
            const float v = ta / ra;
            uv0.y = 0.5f + v * 0.5f;
            uv1.y = 0.5f - v * 0.5f;
        } else {
            const float u = ra / ta;
            uv0.x = 0.5f - u * 0.5f;
            uv1.x = 0.5f + u * 0.5f;
        }
    }
    Color tint = Dim(S().color);
    if (!alphaBlend) tint.a = 1.0f;
    // The draw list keeps just the pointer, so the texture has to stay alive until the frame's
    // draw data has been rendered. const is cast away because ImGui's handle type has none.
    ImGui::GetWindowDrawList()->AddImage(static_cast<ImTextureID>(const_cast<Texture*>(texture)),
                                         ImVec2(abs.xMin(), abs.yMin()), ImVec2(abs.xMax(), abs.yMax()), uv0, uv1,
                                         ToU32(tint));
}

// ---------------------------------------------------------------------------
// 4. Groups and scroll views
// ---------------------------------------------------------------------------
namespace {

// Outside of containers the whole display is the clip.
Rect CurrentClip() {
    if (!S().containers.empty()) return S().containers.back().clip;
    const ImVec2 d = ImGui::GetIO().DisplaySize;
    return {0.0f, 0.0f, d.x, d.y};
}

// Rects that do not meet give an empty rect, never one of negative size.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Grows two stacks together, the containers and ImGui's clip rects, so whoever pops one must pop
// the other. The clip is cut to the parent's first, which is why ImGui is told not to intersect
// again.
void PushContainer(Container c) {
    c.clip = Intersect(CurrentClip(), c.clip);
    ImGui::PushClipRect(ImVec2(c.clip.xMin(), c.clip.yMin()), ImVec2(c.clip.xMax(), c.clip.yMax()), false);
    S().containers.push_back(c);
}

// On a mismatch it logs and leaves both stacks alone, because popping someone else's container
// would shift the offset and clip of the controls that follow.
bool PopContainer(ContainerKind kind, const char* what) {
    auto& cs = S().containers;
    if (cs.empty() || cs.back().kind != kind) {
        Log::Error(std::string("GUI: ") + what + " without a matching begin");
        return false;
    }
    cs.pop_back();
    ImGui::PopClipRect();
    return true;
}

float BarWidth(const GUIStyle& s, float fallback) { return s.fixedWidth > 0.0f ? s.fixedWidth : fallback; }
float BarHeight(const GUIStyle& s, float fallback) { return s.fixedHeight > 0.0f ? s.fixedHeight : fallback; }

}  // namespace

void GUI::BeginGroup(const Rect& r) {
    if (!Active()) return;
    const Rect abs = ToAbs(r);
    PushContainer(MakeContainer(ContainerKind::Group, abs.position(), abs));
}

void GUI::EndGroup() {
    if (!Active()) return;
    PopContainer(ContainerKind::Group, "EndGroup");
}

Vector2 GUI::BeginScrollView(const Rect& position, Vector2 scroll, const Rect& viewRect, bool alwaysH, bool alwaysV) {
    if (!Active()) return scroll;
    const GUISkin& sk = Skin();
    const Rect abs = ToAbs(position);
    const float vbw = BarWidth(sk.verticalScrollbar, 15.0f), hbh = BarHeight(sk.horizontalScrollbar, 15.0f);
    // Each bar takes room from the other direction, so one can call for the other. In a 100 by 100
    // view with bars of 15, content of 120 by 95 first needs just the horizontal bar; that leaves
    // a height of 85, so the vertical one is added too.
    bool showV = alwaysV || viewRect.height > abs.height;
    bool showH = alwaysH || viewRect.width > abs.width - (showV ? vbw : 0.0f);
    if (showH && !showV) showV = viewRect.height > abs.height - hbh;
    const float clipW = std::max(0.0f, abs.width - (showV ? vbw : 0.0f));
    const float clipH = std::max(0.0f, abs.height - (showH ? hbh : 0.0f));
    const Rect clip{abs.x, abs.y, clipW, clipH};
    const Vector2 maxScroll{std::max(0.0f, viewRect.width - clipW), std::max(0.0f, viewRect.height - clipH)};
    // Taken before the enabled test, so a disabled view uses up its id as well.
    const ImGuiID id = NextId();
    ImGuiIO& io = ImGui::GetIO();
    const Vector2 mouse{io.MousePos.x, io.MousePos.y};
    // The enclosing clip is tested too, so a view partly scrolled out of an outer one reacts just
    // where it can be seen. The bars lie outside clip, so pressing a thumb does not start a
    // content drag.
    const bool over = clip.Contains(mouse) && CurrentClip().Contains(mouse);
    // std::clamp would let NaN through, and from there it would reach the offset of everything
    // inside the view.
    if (!std::isfinite(scroll.x)) scroll.x = 0.0f;
    if (!std::isfinite(scroll.y)) scroll.y = 0.0f;

    if (S().enabled) {
        if (over && io.MouseWheel != 0.0f) scroll.y -= io.MouseWheel * kWheelStep;
        if (over && io.MouseWheelH != 0.0f) scroll.x -= io.MouseWheelH * kWheelStep;
        // Dragging the content (touch screens): past a small threshold the drag scrolls and the
        // control that took the press lets it go.
        ScrollState& st = S().scrolls[id];
        // Decided once at the click: a press that began elsewhere and then moves over the view
        // does not scroll it.
        if (ImGui::IsMouseClicked(0)) {
            st.pressInside = over;
            st.dragging = false;
            st.pressPos = mouse;
        }
        if (!io.MouseDown[0]) st.pressInside = st.dragging = false;
        if (st.pressInside && io.MouseDown[0]) {
            if (!st.dragging && (mouse - st.pressPos).magnitude() > kDragThreshold &&
                (maxScroll.x > 0.0f || maxScroll.y > 0.0f)) {
                st.dragging = true;
                if (ImGui::GetActiveID() != 0) ImGui::ClearActiveID();
            }
            // The content follows the pointer, so the scroll position moves the opposite way.
            if (st.dragging) scroll -= Vector2{io.MouseDelta.x, io.MouseDelta.y};
        }
        // Scrollbar thumbs.
        if (showV && clipH > 0.0f) {
            const Rect bar{abs.x + clipW, abs.y, vbw, clipH};
            // The thumb takes the share of the bar that the view takes of the content: 100 visible
            // of 400 gives 25. It is kept at 12 or more so that it can still be grabbed.
            const float thumb = std::max(12.0f, clipH * clipH / std::max(clipH, viewRect.height));
            bool hv = false, held = false;
            const Rect thumbRect{bar.x, bar.y + (clipH - thumb) * (maxScroll.y > 0 ? scroll.y / maxScroll.y : 0.0f),
                                 vbw, thumb};
            // The thumbs take ids next to the view's own instead of calling NextId, so a bar that
            // comes or goes does not shift the ids of later controls.
            Behave(thumbRect, id + 1, hv, held, ImGuiButtonFlags_PressedOnClick);
            // Scales thumb travel up to content travel. With 100 visible of 400 the thumb has 75
            // to move for 300 of scroll, so one pixel scrolls 4. The test also rules out a
            // division by zero.
            if (held && clipH > thumb) scroll.y += io.MouseDelta.y * maxScroll.y / (clipH - thumb);
        }
        if (showH && clipW > 0.0f) {
            const Rect bar{abs.x, abs.y + clipH, clipW, hbh};
            const float thumb = std::max(12.0f, clipW * clipW / std::max(clipW, viewRect.width));
            bool hv = false, held = false;
            const Rect thumbRect{bar.x + (clipW - thumb) * (maxScroll.x > 0 ? scroll.x / maxScroll.x : 0.0f), bar.y,
                                 thumb, hbh};
            Behave(thumbRect, id + 2, hv, held, ImGuiButtonFlags_PressedOnClick);
            if (held && clipW > thumb) scroll.x += io.MouseDelta.x * maxScroll.x / (clipW - thumb);
        }
    }
    // Comes after the wheel, drag and thumb steps, which may overshoot. It also runs while
    // disabled, so content that has shrunk pulls the position back into range.
    scroll.x = std::clamp(scroll.x, 0.0f, maxScroll.x);
    scroll.y = std::clamp(scroll.y, 0.0f, maxScroll.y);

    // The offset takes the scroll off the view's place: with the view at y 50, a viewRect starting
    // at 0 and a scroll of 30, an element at y 40 is drawn at 60.
    Container c = MakeContainer(ContainerKind::ScrollView,
                                {abs.x - viewRect.x - scroll.x, abs.y - viewRect.y - scroll.y}, clip);
    c.id = id;
    c.position = abs;
    c.viewRect = viewRect;
    c.scroll = scroll;
    c.showH = showH;
    c.showV = showV;
    PushContainer(c);
    return scroll;
}

void GUI::EndScrollView() {
    if (!Active()) return;
    auto& cs = S().containers;
    if (cs.empty() || cs.back().kind != ContainerKind::ScrollView) {
        Log::Error("GUI: EndScrollView without a matching begin");
        return;
    }
    // A copy, because the pop below removes the entry while the bars still need its values.
    const Container c = cs.back();
    PopContainer(ContainerKind::ScrollView, "EndScrollView");
    // The bars go over the content, outside its clip.
    const GUISkin& sk = Skin();
    const float vbw = BarWidth(sk.verticalScrollbar, 15.0f), hbh = BarHeight(sk.horizontalScrollbar, 15.0f);
    const float clipW = c.clip.width, clipH = c.clip.height;
    const Vector2 maxScroll{std::max(0.0f, c.viewRect.width - clipW), std::max(0.0f, c.viewRect.height - clipH)};
    if (c.showV) {
        const Rect bar{c.position.x + c.position.width - vbw, c.position.y, vbw, clipH};
        DrawBackground(bar, sk.verticalScrollbar.normal);
        // The same formula sizes the thumb that BeginScrollView tests for presses. Changing one
        // alone would move the drawn thumb away from the area that reacts.
        const float thumb = std::max(12.0f, clipH * clipH / std::max(clipH, c.viewRect.height));
        const float t = maxScroll.y > 0.0f ? c.scroll.y / maxScroll.y : 0.0f;
        DrawBackground({bar.x, bar.y + (clipH - thumb) * t, vbw, thumb}, sk.verticalScrollbarThumb.normal);
    }
    if (c.showH) {
        const Rect bar{c.position.x, c.position.y + c.position.height - hbh, clipW, hbh};
        DrawBackground(bar, sk.horizontalScrollbar.normal);
        const float thumb = std::max(12.0f, clipW * clipW / std::max(clipW, c.viewRect.width));
        const float t = maxScroll.x > 0.0f ? c.scroll.x / maxScroll.x : 0.0f;
        DrawBackground({bar.x + (clipW - thumb) * t, bar.y, thumb, hbh}, sk.horizontalScrollbarThumb.normal);
    }
}

// ---------------------------------------------------------------------------
// 5. Automatic layout
// ---------------------------------------------------------------------------
namespace {

// A size on its way to Place. fixedW stops Place from stretching the element across a vertical
// group; fixedH tells NaturalSize that the height is already given.
struct Sized {
    float w, h;
    bool fixedW = false, fixedH = false;
};

// Options apply in the order given, so a later one can override an earlier one: Width 50 then
// MinWidth 80 gives 80, the other way round gives 50.
void ApplyOptions(Sized& s, std::initializer_list<GUILayoutOption> options) {
    for (const auto& o : options) {
        switch (o.kind) {
            case GUILayoutOption::Kind::Width: s.w = o.value; s.fixedW = true; break;
            case GUILayoutOption::Kind::Height: s.h = o.value; s.fixedH = true; break;
            case GUILayoutOption::Kind::MinWidth: s.w = std::max(s.w, o.value); break;
            case GUILayoutOption::Kind::MinHeight: s.h = std::max(s.h, o.value); break;
            case GUILayoutOption::Kind::ExpandWidth: if (o.value == 0.0f) s.fixedW = true; break;
            case GUILayoutOption::Kind::ExpandHeight: break;
        }
    }
}

// Points into the layout vector, so the result must not be used after a group has been pushed or
// popped.
LayoutGroup* Group() { return S().layout.empty() ? nullptr : &S().layout.back(); }

// Places an element of the given size in the current layout group; the rect is in the
// coordinates controls take (the current GUI container's).
Rect Place(Sized s) {
    LayoutGroup* g = Group();
    if (!g) {
        Log::Error("GUI: a GUILayout element outside BeginArea");
        return {0.0f, 0.0f, s.w, s.h};
    }
    // In a vertical group an element takes the width that is left unless its width is fixed, and
    // one that is already wider is not shrunk. In a horizontal group elements keep their own
    // width.
    if (!g->horizontal && !s.fixedW) s.w = std::max(s.w, g->rect.width - g->cursor.x);
    const Rect r{g->rect.x + g->cursor.x, g->rect.y + g->cursor.y, s.w, s.h};
    if (g->horizontal) {
        g->cursor.x += s.w + kLayoutSpacing;
        // The cursor already holds the gap before a possible next element; taking it off keeps the
        // gap out of the extent. Two elements 30 wide put the cursor at 64 and the content at 62.
        g->content.x = std::max(g->content.x, g->cursor.x - kLayoutSpacing);
        g->content.y = std::max(g->content.y, s.h);
    } else {
        g->cursor.y += s.h + kLayoutSpacing;
        g->content.y = std::max(g->content.y, g->cursor.y - kLayoutSpacing);
        g->content.x = std::max(g->content.x, s.w);
    }
    return r;
}

// Settles a size in order of strength: a Width or Height option wins, then the style's fixed size,
// then the larger of the text's measure and any minimum from the options.
Sized NaturalSize(const GUIStyle& style, std::string_view text, std::initializer_list<GUILayoutOption> options) {
    Sized s{0.0f, 0.0f};
    ApplyOptions(s, options);
    const bool wantsW = !s.fixedW, wantsH = !s.fixedH;
    if (wantsW || wantsH) {
        const Vector2 n = style.CalcSize(text);
        if (wantsW) s.w = std::max(s.w, n.x);
        // The height of wrapped text depends on the width, so it is measured at that width when an
        // option has fixed it; otherwise the natural height is used.
        if (wantsH) s.h = std::max(s.h, s.fixedW && style.wordWrap ? style.CalcHeight(text, s.w) : n.y);
    }
    if (style.fixedWidth > 0.0f && !s.fixedW) {
        s.w = style.fixedWidth;
        s.fixedW = true;
    }
    if (style.fixedHeight > 0.0f && !s.fixedH) s.h = style.fixedHeight;
    // Marks the width as fixed so that Place does not stretch a style that should keep its natural
    // width.
    if (!style.stretchWidth) s.fixedW = true;
    return s;
}

// Starts the group at the parent's cursor without moving it; EndLayoutGroup does that once the
// size is known. The parent is read before push_back, which may move the vector's elements. In a
// horizontal parent the width starts at 0, so children are not stretched.
void PushGroup(bool horizontal) {
    LayoutGroup* parent = Group();
    LayoutGroup g;
    g.horizontal = horizontal;
    if (parent) {
        const float w = parent->horizontal ? 0.0f : parent->rect.width - parent->cursor.x;
        g.rect = {parent->rect.x + parent->cursor.x, parent->rect.y + parent->cursor.y, w, 0.0f};
    }
    S().layout.push_back(g);
}

}  // namespace

void GUILayout::BeginArea(const Rect& r) {
    if (!Active()) return;
    const Rect abs = ToAbs(r);
    PushContainer(MakeContainer(ContainerKind::Area, abs.position(), abs));
    LayoutGroup g;
    // Starts at zero because the container pushed above already carries the area's position;
    // adding it here would count it twice.
    g.rect = {0.0f, 0.0f, r.width, r.height};
    g.isArea = true;
    S().layout.push_back(g);
}

void GUILayout::EndArea() {
    if (!Active()) return;
    auto& l = S().layout;
    if (l.empty() || !l.back().isArea) {
        Log::Error("GUI: EndArea without a matching BeginArea");
        return;
    }
    // The layout entry and the container were pushed as a pair in BeginArea, so both have to go.
    l.pop_back();
    PopContainer(ContainerKind::Area, "EndArea");
}

void GUILayout::BeginHorizontal() {
    if (Active()) PushGroup(true);
}
void GUILayout::BeginVertical() {
    if (Active()) PushGroup(false);
}

namespace {
void EndLayoutGroup(bool horizontal) {
    if (!Active()) return;
    auto& l = S().layout;
    // Areas and scroll views are vertical groups too, so without the two flags EndVertical could
    // close one and leave its container open.
    if (l.empty() || l.back().horizontal != horizontal || l.back().isArea || l.back().isScrollView) {
        Log::Error(horizontal ? "GUI: EndHorizontal without a matching begin" : "GUI: EndVertical without a matching begin");
        return;
    }
    const LayoutGroup g = l.back();
    l.pop_back();
    // A vertical group keeps the width of its content, while a horizontal one may be stretched
    // across a vertical parent. Placing it moves the parent's cursor past the whole group.
    Sized s{g.content.x, g.content.y, !horizontal, true};
    if (Group()) Place(s);
}
}  // namespace

void GUILayout::EndHorizontal() { EndLayoutGroup(true); }
void GUILayout::EndVertical() { EndLayoutGroup(false); }

Vector2 GUILayout::BeginScrollView(Vector2 scroll, std::initializer_list<GUILayoutOption> options) {
    if (!Active()) return scroll;
    LayoutGroup* parent = Group();
    Sized s{0.0f, 0.0f};
    if (parent) {
        s.w = parent->rect.width - parent->cursor.x;
        s.h = parent->rect.height - parent->cursor.y;
    }
    ApplyOptions(s, options);
    // Keeps Place from widening the view, so a Width option smaller than the space left is
    // respected.
    s.fixedW = true;
    const Rect r = Place(s);
    // The content size is last frame's: this frame's is known only at the end.
    const ImGuiID key = ImGui::GetID(reinterpret_cast<const void*>(static_cast<std::intptr_t>(S().idCounter + 1)));
    // The key is the id that the GUI::BeginScrollView call below will take from NextId, so no
    // control may take an id in between. A key not seen before adds an empty size, so a new view
    // has no scroll range in its first frame.
    const Vector2 content = S().layoutContent[key];
    const Rect view{0.0f, 0.0f, std::max(content.x, 0.0f), std::max(content.y, 0.0f)};
    const Vector2 out = GUI::BeginScrollView(r, scroll, view);
    LayoutGroup g;
    g.isScrollView = true;
    g.scrollId = key;
    const float vbw = BarWidth(Skin().verticalScrollbar, 15.0f);
    // Leaves room for the vertical bar when last frame's content was taller than the view: 200
    // wide with a bar of 15 gives elements 185, so stretched ones do not reach under it.
    g.rect = {0.0f, 0.0f, std::max(0.0f, r.width - (view.height > r.height ? vbw : 0.0f)), 0.0f};
    S().layout.push_back(g);
    return out;
}

void GUILayout::EndScrollView() {
    if (!Active()) return;
    auto& l = S().layout;
    if (l.empty() || !l.back().isScrollView) {
        Log::Error("GUI: GUILayout.EndScrollView without a matching begin");
        return;
    }
    // Read by the next frame's BeginScrollView under the same key. It has to be stored before the
    // pop, which discards the group.
    S().layoutContent[l.back().scrollId] = l.back().content;
    l.pop_back();
    GUI::EndScrollView();
}

void GUILayout::Label(std::string_view text, std::initializer_list<GUILayoutOption> options) {
    Label(text, Skin().label, options);
}

// The layout versions of the controls work alike: measure the text, take a rect from the current
// group, then pass it to the GUI control that draws and reacts.
void GUILayout::Label(std::string_view text, const GUIStyle& style, std::initializer_list<GUILayoutOption> options) {
    if (!Active()) return;
    GUI::Label(Place(NaturalSize(style, text, options)), text, style);
}

bool GUILayout::Button(std::string_view text, std::initializer_list<GUILayoutOption> options) {
    return Button(text, Skin().button, options);
}

bool GUILayout::Button(std::string_view text, const GUIStyle& style, std::initializer_list<GUILayoutOption> options) {
    if (!Active()) return false;
    return GUI::Button(Place(NaturalSize(style, text, options)), text, style);
}

bool GUILayout::Toggle(bool value, std::string_view text, std::initializer_list<GUILayoutOption> options) {
    if (!Active()) return value;
    return GUI::Toggle(Place(NaturalSize(Skin().toggle, text, options)), value, text);
}

std::string GUILayout::TextField(const std::string& text, std::initializer_list<GUILayoutOption> options) {
    if (!Active()) return text;
    Sized s = NaturalSize(Skin().textField, text, options);
    // Short or empty text would give a field too narrow to click, so 40 is the least, even against
    // a smaller Width option.
    s.w = std::max(s.w, 40.0f);
    return GUI::TextField(Place(s), text);
}

void GUILayout::Box(std::string_view text, std::initializer_list<GUILayoutOption> options) {
    if (!Active()) return;
    GUI::Box(Place(NaturalSize(Skin().box, text, options)), text);
}

// Moves the cursor along the group's direction without growing content, so a space counts towards
// the group's size once an element follows it.
void GUILayout::Space(float pixels) {
    if (!Active()) return;
    LayoutGroup* g = Group();
    if (!g) return;
    if (g->horizontal) g->cursor.x += pixels;
    else g->cursor.y += pixels;
}

void GUILayout::FlexibleSpace() {}

// Reserves room for the caller's own drawing. In a vertical group the rect may come back wider
// than asked for, unless an option fixes the width.
Rect GUILayout::GetRect(float width, float height, std::initializer_list<GUILayoutOption> options) {
    if (!Active()) return {0.0f, 0.0f, width, height};
    Sized s{width, height};
    ApplyOptions(s, options);
    return Place(s);
}

// ---------------------------------------------------------------------------
// 6. Frame
// ---------------------------------------------------------------------------

const GUIEvent& GUIEvent::current() {
    // One shared event is refreshed by each call, so a kept reference changes with the next one.
    // The mouse position is absolute, not relative to the current group.
    GUIEvent& e = S().event;
    e.type = GUIEventType::Repaint;
    if (ImGui::GetCurrentContext()) e.mousePosition = {ImGui::GetIO().MousePos.x, ImGui::GetIO().MousePos.y};
    return e;
}

void GUI::BeginFrame() {
    State& s = S();
    s.inFrame = true;
    // Restarting the count gives the same sequence of controls the same ids as last frame, which
    // ImGui needs to know which one is still held.
    s.idCounter = 0;
    s.skin = nullptr;
    s.color = s.background = s.content = Color::white();
    s.enabled = true;
    s.depth = 0;
    s.containers.clear();
    s.layout.clear();
    Layers& l = L();
    // Stays null when there is no ImGui window to draw into; GUI::depth and EndFrame then leave
    // the splitter alone.
    l.list = nullptr;
    if (ImGui::GetCurrentContext() && ImGui::GetCurrentWindowRead()) {
        l.list = ImGui::GetWindowDrawList();
        l.splitter.Split(l.list, kDepthLayers);
        l.splitter.SetCurrentChannel(l.list, LayerOf(0));
    }
}

void GUI::EndFrame() {
    State& s = S();
    // Each container left open still has a clip rect on ImGui's stack, so they are popped one for
    // one. Layout groups have none and can just be cleared.
    if (!s.containers.empty() || !s.layout.empty()) {
        Log::Error("GUI: groups, areas or scroll views left open at the end of the GUI pass");
        while (!s.containers.empty()) {
            s.containers.pop_back();
            ImGui::PopClipRect();
        }
        s.layout.clear();
    }
    if (Layers& l = L(); l.list) {
        // Joins the channels back into one list, from behind to front. Until this has run, the
        // draw list is still split and not ready to be rendered.
        l.splitter.Merge(l.list);
        l.list = nullptr;
    }
    s.inFrame = false;
}

}  // namespace engine
