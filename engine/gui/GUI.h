#pragma once
// The immediate-mode GUI the developer tools draw with, called from OnGUI.
//
// Coordinates are pixels with the origin at the top-left and y down. GUI
// places controls at rectangles (inside the current group, area or scroll
// view); GUILayout stacks them in the current area instead. Every frame is
// one pass that both handles input and draws, so GUIEvent::current() always
// reads as a repaint. A button reports its press in the frame the pointer is
// released over it.
//
// Labels of styles with richText understand <color=#RRGGBB>...</color>,
// <b>, <i> and <size=N> (see detail/RichText.h).

#include <string>
#include <string_view>
#include <initializer_list>

#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

class GUI {
public:
    // ---- state (reset at the start of every GUI frame) ----
    static GUISkin* skin();
    // null restores the default skin.
    static void skin(GUISkin* s);
    // Tints everything; backgroundColor tints backgrounds, contentColor text.
    static Color color();
    static void color(const Color& c);
    static Color backgroundColor();
    static void backgroundColor(const Color& c);
    static Color contentColor();
    static void contentColor(const Color& c);
    // Controls drawn while disabled are dimmed and take no input.
    static bool enabled();
    static void enabled(bool v);
    // Set when a control changed its value since it was last cleared.
    static bool changed();
    static void changed(bool v);
    // Layering of what is drawn next, until changed: lower depth is in front of higher,
    // whatever the order of the calls (three layers: below 0, 0, above 0). It is not
    // reset between scripts: a script that sets it puts it back at the end of its OnGUI.
    static int depth();
    static void depth(int d);

    // ---- controls at rectangles ----
    static void Label(const Rect& r, std::string_view text);
    static void Label(const Rect& r, std::string_view text, const GUIStyle& style);
    static void Box(const Rect& r, std::string_view text);
    static void Box(const Rect& r, std::string_view text, const GUIStyle& style);
    static bool Button(const Rect& r, std::string_view text);
    static bool Button(const Rect& r, std::string_view text, const GUIStyle& style);
    static bool Toggle(const Rect& r, bool value, std::string_view text);
    static bool Toggle(const Rect& r, bool value, std::string_view text, const GUIStyle& style);
    // maxLength < 0: no limit.
    static std::string TextField(const Rect& r, const std::string& text, int maxLength = -1);
    static std::string TextField(const Rect& r, const std::string& text, int maxLength, const GUIStyle& style);
    // The value between leftValue and rightValue under the thumb (either may be larger).
    static float HorizontalSlider(const Rect& r, float value, float leftValue, float rightValue);
    static float VerticalSlider(const Rect& r, float value, float topValue, float bottomValue);
    static void DrawTexture(const Rect& r, const Texture* texture, ScaleMode mode = ScaleMode::StretchToFill,
                            bool alphaBlend = true);

    // ---- groups and scroll views ----
    // Later controls are placed relative to r and clipped to it.
    static void BeginGroup(const Rect& r);
    static void EndGroup();
    // A view of viewRect through `position`, scrolled by `scrollPosition`; returns the new
    // scroll position (wheel, scrollbar drags and pointer drags on the content change it).
    static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect,
                                   bool alwaysShowHorizontal = false, bool alwaysShowVertical = false);
    static void EndScrollView();

    // The GUI's own frame bookkeeping (GuiSystem calls these).
    static void BeginFrame();
    static void EndFrame();
};

// Options of a GUILayout element.
struct GUILayoutOption {
    enum class Kind { Width, Height, MinWidth, MinHeight, ExpandWidth, ExpandHeight } kind;
    float value;
};

class GUILayout {
public:
    static GUILayoutOption Width(float w) { return {GUILayoutOption::Kind::Width, w}; }
    static GUILayoutOption Height(float h) { return {GUILayoutOption::Kind::Height, h}; }
    static GUILayoutOption MinWidth(float w) { return {GUILayoutOption::Kind::MinWidth, w}; }
    static GUILayoutOption MinHeight(float h) { return {GUILayoutOption::Kind::MinHeight, h}; }
    static GUILayoutOption ExpandWidth(bool e) { return {GUILayoutOption::Kind::ExpandWidth, e ? 1.0f : 0.0f}; }
    static GUILayoutOption ExpandHeight(bool e) { return {GUILayoutOption::Kind::ExpandHeight, e ? 1.0f : 0.0f}; }

    // An area of the screen that the elements inside stack in, top to bottom.
    static void BeginArea(const Rect& r);
    static void EndArea();
    static void BeginHorizontal();
    static void EndHorizontal();
    static void BeginVertical();
    static void EndVertical();
    // Fills the rest of the current area; the content's size is what was stacked inside it
    // (as measured in the previous frame for the scrollbars' first frame).
    static Vector2 BeginScrollView(Vector2 scrollPosition, std::initializer_list<GUILayoutOption> options = {});
    static void EndScrollView();

    static void Label(std::string_view text, std::initializer_list<GUILayoutOption> options = {});
    static void Label(std::string_view text, const GUIStyle& style, std::initializer_list<GUILayoutOption> options = {});
    static bool Button(std::string_view text, std::initializer_list<GUILayoutOption> options = {});
    static bool Button(std::string_view text, const GUIStyle& style,
                       std::initializer_list<GUILayoutOption> options = {});
    static bool Toggle(bool value, std::string_view text, std::initializer_list<GUILayoutOption> options = {});
    static std::string TextField(const std::string& text, std::initializer_list<GUILayoutOption> options = {});
    static void Box(std::string_view text, std::initializer_list<GUILayoutOption> options = {});
    static void Space(float pixels);
    static void FlexibleSpace();

    // The rect the next element of the given size would get (for custom drawing).
    static Rect GetRect(float width, float height, std::initializer_list<GUILayoutOption> options = {});
};

enum class GUIEventType { MouseDown, MouseUp, MouseDrag, KeyDown, KeyUp, ScrollWheel, Repaint, Layout };

struct GUIEvent {
    GUIEventType type = GUIEventType::Repaint;
    Vector2 mousePosition;
    static const GUIEvent& current();
};

}  // namespace engine
