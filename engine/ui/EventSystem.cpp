/*
 * Keeps the list of enabled event systems, whose front is the current one, and runs input for a
 * system through its modules. Enabling appends to the list and disabling removes from it. Process
 * first updates the modules, then lets UpdateModules choose one, then runs the chosen one.
 * Selection changes go out as events through ExecuteEvents.
 */
#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/UI.h"
#include "engine/ui/detail/UIPass.h"

namespace engine {

namespace {
// Enabled event systems, earliest first.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}
}  // namespace

EventSystem* EventSystem::current() {
    auto& v = Systems();
    return v.empty() ? nullptr : v.front();
}

// With A and B enabled in that order, passing B makes the list B, A, so A is current again once B
// is disabled. Null is never in the list, so it changes nothing and logs nothing.
void EventSystem::current(EventSystem* system) {
    auto& v = Systems();
    auto it = std::find(v.begin(), v.end(), system);
    if (it == v.end()) {
        if (system) Log::Error("EventSystem: cannot make a disabled event system current", system);
        return;
    }
    v.erase(it);
    v.insert(v.begin(), system);
}

void EventSystem::ResetForTests() { Systems().clear(); }

void EventSystem::Awake() { UI::EnsureFrameHooks(); }

void EventSystem::OnEnable() {
    auto& v = Systems();
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void EventSystem::OnDisable() {
    if (BaseInputModule* m = currentModule_.get()) {
        // Cleared before the call, so code run by DeactivateModule already sees no current module.
        currentModule_ = nullptr;
        m->DeactivateModule();
    }
    auto& v = Systems();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer) {
    // Select and deselect handlers run inside this call and may call it again; a nested change is
    // refused.
    if (selecting_) {
        Log::Error("EventSystem: cannot select an object while already selecting one", this);
        return;
    }
    if (selected == selected_.get()) return;
    BaseEventData& data = pointer ? *pointer : dummyData_;
    selecting_ = true;
    ExecuteEvents::Execute(selected_.get(), data, ExecuteEvents::deselectHandler);
    // Assigned between the two events: deselect handlers still see the old selection as current,
    // select handlers see the new one.
    selected_ = selected;
    ExecuteEvents::Execute(selected, data, ExecuteEvents::selectHandler);
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const BaseInputModule* m = currentModule_.get();
    return m && m->IsPointerOverGameObject(pointerId);
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    UIPass::Get().Raycast(eventData.position(), results);
}

void EventSystem::UpdateModules() {
    // Stays null when this system is inactive, so the current module is then deactivated below
    // with no successor.
    BaseInputModule* best = nullptr;
    if (isActiveAndEnabled()) {
        for (const auto& c : gameObject()->components()) {
            auto* m = dynamic_cast<BaseInputModule*>(c.get());
            if (m && engine::IsAlive(m) && m->isActiveAndEnabled() && m->IsModuleSupported() && m->ShouldActivateModule()) {
                best = m;
                break;
            }
        }
    }
    BaseInputModule* cur = currentModule_.get();
    if (best == cur) return;
    currentModule_ = best;
    if (cur) cur->DeactivateModule();
    if (best) best->ActivateModule();
}

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    // Each enabled module is updated, not just the current one, and this comes before
    // UpdateModules asks them whether they should activate.
    for (const auto& c : gameObject()->components())
        if (auto* m = dynamic_cast<BaseInputModule*>(c.get()); m && m->isActiveAndEnabled()) m->UpdateModule();
    UpdateModules();
    if (BaseInputModule* m = currentModule_.get()) m->Process();
}

}  // namespace engine
