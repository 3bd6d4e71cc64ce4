#pragma once
// Input state for one frame: touches, the mouse, keys and named axes.
//
// Backends and tests queue events (Queue*); Input::BeginFrame, run by the loop
// at the start of each frame, applies them in order. So "down" and "up" flags
// hold for exactly the frame in which their event was applied, and a finger
// held without moving reads Stationary. A touch that begins and ends inside
// one frame is reported Began in that frame and Ended in the next, so no tap
// is lost; a key pressed and released inside one frame reads down and up in
// that frame.
//
// Positions are pixels with the origin at the bottom left of the screen
// (backends with a top-left origin flip y with Screen::height()).
//
// Axes "Horizontal" (A/D, Left/Right arrows) and "Vertical" (S/W, Down/Up
// arrows) move towards the held direction at 3 units per second and back to
// zero at 3 per second, snapping through zero when the direction reverses;
// GetAxisRaw gives -1, 0 or 1. "Mouse X" and "Mouse Y" are this frame's mouse
// movement times 0.1. Buttons "Submit" (Return, keypad Enter) and "Cancel"
// (Escape) serve menu navigation.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/text/EnumNames.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
KELVO_ENUM_NAMES(TouchPhase, Began, Moved, Stationary, Ended, Canceled)

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;     // where the touch began
    Vector2 deltaPosition;   // movement since the last frame
    float deltaTime = 0.0f;  // time since the touch last changed
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    float pressure = 1.0f;
};

// One virtual axis of keys.
struct InputAxis {
    std::string name;
    std::vector<KeyCode> negative;
    std::vector<KeyCode> positive;
    float gravity = 3.0f;      // units per second back to zero
    float sensitivity = 3.0f;  // units per second towards the target
    float dead = 0.001f;
    bool snap = true;  // reversing jumps to zero first
};

class Input {
public:
    // Touches of this frame, in the order their fingers went down.
    static int touchCount();
    static Touch GetTouch(int index);  // out of range: an error and a default touch
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    static void touchSupported(bool supported);
    static bool multiTouchEnabled();
    static void multiTouchEnabled(bool enabled);

    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool mousePresent();
    static void mousePresent(bool present);
    // Buttons 0 (left), 1 (right), 2 (middle), up to 6.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By name (see TryParseKeyName); an unknown name logs an error and reads false.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();

    // Unknown axis or button names log an error and read 0 / false.
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);
    // Adds or replaces a key axis.
    static void SetAxis(const InputAxis& axis);

    // Injection, applied at the next BeginFrame in call order.
    static void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void QueueKey(KeyCode key, bool down);
    static void QueueMouseButton(int button, bool down);
    static void QueueMouseMove(Vector2 position);
    static void QueueMouseScroll(Vector2 delta);
    // Drops every held key, button and touch (focus lost): keys read up, touches Canceled.
    static void QueueReleaseAll();

    // Applies the queued events; dt (unscaled seconds) drives axis smoothing and tap timing.
    static void BeginFrame();  // with Time::unscaledDeltaTime()
    static void BeginFrame(float unscaledDeltaTime);

    // Taps of one finger within this time and distance count up tapCount.
    static constexpr float kMultiTapSeconds = 0.5f;
    static constexpr float kMultiTapPixels = 40.0f;

    static void ResetForTests();
};

}  // namespace engine
