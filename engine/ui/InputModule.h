#pragma once
// Input modules turn touches into pointer events for the event system on the
// same object.
//
// StandaloneInputModule: each touch is one pointer (its finger id). Press
// (phase Began): pointer down on the object under it (or its nearest ancestor
// that handles down, else click), enter, and a potential drag. Moving beyond
// the event system's drag threshold: begin drag, then drag every frame the
// pointer moves; the press is released from a control once a drag starts.
// Release (Ended or Canceled): pointer up on the pressed object, click when it
// is still the object under the pointer and no drag happened, drop, end drag,
// exit. A finger that vanishes from the source without ending is released
// the same way. When the module is deactivated (the event system disabled),
// pressed pointers get up and end drag (no click) and every pointer exits, so
// no control is left thinking it is held.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/ui/EventData.h"
#include "engine/ui/TouchSource.h"

namespace engine {

class EventSystem;

// The default touch source: the device's touches (engine::Input), none while the
// GUI holds the pointer (GuiSystem::pointerExclusive). A component, so a subclass
// can override what it reports.
class BaseInput : public Script, public ITouchSource {
public:
    int touchCount() const override;
    Touch GetTouch(int index) const override;
};

class BaseInputModule : public Script {
public:
    // The touch source in use: the override when set, else a BaseInput on this object (added on first use).
    ITouchSource* input();
    ITouchSource* inputOverride() const { return inputOverride_.get(); }
    void inputOverride(ITouchSource* source) { inputOverride_ = source; }

    EventSystem* eventSystem() const;

    virtual void Process() = 0;
    virtual bool IsModuleSupported() const { return true; }
    virtual bool ShouldActivateModule() const { return isActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    virtual void UpdateModule() {}
    virtual bool IsPointerOverGameObject(int pointerId) const { return false; }

    // The first valid hit of a raycast list (an empty result when none).
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
    // The nearest object that is an ancestor of (or is) both.
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Exit events from the old entered object up to the common root, enter events below it down to the new one.
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);

    std::vector<RaycastResult> raycastResults_;

private:
    Ref<ITouchSource> inputOverride_;
    Ref<BaseInput> defaultInput_;
};

class StandaloneInputModule : public BaseInputModule {
public:
    // Two presses of one object within this many seconds (unscaled) count as a double click.
    static constexpr float kDoubleClickTime = 0.3f;

    void Process() override;
    void DeactivateModule() override;
    void UpdateModule() override;
    bool IsPointerOverGameObject(int pointerId) const override;

    // The tracked pointer for a finger, or null.
    const PointerEventData* GetPointerData(int pointerId) const;

private:
    PointerEventData* GetOrCreate(int pointerId, bool& created);
    void Release(std::size_t slot);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessDrag(PointerEventData& data);
    void ReleasePointer(PointerEventData& data, bool allowClick);

    struct Slot {
        std::unique_ptr<PointerEventData> data;
        bool inUse = false;
        bool seen = false;  // reported by the source this frame
    };
    std::vector<Slot> slots_;
    std::uint32_t processEpoch_ = 0;  // changes when processing must stop (deactivated meanwhile)
};

}  // namespace engine
