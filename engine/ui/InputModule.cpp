/*
 * Turns touches into pointer events: each Process run matches touches to slots by finger id,
 * raycasts, then handles press, hover and drag in that order. A slot's event data carries what
 * must outlive a frame, such as the entered object, the pressed object and the drag target. A
 * lifted finger's slot stays in the list so that its record can be reused. Event handlers run in
 * the middle of this work and may disable the module, so Process checks after each stage whether
 * it may go on.
 */
#include "engine/object/GameObject.h"
#include "engine/ui/InputModule.h"

#include "engine/gui/GuiSystem.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

// ---------------------------------------------------------------------------
// BaseInput
// ---------------------------------------------------------------------------

// A modal GUI over the UI takes the pointer: the UI then sees every finger lifted.
int BaseInput::touchCount() const { return GuiSystem::pointerExclusive() ? 0 : Input::touchCount(); }
Touch BaseInput::GetTouch(int index) const { return Input::GetTouch(index); }

// ---------------------------------------------------------------------------
// BaseInputModule
// ---------------------------------------------------------------------------

ITouchSource* BaseInputModule::input() {
    if (ITouchSource* o = inputOverride_.get()) return o;
    // The component is looked up only while the cached reference is empty, and one already on the
    // object is preferred to adding another.
    if (!defaultInput_) {
        BaseInput* b = GetComponent<BaseInput>();
        if (!b) b = gameObject()->AddComponent<BaseInput>();
        defaultInput_ = b;
    }
    return defaultInput_.get();
}

EventSystem* BaseInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

void BaseInputModule::OnEnable() {
    if (EventSystem* es = eventSystem()) es->UpdateModules();
}

void BaseInputModule::OnDisable() {
    // A module that isn't current can go without the event system having to choose again.
    if (EventSystem* es = eventSystem(); es && es->currentInputModule() == this) es->UpdateModules();
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
    // Relies on the order of the list: the first entry whose object still exists wins, and nothing
    // here compares depth or distance.
    for (const auto& r : candidates)
        if (r.gameObject.get()) return r;
    return RaycastResult{};
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
    if (!engine::IsAlive(a) || !engine::IsAlive(b)) return nullptr;
    // Tries every ancestor of b for each ancestor of a, both starting at the objects themselves,
    // so the first match is the nearest shared one. For a parent and its own child that is the
    // parent.
    for (Transform* t1 = a->transform(); t1; t1 = t1->parent())
        for (Transform* t2 = b->transform(); t2; t2 = t2->parent())
            if (t1 == t2) return t1->gameObject();
    return nullptr;
}

// The hovered list holds the entered object and its ancestors, and handlers on all of them get
// enter and exit. Moving from child B to child C of the same parent A exits B and enters C; A is
// the common root, so it hears nothing and stays in the list.
void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    auto& hovered = data.hovered();
    // With no old object there is no path to walk up, so the hovered list alone tells who is still
    // owed an exit.
    if (!engine::IsAlive(newEnter) || !data.pointerEnter()) {
        // Leaving everything (or entering from nowhere): every hovered object gets its exit.
        for (std::size_t i = 0; i < hovered.size(); ++i) ExecuteEvents::Execute(hovered[i].get(), data, ExecuteEvents::pointerExitHandler);
        hovered.clear();
        if (!engine::IsAlive(newEnter)) {
            data.pointerEnter(nullptr);
            return;
        }
    }
    if (data.pointerEnter() == newEnter) return;
    GameObject* common = FindCommonRoot(data.pointerEnter(), newEnter);
    if (GameObject* old = data.pointerEnter()) {
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (common && common->transform() == t) break;
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute(go, data, ExecuteEvents::pointerExitHandler);
            for (std::size_t i = 0; i < hovered.size(); ++i)
                if (hovered[i].get() == go) {
                    // Entries are removed one at a time because the shared ancestors must stay
                    // listed for their own later exit.
                    hovered.erase(hovered.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
        }
    }
    data.pointerEnter(newEnter);
    // Tested again because an exit handler run above may have destroyed the new object.
    for (Transform* t = engine::IsAlive(newEnter) ? newEnter->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (go == common) break;
        ExecuteEvents::Execute(go, data, ExecuteEvents::pointerEnterHandler);
        hovered.emplace_back(go);
    }
}

// ---------------------------------------------------------------------------
// StandaloneInputModule
// ---------------------------------------------------------------------------

