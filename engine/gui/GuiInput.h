#pragma once
// Input of the immediate-mode GUI, in GUI coordinates: pixels with the origin
// at the top-left of the screen and y down. The window backend feeds it (the
// mouse, or the first finger, as the pointer; the wheel; keys and text for
// text fields); tests feed it the same way or queue whole clicks.
//
// Button changes are applied one per GUI frame, so a press and a release
// that arrive between two frames still make a click.

#include <string>

#include "engine/math/Vector2.h"

namespace engine {

enum class GuiKey {
    Tab, LeftArrow, RightArrow, UpArrow, DownArrow, PageUp, PageDown, Home, End, Insert, Delete, Backspace,
    Space, Enter, Escape, A, C, V, X, Y, Z, Count
};

struct GuiInput {
    static void PointerMoved(Vector2 position);
    static void PointerButton(bool down, Vector2 position);
    static void Wheel(float dx, float dy);
    static void Key(GuiKey key, bool down);
    static void Modifiers(bool ctrl, bool shift, bool alt);
    static void Text(const std::string& utf8);
    // A full click at `position`: the pointer goes down there in the next GUI frame and up
    // in the one after, when buttons under it report the press.
    static void QueueClick(Vector2 position);

    // Where the pointer is and whether it is down, after the last GUI frame.
    static Vector2 pointerPosition();
    static bool pointerDown();
    static void ResetForTests();
};

}  // namespace engine
