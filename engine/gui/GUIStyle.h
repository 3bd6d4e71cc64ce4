#pragma once
// Looks of the immediate-mode GUI: fonts, styles and skins.
//
// A style says how one kind of control draws: per state (normal, hover,
// active, and the "on" states of a toggle) a text colour and a background
// (a texture stretched over the rect, or a plain fill colour), padding, font,
// size, alignment, wrapping and rich text. A skin is the set of styles the
// controls use by default; GUI::skin switches it.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

// A font family of the GUI at any size. Fonts of the operating system are found by name:
// names with "Mono" get the monospaced face, others the proportional one.
class GUIFont {
public:
    enum class Face { Sans, Mono };
    static std::shared_ptr<GUIFont> Default();
    static std::shared_ptr<GUIFont> CreateDynamicFontFromOSFont(const std::string& name, int size);

    GUIFont(std::string name, Face face, int size) : name_(std::move(name)), face_(face), size_(size) {}
    const std::string& name() const { return name_; }
    Face face() const { return face_; }
    // The size asked for at creation (styles with a font size of 0 use it).
    int fontSize() const { return size_; }

private:
    std::string name_;
    Face face_;
    int size_;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class TextClipping { Overflow, Clip };

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

struct GUIStyleState {
    Color textColor = Color::white();
    std::shared_ptr<Texture2D> background;  // stretched over the rect when set
    Color fill = Color::clear();            // drawn when there is no background texture
};

class GUIStyle {
public:
    GUIStyle() = default;
    explicit GUIStyle(std::string n) : name(std::move(n)) {}

    std::string name;
    GUIStyleState normal, hover, active, focused, onNormal, onHover, onActive;
    RectOffset padding, margin, border;
    std::shared_ptr<GUIFont> font;  // null: the skin's font, else the default
    int fontSize = 0;               // 0: the font's size, else 14
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = true;
    TextClipping clipping = TextClipping::Overflow;
    Vector2 contentOffset;
    float fixedWidth = 0.0f;   // 0: not fixed
    float fixedHeight = 0.0f;
    bool stretchWidth = true;
    bool stretchHeight = false;

    // The size the text needs on one line (padding included; rich-text tags do not count).
    Vector2 CalcSize(std::string_view text) const;
    // The height the text needs when wrapped at `width` (padding included).
    float CalcHeight(std::string_view text, float width) const;
    // The height of one line of text.
    float lineHeight() const;
    // The size this style draws at.
    float effectiveFontSize() const;

    static const GUIStyle& none();
};

class GUISkin {
public:
    std::shared_ptr<GUIFont> font;
    GUIStyle box{"box"}, button{"button"}, toggle{"toggle"}, label{"label"}, textField{"textfield"},
        textArea{"textarea"}, window{"window"}, horizontalSlider{"horizontalslider"},
        horizontalSliderThumb{"horizontalsliderthumb"}, verticalSlider{"verticalslider"},
        verticalSliderThumb{"verticalsliderthumb"}, horizontalScrollbar{"horizontalscrollbar"},
        horizontalScrollbarThumb{"horizontalscrollbarthumb"}, verticalScrollbar{"verticalscrollbar"},
        verticalScrollbarThumb{"verticalscrollbarthumb"}, scrollView{"scrollview"};

    // The built-in look: dark translucent boxes and buttons, white text.
    static std::shared_ptr<GUISkin> CreateDefault();
    // One shared default skin (what GUI::skin is when nothing else is set).
    static GUISkin* Default();
};

}  // namespace engine
