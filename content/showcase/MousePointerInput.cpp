#include "content/showcase/MousePointerInput.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"

namespace content {

using engine::Input;
using engine::TouchPhase;

void MousePointerInput::Refresh() const {
    const std::int64_t frame = engine::Time::frameCount();
    if (frame == frame_) return;
    // A release only means something to a module that saw the pointer last frame;
    // reported after a gap it would read as a fresh press and release: a click nobody made.
    const bool continuous = hasMouse_ && frame == frame_ + 1;
    if (!continuous) endNext_ = false;
    frame_ = frame;
    const engine::Vector3 p3 = Input::mousePosition();
    const engine::Vector2 pos{p3.x, p3.y};
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const bool held = Input::GetMouseButton(0);

    hasMouse_ = true;
    mouse_ = engine::Touch{};
    mouse_.fingerId = kMousePointerId;
    mouse_.position = pos;
    mouse_.rawPosition = pressed_;
    mouse_.deltaPosition = pos - last_;
    mouse_.deltaTime = engine::Time::unscaledDeltaTime();
    if (endNext_) {
        // A new press in this frame shows up next frame as a held pointer the module has not seen.
        mouse_.phase = TouchPhase::Ended;
        endNext_ = false;
        if (down) pressed_ = pos;
    } else if (down) {
        mouse_.phase = TouchPhase::Began;
        mouse_.rawPosition = pressed_ = pos;
        endNext_ = up && !held;
    } else if (up && continuous) {
        mouse_.phase = TouchPhase::Ended;
    } else if (held) {
        mouse_.phase = pos == last_ ? TouchPhase::Stationary : TouchPhase::Moved;
    } else {
        hasMouse_ = false;
    }
    last_ = pos;
}

int MousePointerInput::DeviceTouchCount() const {
    Refresh();
    return BaseInput::touchCount() + (hasMouse_ ? 1 : 0);
}

engine::Touch MousePointerInput::DeviceGetTouch(int index) const {
    Refresh();
    const int touches = BaseInput::touchCount();
    if (index < touches) return BaseInput::GetTouch(index);
    if (hasMouse_ && index == touches) return mouse_;
    return BaseInput::GetTouch(index);  // out of range: the device's error and default
}

}  // namespace content
