/*
 * Tells UIPass when a raycaster comes, goes or is switched, and passes hit tests on to it, looking
 * up the Canvas on the same object when needed.
 */
#include "engine/object/GameObject.h"
#include "engine/ui/GraphicRaycaster.h"

#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UI.h"
#include "engine/ui/detail/UIPass.h"

namespace engine {

void GraphicRaycaster::OnAttached() {
    UI::EnsureFrameHooks();
    // A warning and no more: canvas() looks again at each call, so a Canvas added later is found.
    if (!GetComponent<Canvas>()) Log::Warning("GraphicRaycaster without a Canvas on its object hits nothing", gameObject());
    UIPass::Get().MarkStale();
}

void GraphicRaycaster::OnDetaching() { UIPass::Get().MarkStale(); }

void GraphicRaycaster::OnEnabledChanged() { UIPass::Get().MarkStale(); }

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    UIPass::Get().Raycast(eventData.position(), results, this);
}

}  // namespace engine
