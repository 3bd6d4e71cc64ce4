#pragma once
// Base of the on-screen touch controls: follows one touch in the control's
// local UI space. The three pointer handlers are bound to the control's
// pointer-down, drag and pointer-up events in the scene (an EventTrigger on
// the control's object); positions arrive as screen pixels and are taken into
// the control's own space, so the drag is measured in layout units.
//
// Any press starts a drag at the finger (a second finger restarts it without
// a new touch-begin); any release ends the touch. Disabling the control ends
// a touch in progress, so subclasses always hear the end of what they began.

#include "engine/math/Vector2.h"
#include "engine/object/Script.h"

namespace engine {
class BaseEventData;
}

namespace game {

class UITouchScreenControl : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[UITouchScreenControl] ";

    // ---- pointer handlers ----
    void OnPointerDown(engine::BaseEventData& e);
    void OnPointerDrag(engine::BaseEventData& e);
    void OnPointerUp(engine::BaseEventData& e);

    engine::Vector2 _pLocalTouchStartPos() const { return _localTouchStartPos; }
    engine::Vector2 _pLocalTouchPos() const { return _localTouchPos; }
    // A touch has begun since the control was last enabled.
    bool _pHasInteracted() const { return hasInteracted_; }
    bool _pIsTouching() const { return isTouching_; }
    // touch - start, in local UI units.
    engine::Vector2 _pDragDelta() const { return _localTouchPos - _localTouchStartPos; }
    // Degrees clockwise from up: 0 up, 90 right, -90 left; 0 for no drag.
    float _pDragAngle() const;

protected:
    // Where the drag starts and where the finger is, in the control's local UI space.
    engine::Vector2 _localTouchStartPos;
    engine::Vector2 _localTouchPos;

    void _pHasInteracted(bool value) { hasInteracted_ = value; }
    // A different value calls OnIsTouchingChanged.
    void _pIsTouching(bool value);

    // The enable hook: a new interaction starts from scratch.
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnIsTouchingChanged() {}

private:
    // The event's screen position in local space; false when it has none or it cannot be converted.
    bool ToLocal(const engine::BaseEventData& e, engine::Vector2& local) const;

    bool hasInteracted_ = false;
    bool isTouching_ = false;
};

}  // namespace game
