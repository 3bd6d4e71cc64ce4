#pragma once
// A touch source for the UI's input module that adds the left mouse button,
// as one more pointer, to the device's touches. The window backend keeps the
// mouse and touches apart, so without this a desktop run could press no
// button. Install it as the module's inputOverride.
//
// A press and release inside one frame is reported as Began in that frame and
// Ended in the next, as the device does for touches, so no click is lost.

#include <cstdint>

#include "engine/math/Vector2.h"
#include "shell/input/OverridableInput.h"

namespace content {

class MousePointerInput final : public TrelkEngine::OverridableInput {
public:
    // The pointer id the mouse reports (touches use their finger ids, from 0 up).
    static constexpr int kMousePointerId = -1;

protected:
    int DeviceTouchCount() const override;
    engine::Touch DeviceGetTouch(int index) const override;

private:
    // Works out this frame's mouse pointer once, whoever asks first.
    void Refresh() const;

    mutable std::int64_t frame_ = -1;
    mutable bool hasMouse_ = false;
    mutable engine::Touch mouse_;
    mutable bool endNext_ = false;  // pressed and released in one frame: Ended follows
    mutable engine::Vector2 last_{};
    mutable engine::Vector2 pressed_{};  // where the button went down
};

}  // namespace content
