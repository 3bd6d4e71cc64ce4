#pragma once
// OverridableInput: the UI's touch source whose touch count and touch lookup
// callbacks can replace (simulated taps, tests); without them it reports the
// device's touches, which a subclass may widen (DeviceTouchCount and
// DeviceGetTouch: the showcase adds the mouse). The first live instance is
// _pInstance; later ones are not registered.
//
// OverridableInputModule: the standalone input module that, when created,
// adds an OverridableInput to its own object (or takes the one already there,
// so a scene may place a subclass first) and reads every touch through it.

#include <functional>

#include "engine/input/Input.h"
#include "engine/ui/InputModule.h"

namespace TrelkEngine {

class OverridableInput : public engine::BaseInput {
public:
    static constexpr const char* LOG_TAG = "[OverridableInput] ";
    using DGetTouchCount = std::function<int()>;
    using DGetTouch = std::function<engine::Touch(int index)>;

    static OverridableInput* _pInstance();

    // Null restores the device's values. An override may clear itself while it runs.
    void _pGetTouchCountOverride(DGetTouchCount fn) { _getTouchCountOverride = std::move(fn); }
    void _pGetTouchOverride(DGetTouch fn) { _getTouchOverride = std::move(fn); }

    int touchCount() const override;
    engine::Touch GetTouch(int index) const override;

protected:
    void Awake() override;
    void OnDestroy() override;
    // The touches reported while no override is set.
    virtual int DeviceTouchCount() const { return BaseInput::touchCount(); }
    virtual engine::Touch DeviceGetTouch(int index) const { return BaseInput::GetTouch(index); }

private:
    DGetTouchCount _getTouchCountOverride;
    DGetTouch _getTouchOverride;
};

class OverridableInputModule : public engine::StandaloneInputModule {
public:
    static constexpr const char* LOG_TAG = "[OverridableInputModule] ";

protected:
    void Awake() override;
};

}  // namespace TrelkEngine
