#pragma once
// Stand-in for the engine input layer's touch record until engine/input is
// available; same fields and meaning (pixels, origin at the lower left).

#include "engine/math/Vector2.h"

namespace engine::input_shim {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 rawPosition{};
    Vector2 deltaPosition{};
    float deltaTime = 0.0f;
    int tapCount = 0;
    TouchPhase phase = TouchPhase::Began;
};

// The device's touches (none until the input layer feeds them).
int DeviceTouchCount();
Touch DeviceTouch(int index);

}  // namespace engine::input_shim
