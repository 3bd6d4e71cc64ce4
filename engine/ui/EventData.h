#pragma once
// Event payloads: the hit of a raycast and the state of one pointer.
// Object references are weak (Ref), so a handler that destroys what it was
// pressing leaves null behind, never a dangling pointer.

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {

class BaseRaycaster;
class Camera;
class EventSystem;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0.0f;
    int index = 0;         // position in the raycast's result list
    int depth = 0;         // drawing order within its canvas; higher is in front
    int sortingOrder = 0;  // the canvas's sorting order
    Vector2 screenPosition{};
    Vector3 worldPosition{};
    Vector3 worldNormal{};

    bool isValid() const { return module.get() != nullptr && gameObject.get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr) : eventSystem_(eventSystem) {}
    virtual ~BaseEventData() = default;

    EventSystem* eventSystem() const { return eventSystem_; }
    GameObject* selectedObject() const;
    // A handler marks the event used so that later handlers can tell.
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    bool used() const { return used_; }

private:
    EventSystem* eventSystem_;
    bool used_ = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };

    explicit PointerEventData(EventSystem* eventSystem = nullptr) : BaseEventData(eventSystem) {}

    int pointerId() const { return pointerId_; }
    void pointerId(int v) { pointerId_ = v; }
    InputButton button() const { return button_; }
    void button(InputButton v) { button_ = v; }
    Vector2 position() const { return position_; }
    void position(Vector2 v) { position_ = v; }
    Vector2 delta() const { return delta_; }
    void delta(Vector2 v) { delta_ = v; }
    Vector2 pressPosition() const { return pressPosition_; }
    void pressPosition(Vector2 v) { pressPosition_ = v; }
    Vector2 scrollDelta() const { return scrollDelta_; }
    void scrollDelta(Vector2 v) { scrollDelta_ = v; }
    int clickCount() const { return clickCount_; }
    void clickCount(int v) { clickCount_ = v; }
    float clickTime() const { return clickTime_; }
    void clickTime(float v) { clickTime_ = v; }
    bool eligibleForClick() const { return eligibleForClick_; }
    void eligibleForClick(bool v) { eligibleForClick_ = v; }
    bool dragging() const { return dragging_; }
    void dragging(bool v) { dragging_ = v; }
    bool useDragThreshold() const { return useDragThreshold_; }
    void useDragThreshold(bool v) { useDragThreshold_ = v; }

    // The object under the pointer, the object that took the press (its down or
    // click handler), the raw object pressed, the last press, and the drag target.
    GameObject* pointerEnter() const { return pointerEnter_.get(); }
    void pointerEnter(GameObject* g) { pointerEnter_ = g; }
    GameObject* pointerPress() const { return pointerPress_.get(); }
    // Setting the press remembers the previous one as lastPress.
    void pointerPress(GameObject* g);
    GameObject* rawPointerPress() const { return rawPointerPress_.get(); }
    void rawPointerPress(GameObject* g) { rawPointerPress_ = g; }
    GameObject* lastPress() const { return lastPress_.get(); }
    void lastPress(GameObject* g) { lastPress_ = g; }
    GameObject* pointerDrag() const { return pointerDrag_.get(); }
    void pointerDrag(GameObject* g) { pointerDrag_ = g; }

    const RaycastResult& pointerCurrentRaycast() const { return pointerCurrentRaycast_; }
    void pointerCurrentRaycast(const RaycastResult& r) { pointerCurrentRaycast_ = r; }
    const RaycastResult& pointerPressRaycast() const { return pointerPressRaycast_; }
    void pointerPressRaycast(const RaycastResult& r) { pointerPressRaycast_ = r; }

    // The camera of the canvas under the pointer (null for overlay canvases).
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;

    // Objects the pointer is inside of (the entered object and its ancestors).
    std::vector<Ref<GameObject>>& hovered() { return hovered_; }
    const std::vector<Ref<GameObject>>& hovered() const { return hovered_; }

    bool IsPointerMoving() const { return delta_.sqrMagnitude() > 0.0f; }

private:
    int pointerId_ = -1;
    InputButton button_ = InputButton::Left;
    Vector2 position_{};
    Vector2 delta_{};
    Vector2 pressPosition_{};
    Vector2 scrollDelta_{};
    int clickCount_ = 0;
    float clickTime_ = 0.0f;
    bool eligibleForClick_ = false;
    bool dragging_ = false;
    bool useDragThreshold_ = true;
    Ref<GameObject> pointerEnter_;
    Ref<GameObject> pointerPress_;
    Ref<GameObject> rawPointerPress_;
    Ref<GameObject> lastPress_;
    Ref<GameObject> pointerDrag_;
    RaycastResult pointerCurrentRaycast_;
    RaycastResult pointerPressRaycast_;
    std::vector<Ref<GameObject>> hovered_;
};

}  // namespace engine
