#include "engine/platform/Screen.h"

#include <cmath>

#include "engine/log/Log.h"

namespace engine {
namespace {

struct State {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    int refreshRate = 60;
    float insets[4] = {0, 0, 0, 0};  // left, bottom, right, top
    int sleepTimeout = SleepTimeout::SystemSetting;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool fullScreen = false;
};

State& S() {
    static State s;
    return s;
}

Event<>& SizeEvent() {
    static Event<> e;
    return e;
}

float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }

Rect Screen::safeArea() {
    const State& s = S();
    float w = static_cast<float>(s.width) - s.insets[0] - s.insets[2];
    float h = static_cast<float>(s.height) - s.insets[1] - s.insets[3];
    return Rect{s.insets[0], s.insets[1], w > 0 ? w : 0.0f, h > 0 ? h : 0.0f};
}

int Screen::sleepTimeout() { return S().sleepTimeout; }
void Screen::sleepTimeout(int value) { S().sleepTimeout = value; }
ScreenOrientation Screen::orientation() { return S().orientation; }
void Screen::orientation(ScreenOrientation value) { S().orientation = value; }
bool Screen::fullScreen() { return S().fullScreen; }
void Screen::fullScreen(bool value) { S().fullScreen = value; }
Resolution Screen::currentResolution() { return Resolution{S().width, S().height, S().refreshRate}; }

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("[Screen] Refused screen size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    State& s = S();
    if (s.width == width && s.height == height) return;
    s.width = width;
    s.height = height;
    SizeEvent().Invoke();
}

void Screen::SetDpi(float dpi) {
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) {
        Log::Error("[Screen] Refused screen density");
        return;
    }
    S().dpi = dpi;
}

void Screen::SetRefreshRate(int hz) {
    if (hz > 0) S().refreshRate = hz;
}

void Screen::SetSafeAreaInsets(float left, float bottom, float right, float top) {
    State& s = S();
    s.insets[0] = NonNegative(left);
    s.insets[1] = NonNegative(bottom);
    s.insets[2] = NonNegative(right);
    s.insets[3] = NonNegative(top);
}

void Screen::SetSafeArea(const Rect& area) {
    Rect r = area.Ordered();
    const State& s = S();
    SetSafeAreaInsets(r.xMin(), r.yMin(), static_cast<float>(s.width) - r.xMax(), static_cast<float>(s.height) - r.yMax());
}

Event<>& Screen::SizeChanged() { return SizeEvent(); }

void Screen::ResetForTests() {
    S() = State{};
    SizeEvent().Clear();
}

}  // namespace engine
