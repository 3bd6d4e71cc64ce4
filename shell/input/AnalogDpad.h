#pragma once
// Turns two analogue input axes into four digital directions with pressed,
// just-pressed and just-released states and events, using one threshold
// (inclusive at both ends). The owner calls OnUpdate once a frame; the "just"
// states last until the next call. Events are raised Up, Down, Left, Right.

#include <string>

#include "engine/event/Event.h"

namespace TrelkEngine {

class AnalogDpad {
public:
    static constexpr const char* LOG_TAG = "[AnalogDpad] ";
    static constexpr const char* HORZ_AXIS_DEFAULT = "Horizontal";
    static constexpr const char* VERT_AXIS_DEFAULT = "Vertical";
    static constexpr float PRESS_VALUE_THRESHOLD_DEFAULT = 0.9f;

    explicit AnalogDpad(std::string horzAxis = HORZ_AXIS_DEFAULT, std::string vertAxis = VERT_AXIS_DEFAULT,
                        float pressValueThreshold = PRESS_VALUE_THRESHOLD_DEFAULT);

    void OnUpdate();

    bool _pIsPressedUp() const { return _isPressedUp; }
    bool _pIsJustPressedUp() const { return _isPressedUp && !_wasPressedUp; }
    bool _pIsJustReleasedUp() const { return !_isPressedUp && _wasPressedUp; }
    bool _pIsPressedDown() const { return _isPressedDown; }
    bool _pIsJustPressedDown() const { return _isPressedDown && !_wasPressedDown; }
    bool _pIsJustReleasedDown() const { return !_isPressedDown && _wasPressedDown; }
    bool _pIsPressedLeft() const { return _isPressedLeft; }
    bool _pIsJustPressedLeft() const { return _isPressedLeft && !_wasPressedLeft; }
    bool _pIsJustReleasedLeft() const { return !_isPressedLeft && _wasPressedLeft; }
    bool _pIsPressedRight() const { return _isPressedRight; }
    bool _pIsJustPressedRight() const { return _isPressedRight && !_wasPressedRight; }
    bool _pIsJustReleasedRight() const { return !_isPressedRight && _wasPressedRight; }

    engine::Event<>& _pOnJustPressedUp() { return _onJustPressedUp; }
    engine::Event<>& _pOnJustReleasedUp() { return _onJustReleasedUp; }
    engine::Event<>& _pOnJustPressedDown() { return _onJustPressedDown; }
    engine::Event<>& _pOnJustReleasedDown() { return _onJustReleasedDown; }
    engine::Event<>& _pOnJustPressedLeft() { return _onJustPressedLeft; }
    engine::Event<>& _pOnJustReleasedLeft() { return _onJustReleasedLeft; }
    engine::Event<>& _pOnJustPressedRight() { return _onJustPressedRight; }
    engine::Event<>& _pOnJustReleasedRight() { return _onJustReleasedRight; }

private:
    std::string _horzAxis;
    std::string _vertAxis;
    float _pressValueThreshold;
    bool _isPressedUp = false, _isPressedDown = false, _isPressedLeft = false, _isPressedRight = false;
    bool _wasPressedUp = false, _wasPressedDown = false, _wasPressedLeft = false, _wasPressedRight = false;
    engine::Event<> _onJustPressedUp, _onJustReleasedUp, _onJustPressedDown, _onJustReleasedDown;
    engine::Event<> _onJustPressedLeft, _onJustReleasedLeft, _onJustPressedRight, _onJustReleasedRight;
};

}  // namespace TrelkEngine
