#pragma once
// An analogue button: a value that rises along a down curve while held and
// falls along an up curve after release (progress 0..1 over the down and up
// times; a time of 0 or less jumps). On release the value jumps to the up
// curve at the progress reached and follows it back to 0. A toggle flips on
// each press and ignores releases. While an opposite button is held and this
// one is not, this one is kept fully up.
//
// AnalogButtonParams and AnalogButtonCore are plain objects; AnalogButton is
// the scene component whose OnPressed/OnReleased are bound to a control's
// pointer down and up.

#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"

namespace TrelkEngine {

class AnalogButtonParams {
public:
    static constexpr const char* LOG_TAG = "[AnalogButtonParams] ";

    // Copies both times and the keys of both curves (the curves stay this object's own).
    void CopyFrom(const AnalogButtonParams& src);

    float _pDownTime() const { return _downTime; }
    void _pDownTime(float v) { _downTime = v; }
    engine::AnimationCurve& _pDownCurve() { return _downCurve; }
    const engine::AnimationCurve& _pDownCurve() const { return _downCurve; }
    float _pUpTime() const { return _upTime; }
    void _pUpTime(float v) { _upTime = v; }
    engine::AnimationCurve& _pUpCurve() { return _upCurve; }
    const engine::AnimationCurve& _pUpCurve() const { return _upCurve; }

    float _downTime = 0.0f;
    engine::AnimationCurve _downCurve;
    float _upTime = 0.0f;
    engine::AnimationCurve _upCurve;
};

class AnalogButtonCore {
public:
    static constexpr const char* LOG_TAG = "[AnalogButtonCore] ";

    float _pValue() const;
    float _pProgress() const { return _currTime; }
    void SetParams(const AnalogButtonParams& newParams) { _params.CopyFrom(newParams); }
    void SetFullyUp();
    void Update(bool buttonDown, float dt);

private:
    AnalogButtonParams _params;
    bool _buttonDown = false;
    float _currTime = 0.0f;
};

class AnalogButton : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[AnalogButton] ";

    float _pValue() const { return _core ? _core->_pValue() : 0.0f; }
    bool _pIsButtonDown() const { return _buttonDown; }
    void OnPressed();
    void OnReleased();

    AnalogButtonParams _params;
    engine::Ref<AnalogButton> _oppositeButton;
    bool _isToggle = false;

protected:
    void Awake() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    std::unique_ptr<AnalogButtonCore> _core;
    bool _buttonDown = false;
};

}  // namespace TrelkEngine
