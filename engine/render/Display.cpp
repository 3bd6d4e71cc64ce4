/*
 * Holds the screen size, dpi and safe area insets in one shared state, cleaned as they are set so
 * that the getters need no checks. Size and insets are set independently, and safeArea() combines
 * them at each call, so insets in pixels carry over a resize.
 */
#include "engine/render/Display.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Statics.h"

namespace engine {
namespace {

struct State {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    bool hasInsets = false;
    float insets[4] = {0, 0, 0, 0};  // left, bottom, right, top
};

State& S() {
    static State s;
    KELVO_REGISTER_STATIC_RESET("Display", [] { Display::ResetForTests(); });
    return s;
}

// NaN and infinity count as 0 as well, which keeps the arithmetic in safeArea() finite.
float Inset(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

}  // namespace

int Display::width() { return S().width; }
int Display::height() { return S().height; }
float Display::dpi() { return S().dpi; }

Rect Display::safeArea() {
    const State& s = S();
    const auto w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    if (!s.hasInsets) return {0.0f, 0.0f, w, h};
    // Insets wider than the screen leave an empty area at the clamped edge, never a negative size.
    const float x0 = std::min(s.insets[0], w), y0 = std::min(s.insets[1], h);
    // With width 100, left 150 and right 20, x0 is 100 and x1 is max(100, 80) = 100, so the width
    // is 0.
    const float x1 = std::max(x0, w - s.insets[2]), y1 = std::max(y0, h - s.insets[3]);
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

void Display::Set(int width, int height, float dpi) {
    State& s = S();
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    s.dpi = std::isfinite(dpi) && dpi > 0.0f ? dpi : 96.0f;
}

void Display::SetSafeAreaInsets(float left, float bottom, float right, float top) {
    State& s = S();
    s.hasInsets = true;
    s.insets[0] = Inset(left);
    s.insets[1] = Inset(bottom);
    s.insets[2] = Inset(right);
    s.insets[3] = Inset(top);
}

// The old insets stay stored but are no longer read.
void Display::ClearSafeArea() { S().hasInsets = false; }

void Display::ResetForTests() { S() = State{}; }

}  // namespace engine
