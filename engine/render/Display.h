#pragma once
// The screen the frame is drawn to: size in pixels, dots per inch and the safe
// area. Backends set it (the window's drawable size, or the configured size of
// a headless run); cameras and the immediate-mode GUI read it.

#include "engine/math/Rect.h"

namespace engine {

class Display {
public:
    static int width();
    static int height();
    static float dpi();
    // The part of the screen not covered by notches and rounded corners, in pixels with
    // the origin at the bottom-left: the whole screen unless insets were set.
    static Rect safeArea();

    // Sizes below 1 are raised to 1; a dpi that is not positive reads as 96.
    static void Set(int width, int height, float dpi);
    // Insets in pixels from the left, bottom, right and top edges (negative ones count as 0).
    static void SetSafeAreaInsets(float left, float bottom, float right, float top);
    static void ClearSafeArea();

    static void ResetForTests();
};

}  // namespace engine
