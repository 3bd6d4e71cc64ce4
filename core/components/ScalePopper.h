#pragma once
// Pops its object's scale up to _popScale and back to the scale it had when
// created, with one easing curve for the rise and one for the fall. While not
// popping it keeps the object at its base scale.
//
//   ScalePopper::Pop(go, 1.3f, 0.05f, 0.2f);  // one pop, then the component goes
//
// A pop ends once its clock reaches _popTime + _unpopTime (a rise or fall of
// 0 seconds or less, or not finite, takes no time), or earlier when a falling
// curve reaches 1 (from below for a peak under 1, which shrinks). The end callbacks pending then run once, cleared before they run.

#include <functional>
#include <vector>

#include "core/maths/Easing.h"
#include "engine/math/Vector3.h"
#include "engine/object/Script.h"

namespace engine {
class GameObject;
}

namespace TrelkEngine {

class ScalePopper : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[ScalePopper] ";
    using DOnPopEnd = std::function<void()>;

    // ---- editor values ----
    float _popScale = 2.0f;
    float _popTime = 0.0f;
    float _unpopTime = 0.2f;
    Easing::EaseType _popEasing = Easing::EaseType::EaseInSine;
    Easing::EaseType _unpopEasing = Easing::EaseType::EaseInSine;

    // Run once when the running pop ends.
    std::vector<DOnPopEnd> _onNextPopEnd;

    // Starts, or restarts, a pop; onEnd joins the callbacks already pending.
    void TriggerPop(DOnPopEnd onEnd = nullptr);

    // Adds a popper to obj (taking its current local scale as the base), pops
    // once and removes the popper again, then runs onEndPop.
    static ScalePopper* Pop(engine::GameObject* obj, float popScale, float popTime, float unpopTime,
                            Easing::EaseType popEasing = Easing::EaseType::EaseInSine,
                            Easing::EaseType unpopEasing = Easing::EaseType::EaseInSine,
                            DOnPopEnd onEndPop = nullptr);

    bool _pIsPopping() const { return _isPopping; }
    float _pCurrentScale() const { return _currentScale; }
    const engine::Vector3& _pBaseScale() const { return _baseScale; }

protected:
    void Awake() override;
    void OnUpdate() override;

private:
    void EndPop();

    engine::Vector3 _baseScale = engine::Vector3::one();
    float _currentScale = 1.0f;
    float _popClock = 0.0f;
    bool _isPopping = false;
};

}  // namespace TrelkEngine
