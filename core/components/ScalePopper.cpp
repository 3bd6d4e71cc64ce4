#include "core/components/ScalePopper.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/transform/Transform.h"

namespace TrelkEngine {

void ScalePopper::Awake() { _baseScale = transform()->localScale(); }

void ScalePopper::TriggerPop(DOnPopEnd onEnd) {
    _isPopping = true;
    _popClock = 0.0f;
    if (onEnd) _onNextPopEnd.push_back(std::move(onEnd));
}

ScalePopper* ScalePopper::Pop(engine::GameObject* obj, float popScale, float popTime, float unpopTime,
                              Easing::EaseType popEasing, Easing::EaseType unpopEasing, DOnPopEnd onEndPop) {
    if (!engine::IsAlive(obj)) return nullptr;
    auto* popper = obj->AddComponent<ScalePopper>();
    popper->_popScale = popScale;
    popper->_popTime = popTime;
    popper->_unpopTime = unpopTime;
    popper->_popEasing = popEasing;
    popper->_unpopEasing = unpopEasing;
    engine::Ref<ScalePopper> self = popper;
    popper->TriggerPop([self, onEndPop = std::move(onEndPop)] {
        if (self) engine::Object::Destroy(self.get());
        if (onEndPop) onEndPop();
    });
    return popper;
}

void ScalePopper::EndPop() {
    _isPopping = false;
    if (_onNextPopEnd.empty()) return;
    std::vector<DOnPopEnd> pending = std::move(_onNextPopEnd);
    _onNextPopEnd.clear();
    for (auto& callback : pending)
        if (callback) callback();
}

namespace {
// A rise or fall of 0 seconds or less, or not finite, takes no time.
float Duration(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }
}  // namespace

void ScalePopper::OnUpdate() {
    float factor = 1.0f;
    bool ended = false;
    if (_isPopping) {
        const float rise = Duration(_popTime);
        const float fall = Duration(_unpopTime);
        _popClock += engine::Time::deltaTime();
        if (_popClock < rise) {
            factor = Easing::Ease(_popEasing, _popClock, rise, 1.0f, _popScale);
        } else if (!(_popClock < rise + fall)) {
            // Past the whole pop (or no fall to run): back at the base, never a NaN
            // from a zero-length fall, and curves that never come back to 1 still end.
            factor = 1.0f;
            ended = true;
        } else {
            factor = Easing::Ease(_unpopEasing, _popClock - rise, fall, _popScale, 1.0f);
            // Back at 1 from the peak's side (a peak below 1 shrinks and grows back).
            ended = _popScale >= 1.0f ? factor <= 1.0f : factor >= 1.0f;
        }
    }
    // A peak below 1 shrinks instead: clamp between the two whichever is larger.
    const float lo = std::min(1.0f, _popScale);
    const float hi = std::max(1.0f, _popScale);
    factor = std::isfinite(factor) ? std::clamp(factor, lo, hi) : 1.0f;
    _currentScale = factor;
    transform()->localScale(_baseScale * factor);
    if (ended) EndPop();
}

}  // namespace TrelkEngine
