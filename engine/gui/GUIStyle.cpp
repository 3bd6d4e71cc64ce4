/*
 * Measures text for GUI styles and builds the built-in skin. Sizes come from laying the text out
 * through gui_detail, rounding up and adding padding, with a style's fixed dimensions taking
 * precedence. The font size behind them falls back from the style to its font to 14. The default
 * font, the empty style and the default skin are function-local statics, built on first use and
 * then shared by their callers, while CreateDefault makes a separate skin per call.
 */
#include "engine/gui/GUIStyle.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/GUI.h"
#include "engine/gui/detail/GuiFonts.h"
#include "engine/gui/detail/RichText.h"
#include "engine/gui/detail/GuiText.h"

namespace engine {

std::shared_ptr<GUIFont> GUIFont::Default() {
    static const std::shared_ptr<GUIFont> f = std::make_shared<GUIFont>("DejaVu Sans", Face::Sans, 14);
    return f;
}

// The name only picks the face: "Mono" or "mono" anywhere in it gives Face::Mono, anything else,
// including "MONO", gives Face::Sans. A size of zero or less becomes 14. Nothing is cached, so
// each call makes a new font.
std::shared_ptr<GUIFont> GUIFont::CreateDynamicFontFromOSFont(const std::string& name, int size) {
    const bool mono = name.find("Mono") != std::string::npos || name.find("mono") != std::string::npos;
    return std::make_shared<GUIFont>(name, mono ? Face::Mono : Face::Sans, size > 0 ? size : 14);
}

float GUIStyle::effectiveFontSize() const {
    if (fontSize > 0) return static_cast<float>(fontSize);
    const GUIFont* f = gui_detail::FontOf(*this);
    return f && f->fontSize() > 0 ? static_cast<float>(f->fontSize()) : 14.0f;
}

float GUIStyle::lineHeight() const { return effectiveFontSize() * gui_detail::kLineSpacing; }

// Measures without wrapping, even when wordWrap is set. A text 40.2 wide with 12 of horizontal
// padding gives 41 + 12 = 53. A fixed dimension replaces the whole sum, padding included.
Vector2 GUIStyle::CalcSize(std::string_view text) const {
    const gui_detail::TextLayout l = gui_detail::Layout(*this, text, 0.0f);
    float w = std::ceil(l.width) + static_cast<float>(padding.horizontal());
    float h = std::ceil(l.height) + static_cast<float>(padding.vertical());
    if (fixedWidth > 0.0f) w = fixedWidth;
    if (fixedHeight > 0.0f) h = fixedHeight;
    return {w, h};
}

float GUIStyle::CalcHeight(std::string_view text, float width) const {
    if (fixedHeight > 0.0f) return fixedHeight;
    const float inner = width - static_cast<float>(padding.horizontal());
    // Zero turns wrapping off, so a wrapped width is kept at 1 or more: width 10 with 12 of
    // padding leaves -2, which is passed as 1.
    const gui_detail::TextLayout l = gui_detail::Layout(*this, text, wordWrap ? std::max(1.0f, inner) : 0.0f);
    return std::ceil(l.height) + static_cast<float>(padding.vertical());
}

const GUIStyle& GUIStyle::none() {
    static const GUIStyle s("none");
    return s;
}

std::shared_ptr<GUISkin> GUISkin::CreateDefault() {
    auto skin = std::make_shared<GUISkin>();
    skin->font = GUIFont::Default();
    const Color text = Color::white();
    const Color hoverText = {1.0f, 1.0f, 1.0f, 1.0f};
    auto fill = [](float v, float a) { return Color{v, v, v, a}; };

    GUIStyle& box = skin->box;
    box.normal = {text, nullptr, fill(0.08f, 0.7f)};
    box.padding = {4, 4, 4, 4};
    box.alignment = TextAnchor::UpperCenter;
    box.wordWrap = true;

    GUIStyle& button = skin->button;
    button.normal = {text, nullptr, fill(0.22f, 0.92f)};
    button.hover = {hoverText, nullptr, fill(0.32f, 0.95f)};
    button.active = {hoverText, nullptr, fill(0.45f, 1.0f)};
    // The states are copied by value, so the normal, hover and active ones must be filled in
    // first. A button that is on looks the same as one that is off.
    button.onNormal = button.normal;
    button.onHover = button.hover;
    button.onActive = button.active;
    button.padding = {6, 6, 3, 3};
    button.margin = {4, 4, 4, 4};
    button.alignment = TextAnchor::MiddleCenter;

    GUIStyle& label = skin->label;
    label.normal = {text, nullptr, Color::clear()};
    label.hover = label.normal;
    label.active = label.normal;
    label.padding = {2, 2, 2, 2};
    label.margin = {4, 4, 2, 2};
    label.wordWrap = true;

    GUIStyle& field = skin->textField;
    field.normal = {text, nullptr, fill(0.1f, 0.95f)};
    field.hover = {text, nullptr, fill(0.15f, 0.95f)};
    field.active = field.hover;
    field.focused = field.hover;
    field.padding = {3, 3, 3, 3};
    field.alignment = TextAnchor::MiddleLeft;
    // Typed tags stay visible as plain text instead of being taken as markup.
    field.richText = false;
    // Copies the finished field style, name included, which is why the name is set again; later
    // changes to textField don't reach textArea.
    skin->textArea = field;
    skin->textArea.name = "textarea";
    skin->textArea.wordWrap = true;

    GUIStyle& toggle = skin->toggle;
    toggle.normal = {text, nullptr, fill(0.22f, 0.92f)};
    toggle.hover = {hoverText, nullptr, fill(0.32f, 0.95f)};
    toggle.active = {hoverText, nullptr, fill(0.45f, 1.0f)};
    toggle.onNormal = {text, nullptr, Color{0.25f, 0.55f, 0.95f, 1.0f}};
    toggle.onHover = {hoverText, nullptr, Color{0.35f, 0.62f, 1.0f, 1.0f}};
    toggle.onActive = toggle.onHover;
    toggle.padding = {20, 2, 2, 2};
    toggle.alignment = TextAnchor::MiddleLeft;

    skin->window = box;
    skin->window.name = "window";

    for (GUIStyle* s : {&skin->horizontalSlider, &skin->verticalSlider, &skin->horizontalScrollbar,
                        &skin->verticalScrollbar}) {
        s->normal = {text, nullptr, fill(0.12f, 0.8f)};
        s->hover = s->normal;
        s->active = s->normal;
    }
    for (GUIStyle* s : {&skin->horizontalSliderThumb, &skin->verticalSliderThumb, &skin->horizontalScrollbarThumb,
                        &skin->verticalScrollbarThumb}) {
        s->normal = {text, nullptr, fill(0.5f, 0.95f)};
        s->hover = {text, nullptr, fill(0.62f, 1.0f)};
        s->active = {text, nullptr, fill(0.75f, 1.0f)};
    }
    // Tracks and scrollbar thumbs fix only their thickness, leaving the length open; slider thumbs
    // are fixed at 12 by 12.
    skin->horizontalSlider.fixedHeight = 12.0f;
    skin->horizontalSliderThumb.fixedWidth = 12.0f;
    skin->horizontalSliderThumb.fixedHeight = 12.0f;
    skin->verticalSlider.fixedWidth = 12.0f;
    skin->verticalSliderThumb.fixedWidth = 12.0f;
    skin->verticalSliderThumb.fixedHeight = 12.0f;
    skin->verticalScrollbar.fixedWidth = 15.0f;
    skin->verticalScrollbarThumb.fixedWidth = 15.0f;
    skin->horizontalScrollbar.fixedHeight = 15.0f;
    skin->horizontalScrollbarThumb.fixedHeight = 15.0f;
    return skin;
}

// The static keeps ownership, so callers must not delete the pointer, and a change made through it
// shows up for everyone using the default skin.
GUISkin* GUISkin::Default() {
    static const std::shared_ptr<GUISkin> skin = CreateDefault();
    return skin.get();
}

}  // namespace engine
