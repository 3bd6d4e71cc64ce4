/*
 * Forwards the UI's static entry points to the one shared UIPass and ties that pass to the frame.
 * EnsureFrameHooks registers the layout and event step and the draw source; BuildDrawList is what
 * that source runs.
 */
#include "engine/ui/UI.h"

#include <memory>

#include "engine/loop/Statics.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/detail/UIPass.h"

namespace engine {

namespace {
void ResetStatics() {
    UIPass::Get().Reset();
    EventSystem::ResetForTests();
}
}  // namespace

GameObject* UI::CreateObject(std::string name, Transform* parent) {
    return GameObject::CreateWithTransform(std::make_unique<RectTransform>(), std::move(name), parent);
}

RectTransform* UI::CreateRect(std::string name, Transform* parent) {
    // The cast holds because CreateObject builds every object around a RectTransform.
    return static_cast<RectTransform*>(CreateObject(std::move(name), parent)->transform());
}

Vector2 UI::screenSize() {
    return Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void UI::Layout() { UIPass::Get().Layout(); }

void UI::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    UIPass::Get().Raycast(screenPoint, results);
}

void UI::BuildDrawList(UIDrawList& out) {
    UIPass& pass = UIPass::Get();
    // Laid out at the start of the frame; again only if the frame's updates changed something.
    pass.LayoutIfChanged();
    if (out.acceptsMeshes()) out.AddMesh(pass.Assemble());
    else pass.Quads(out);
    // Glyphs rasterised while building are in the atlas texture before the frame is drawn.
    FontAtlas::Shared().texture();
}

void UI::EnsureFrameHooks() {
    static int epoch = -1;
    // Repeated calls return here until StaticsEpoch changes, so the hooks are not registered twice
    // within one epoch.
    if (epoch == StaticsEpoch()) return;
    epoch = StaticsEpoch();
    KELVO_REGISTER_STATIC_RESET("UI", ResetStatics);
    UIDrawList::AddSource([](UIDrawList& list) { UI::BuildDrawList(list); });
    World::Get().AddHook(FramePhase::PlatformEvents, "UI layout and events", [](float) {
        // Layout runs before the event system, so pointer events are tested against rectangles
        // placed in this same frame.
        UIPass::Get().Layout();
        if (EventSystem* es = EventSystem::current()) es->Process();
    });
}

}  // namespace engine