PointerEventData* StandaloneInputModule::GetOrCreate(int pointerId, bool& created) {
    created = false;
    for (auto& s : slots_)
        if (s.inUse && s.data->pointerId() == pointerId) return s.data.get();
    created = true;
    // Prefer the record this finger had last, so its last press can make a double tap.
    Slot* slot = nullptr;
    // The first free slot is taken, then replaced if a later one last served this finger. With
    // free slots last used by fingers 3 and 1, a request for finger 1 ends up with the second.
    for (auto& s : slots_)
        if (!s.inUse && (!slot || s.data->pointerId() == pointerId)) slot = &s;
    if (!slot) {
        // Growing the vector moves the slots but not the event data behind each unique_ptr, so
        // pointers to the data stay valid while references to a Slot don't.
        slots_.push_back(Slot{std::make_unique<PointerEventData>(eventSystem()), false, false});
        slot = &slots_.back();
    } else {
        // Reuse the record, keeping its hovered list's storage.
        PointerEventData& d = *slot->data;
        const bool sameFinger = d.pointerId() == pointerId;
        // Click history passes on only to the same finger. Another finger taking over this record
        // starts without a last press, so its first press counts as 1.
        GameObject* lastPress = sameFinger ? d.lastPress() : nullptr;
        const float clickTime = d.clickTime();
        const int clickCount = d.clickCount();
        auto hovered = std::move(d.hovered());
        hovered.clear();
        d = PointerEventData(eventSystem());
        d.hovered() = std::move(hovered);
        if (lastPress) {
            d.lastPress(lastPress);
            d.clickTime(clickTime);
            d.clickCount(clickCount);
        }
    }
    slot->inUse = true;
    slot->data->pointerId(pointerId);
    return slot->data.get();
}

void StandaloneInputModule::Release(std::size_t i) {
    // Only the flags change. The event data stays usable, which DeactivateModule needs because it
    // releases the slot before sending the final events.
    slots_[i].inUse = false;
    slots_[i].seen = false;
}

const PointerEventData* StandaloneInputModule::GetPointerData(int pointerId) const {
    for (const auto& s : slots_)
        if (s.inUse && s.data->pointerId() == pointerId) return s.data.get();
    return nullptr;
}

bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
    // A negative id asks about all tracked pointers at once; a finger that is down over nothing
    // doesn't count.
    for (const auto& s : slots_)
        if (s.inUse && (pointerId < 0 || s.data->pointerId() == pointerId) && s.data->pointerEnter()) return true;
    return false;
}

void StandaloneInputModule::UpdateModule() {}

void StandaloneInputModule::Process() {
    ITouchSource* src = input();
    EventSystem* es = eventSystem();
    if (!src || !es) return;
    // Each run takes a new number. If a handler causes DeactivateModule or a nested Process, the
    // number changes and the outer run stops at its next check instead of working on slots that
    // were released or reused meanwhile.
    const std::uint32_t epoch = ++processEpoch_;
    auto stillActive = [&] { return processEpoch_ == epoch && isActiveAndEnabled() && es->isActiveAndEnabled(); };
    for (auto& s : slots_) s.seen = false;

    const int count = src->touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch t = src->GetTouch(i);
        bool created = false;
        PointerEventData* data = GetOrCreate(t.fingerId, created);
        std::size_t slot = 0;
        for (std::size_t k = 0; k < slots_.size(); ++k)
            if (slots_[k].data.get() == data) slot = k;
        slots_[slot].seen = true;

        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // An untracked finger counts as pressed whatever its phase. A finger held down while the
        // module was deactivated therefore presses again once processing resumes.
        const bool pressed = created || t.phase == TouchPhase::Began;
        data->Reset();
        if (created) data->position(t.position);
        // Measured against the position stored last frame, so it must come before the store below:
        // a move from (100, 50) to (110, 50) gives (10, 0).
        data->delta(pressed ? Vector2::zero() : t.position - data->position());
        data->position(t.position);
        data->button(PointerEventData::InputButton::Left);
        // A cancelled touch gets an empty hit, so the release has no object under the finger to
        // match a click or a drop against.
        if (t.phase == TouchPhase::Canceled) {
            data->pointerCurrentRaycast(RaycastResult{});
        } else {
            es->RaycastAll(*data, raycastResults_);
            data->pointerCurrentRaycast(FindFirstRaycast(raycastResults_));
            raycastResults_.clear();
        }

        ProcessPress(*data, pressed, released);
        if (!stillActive()) return;
        // A released finger skips hover and drag, since ReleasePointer has already sent its exits;
        // running hover handling again would enter the object under it once more.
        if (released) {
            Release(slot);
            continue;
        }
        HandlePointerExitAndEnter(*data, data->pointerCurrentRaycast().gameObject.get());
        if (!stillActive()) return;
        ProcessDrag(*data);
        if (!stillActive()) return;
    }
    // A finger the source stopped reporting without ending it is released here,
    // so whatever it pressed or dragged hears about it.
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        if (!slots_[k].inUse || slots_[k].seen) continue;
        // Passing false means a vanished finger still sends pointer up and end drag, but neither a
        // click nor a drop.
        ReleasePointer(*slots_[k].data, false);
        Release(k);
        if (!stillActive()) return;
    }
}

