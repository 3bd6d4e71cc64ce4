#include "shell/input/AnalogButton.h"

#include <algorithm>

#include "engine/loop/Time.h"

namespace TrelkEngine {

void AnalogButtonParams::CopyFrom(const AnalogButtonParams& src) {
    _downTime = src._downTime;
    _upTime = src._upTime;
    _downCurve.keys(src._downCurve.keys());
    _upCurve.keys(src._upCurve.keys());
}

float AnalogButtonCore::_pValue() const {
    return _buttonDown ? _params._downCurve.Evaluate(_currTime) : _params._upCurve.Evaluate(_currTime);
}

void AnalogButtonCore::SetFullyUp() {
    _buttonDown = false;
    _currTime = 0.0f;
}

void AnalogButtonCore::Update(bool buttonDown, float dt) {
    _buttonDown = buttonDown;
    if (buttonDown)
        _currTime = _params._downTime <= 0.0f ? 1.0f : std::min(1.0f, _currTime + dt / _params._downTime);
    else
        _currTime = _params._upTime <= 0.0f ? 0.0f : std::max(0.0f, _currTime - dt / _params._upTime);
}

void AnalogButton::Awake() { _core = std::make_unique<AnalogButtonCore>(); }

void AnalogButton::OnStart() { _core->SetParams(_params); }

void AnalogButton::OnUpdate() {
    if (AnalogButton* opposite = _oppositeButton.get(); opposite && opposite->_buttonDown && !_buttonDown)
        _core->SetFullyUp();
    _core->Update(_buttonDown, engine::Time::deltaTime());
}

void AnalogButton::OnPressed() {
    _buttonDown = _isToggle ? !_buttonDown : true;
    if (_core) _core->Update(_buttonDown, 0.0f);
}

void AnalogButton::OnReleased() {
    if (_isToggle) return;
    _buttonDown = false;
    if (_core) _core->Update(false, 0.0f);
}

}  // namespace TrelkEngine
