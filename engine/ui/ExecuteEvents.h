#pragma once
// Sends one UI event to the handlers on an object, or up its parents.
//
//   ExecuteEvents::Execute(go, data, ExecuteEvents::pointerClickHandler);
//
// A handler is a component implementing the interface that is active and
// enabled. The handlers are collected before any runs, so a handler may add,
// remove or destroy components (a destroyed one is skipped). A handler that
// throws is logged and the others still run. This is also how a press is
// simulated: send the events straight to the object.

#include <array>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/transform/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

struct ExecuteEvents {
    static constexpr auto pointerEnterHandler = &IPointerEnterHandler::OnPointerEnter;
    static constexpr auto pointerExitHandler = &IPointerExitHandler::OnPointerExit;
    static constexpr auto pointerDownHandler = &IPointerDownHandler::OnPointerDown;
    static constexpr auto pointerUpHandler = &IPointerUpHandler::OnPointerUp;
    static constexpr auto pointerClickHandler = &IPointerClickHandler::OnPointerClick;
    static constexpr auto initializePotentialDrag = &IInitializePotentialDragHandler::OnInitializePotentialDrag;
    static constexpr auto beginDragHandler = &IBeginDragHandler::OnBeginDrag;
    static constexpr auto dragHandler = &IDragHandler::OnDrag;
    static constexpr auto endDragHandler = &IEndDragHandler::OnEndDrag;
    static constexpr auto dropHandler = &IDropHandler::OnDrop;
    static constexpr auto scrollHandler = &IScrollHandler::OnScroll;
    static constexpr auto selectHandler = &ISelectHandler::OnSelect;
    static constexpr auto deselectHandler = &IDeselectHandler::OnDeselect;
    static constexpr auto submitHandler = &ISubmitHandler::OnSubmit;

    // True when the component would receive events now.
    static bool ShouldSendToComponent(const Component* c) {
        if (!IsAlive(c)) return false;
        if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
        return c->gameObject()->activeInHierarchy();
    }

    // Runs `fn` on every handler of type H on `target`; true when at least one ran.
    template <typename H, typename Arg, typename D>
    static bool Execute(GameObject* target, D& data, void (H::*fn)(Arg&)) {
        if (!IsAlive(target)) return false;
        constexpr std::size_t kMax = 32;  // handlers of one event on one object
        std::array<Component*, kMax> found{};
        std::size_t n = 0;
        for (const auto& c : target->components()) {
            if (n == kMax) {
                Log::Warning("ExecuteEvents: more than 32 handlers on one object; the rest are skipped", target);
                break;
            }
            if (dynamic_cast<H*>(c.get()) && ShouldSendToComponent(c.get())) found[n++] = c.get();
        }
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = found[i];
            if (!IsAlive(c)) continue;
            try {
                (dynamic_cast<H*>(c)->*fn)(data);
            } catch (const std::exception& e) {
                Log::Exception(std::string("Exception: ") + e.what(), c);
            } catch (...) {
                Log::Exception("Exception: unknown", c);
            }
        }
        return n > 0;
    }

    template <typename H>
    static bool CanHandleEvent(const GameObject* go) {
        if (!IsAlive(go)) return false;
        for (const auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && ShouldSendToComponent(c.get())) return true;
        return false;
    }

    // The object itself or its nearest ancestor that handles H.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* go = root; IsAlive(go);) {
            if (CanHandleEvent<H>(go)) return go;
            Transform* p = go->transform()->parent();
            go = p ? p->gameObject() : nullptr;
        }
        return nullptr;
    }

    // Runs the event on the first object from `root` upwards that handles it; returns that object.
    template <typename H, typename Arg, typename D>
    static GameObject* ExecuteHierarchy(GameObject* root, D& data, void (H::*fn)(Arg&)) {
        for (GameObject* go = root; IsAlive(go);) {
            if (Execute(go, data, fn)) return go;
            if (!IsAlive(go)) return nullptr;
            Transform* p = go->transform()->parent();
            go = p ? p->gameObject() : nullptr;
        }
        return nullptr;
    }
};

}  // namespace engine