// Both flags can be set in one call: a touch first reported as already Ended gets its down and its
// up in the same frame, so a very short tap isn't lost.
void StandaloneInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    GameObject* over = data.pointerCurrentRaycast().gameObject.get();
    if (pressed) {
        data.eligibleForClick(true);
        data.delta(Vector2::zero());
        data.dragging(false);
        // Set before the potential drag event below, so a handler can clear it there and have the
        // drag begin on the first movement.
        data.useDragThreshold(true);
        data.pressPosition(data.position());
        data.pointerPressRaycast(data.pointerCurrentRaycast());

        // Pressing elsewhere than the selection drops it.
        if (EventSystem* es = eventSystem();
            es && ExecuteEvents::GetEventHandler<ISelectHandler>(over) != es->currentSelectedGameObject())
            es->SetSelectedGameObject(nullptr, &data);

        // Enter goes out before down, so a control is already hovered when it is pressed.
        if (data.pointerEnter() != over) HandlePointerExitAndEnter(data, over);

        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy(over, data, ExecuteEvents::pointerDownHandler);
        // An object that handles clicks but not down must still become the pressed object, because
        // the release compares it with the click handler under the finger.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        const float now = Time::unscaledTime();
        // Each press is timed from the one before. While lastPress() names the same object,
        // presses at 1.0, 1.2 and 1.4 seconds count 1, 2 and 3, and one at 1.8 starts again at 1.
        if (newPressed && newPressed == data.lastPress() && now - data.clickTime() < kDoubleClickTime)
            data.clickCount(data.clickCount() + 1);
        else
            data.clickCount(1);
        data.pointerPress(newPressed);
        data.rawPointerPress(over);
        data.clickTime(now);

        // The drag target can differ from the pressed object, as with a button inside a scroll
        // view. The drag itself begins later, in ProcessDrag.
        data.pointerDrag(ExecuteEvents::GetEventHandler<IDragHandler>(over));
        if (data.pointerDrag()) ExecuteEvents::Execute(data.pointerDrag(), data, ExecuteEvents::initializePotentialDrag);
    }
    if (released) ReleasePointer(data, true);
}

// Sends up, then click or drop, then end drag, then the exits. The fields are cleared only after
// the events that read them.
void StandaloneInputModule::ReleasePointer(PointerEventData& data, bool allowClick) {
    GameObject* over = data.pointerCurrentRaycast().gameObject.get();
    ExecuteEvents::Execute(data.pointerPress(), data, ExecuteEvents::pointerUpHandler);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Once a drag has started on a different object, ProcessDrag has cleared the press, so this
    // test fails and the drop goes to whatever is under the finger.
    if (allowClick && data.pointerPress() && data.pointerPress() == clickHandler && data.eligibleForClick())
        ExecuteEvents::Execute(data.pointerPress(), data, ExecuteEvents::pointerClickHandler);
    else if (allowClick && data.pointerDrag() && data.dragging())
        ExecuteEvents::ExecuteHierarchy(over, data, ExecuteEvents::dropHandler);
    data.eligibleForClick(false);
    data.pointerPress(nullptr);
    data.rawPointerPress(nullptr);
    // Comes after the drop, so a drop handler still sees dragging() and pointerDrag() set.
    if (data.pointerDrag() && data.dragging()) ExecuteEvents::Execute(data.pointerDrag(), data, ExecuteEvents::endDragHandler);
    data.dragging(false);
    data.pointerDrag(nullptr);
    // A lifted finger is over nothing.
    HandlePointerExitAndEnter(data, nullptr);
}

void StandaloneInputModule::ProcessDrag(PointerEventData& data) {
    // A finger that rests sends no drag events, even in the middle of a drag.
    if (!data.IsPointerMoving() || !data.pointerDrag()) return;
    if (!data.dragging()) {
        const EventSystem* es = eventSystem();
        const float threshold = es ? static_cast<float>(es->pixelDragThreshold()) : 0.0f;
        // Measured from the press position, not from the last frame, so slow movement adds up.
        // Squares save a root: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100 and
        // begins the drag.
        if (!data.useDragThreshold() || (data.pressPosition() - data.position()).sqrMagnitude() >= threshold * threshold) {
            // The begin event and the first drag event go out in the same frame.
            ExecuteEvents::Execute(data.pointerDrag(), data, ExecuteEvents::beginDragHandler);
            data.dragging(true);
        }
    }
    if (!data.dragging()) return;
    // Once dragging, the press is over for whatever was pressed (unless it is the dragged object).
    if (data.pointerPress() != data.pointerDrag()) {
        ExecuteEvents::Execute(data.pointerPress(), data, ExecuteEvents::pointerUpHandler);
        data.eligibleForClick(false);
        data.pointerPress(nullptr);
        data.rawPointerPress(nullptr);
    }
    ExecuteEvents::Execute(data.pointerDrag(), data, ExecuteEvents::dragHandler);
}

void StandaloneInputModule::DeactivateModule() {
    ++processEpoch_;
    // Walked by index with the size read each time, since a handler that leads to a new slot would
    // invalidate iterators.
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        if (!slots_[k].inUse) continue;
        Release(k);  // first, so a handler that re-enters finds it gone
        ReleasePointer(*slots_[k].data, false);
    }
    if (EventSystem* es = eventSystem()) es->SetSelectedGameObject(nullptr);
}

}  // namespace engine
