#include "shell/input/AnalogDpad.h"

#include "engine/input/Input.h"

namespace TrelkEngine {

namespace {
void RaiseChange(bool now, bool was, engine::Event<>& pressed, engine::Event<>& released) {
    if (now && !was) pressed.Invoke();
    else if (!now && was) released.Invoke();
}
}  // namespace

AnalogDpad::AnalogDpad(std::string horzAxis, std::string vertAxis, float pressValueThreshold)
    : _horzAxis(std::move(horzAxis)), _vertAxis(std::move(vertAxis)), _pressValueThreshold(pressValueThreshold) {}

void AnalogDpad::OnUpdate() {
    _wasPressedUp = _isPressedUp;
    _wasPressedDown = _isPressedDown;
    _wasPressedLeft = _isPressedLeft;
    _wasPressedRight = _isPressedRight;
    const float h = engine::Input::GetAxis(_horzAxis);
    const float v = engine::Input::GetAxis(_vertAxis);
    _isPressedUp = v >= _pressValueThreshold;
    _isPressedDown = v <= -_pressValueThreshold;
    _isPressedLeft = h <= -_pressValueThreshold;
    _isPressedRight = h >= _pressValueThreshold;
    RaiseChange(_isPressedUp, _wasPressedUp, _onJustPressedUp, _onJustReleasedUp);
    RaiseChange(_isPressedDown, _wasPressedDown, _onJustPressedDown, _onJustReleasedDown);
    RaiseChange(_isPressedLeft, _wasPressedLeft, _onJustPressedLeft, _onJustReleasedLeft);
    RaiseChange(_isPressedRight, _wasPressedRight, _onJustPressedRight, _onJustReleasedRight);
}

}  // namespace TrelkEngine
