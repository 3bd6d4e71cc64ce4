#pragma once
// The event system: one current instance drives the UI's input each frame.
//
// The current system is the earliest enabled one (setting current moves one
// to the front). A disabled system processes nothing and its input module lets
// go of every pointer it was tracking. Each frame (FramePhase::PlatformEvents,
// after the layout) the current system's input module reads its touches and
// delivers pointer events. It also tracks the selected object (select and
// deselect events).

#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/ui/EventData.h"

namespace engine {

class BaseInputModule;

class EventSystem : public Script {
public:
    static EventSystem* current();
    static void current(EventSystem* system);

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    GameObject* firstSelectedGameObject() const { return firstSelected_.get(); }
    void firstSelectedGameObject(GameObject* go) { firstSelected_ = go; }
    // Sends deselect to the old selection and select to the new one.
    void SetSelectedGameObject(GameObject* selected, BaseEventData* pointer = nullptr);
    bool alreadySelecting() const { return selecting_; }

    // True when the pointer (-1: any pointer) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Every UI hit under the event's position, front-most first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);

    // Pixels a pointer must travel before a drag begins.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void pixelDragThreshold(int v) { pixelDragThreshold_ = v < 0 ? 0 : v; }

    BaseInputModule* currentInputModule() const { return currentModule_.get(); }
    // Picks the module (the first enabled one on this object that can activate).
    void UpdateModules();
    // One frame of input processing (the frame hook calls it on the current system).
    void Process();

    // The UI's own reset between tests.
    static void ResetForTests();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> selected_;
    Ref<GameObject> firstSelected_;
    Ref<BaseInputModule> currentModule_;
    bool selecting_ = false;
    int pixelDragThreshold_ = 10;
    BaseEventData dummyData_{this};
};

}  // namespace engine
