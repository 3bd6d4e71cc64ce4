#pragma once
// The screen (window) the game draws to. Backends set the size, density and
// safe area; everyone else reads them. Pixels, origin at the bottom left.

#include "engine/event/Event.h"
#include "engine/math/Rect.h"
#include "engine/text/EnumNames.h"

namespace engine {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
KELVO_ENUM_NAMES(ScreenOrientation, Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation)

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
};

// Values of Screen::sleepTimeout.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The area not covered by notches and rounded corners; the whole screen unless insets are set.
    static Rect safeArea();
    static int sleepTimeout();
    static void sleepTimeout(int value);
    static ScreenOrientation orientation();
    static void orientation(ScreenOrientation value);
    static bool fullScreen();
    static void fullScreen(bool value);
    static Resolution currentResolution();

    // Backend side. Sizes below 1 are refused with an error.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetRefreshRate(int hz);
    // Insets in pixels from each edge; the safe area follows later size changes.
    static void SetSafeAreaInsets(float left, float bottom, float right, float top);
    static void SetSafeArea(const Rect& area);

    // Raised after SetSize changed the size.
    static Event<>& SizeChanged();

    static void ResetForTests();
};

}  // namespace engine
