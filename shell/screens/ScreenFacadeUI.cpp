// TEMPORARY until the UI module lands on main.
#include "shell/screens/ScreenFacade.h"

#include "engine/loop/World.h"
#include "engine/resources/Resources.h"
#include "engine/transform/Transform.h"

namespace TrelkEngine {

ScreenBase* ScreenFacade::LoadScreenPrefab(ScreenBase* prefab) {
    if (!engine::IsAlive(prefab)) return nullptr;
    engine::Transform* parent = transform();
    engine::GameObject* tmpl = prefab->gameObject();
    const bool wasActive = tmpl->activeSelf();
    tmpl->SetActive(false);
    engine::World& world = engine::World::Get();
    world.BeginConstruction();
    ScreenBase* screen = engine::Instantiate(prefab, parent, false);
    if (screen) screen->gameObject()->SetActive(false);
    world.EndConstruction();
    tmpl->SetActive(wasActive);
    if (!screen) return nullptr;
    screen->gameObject()->name(tmpl->name());
    screen->transform()->localScale(engine::Vector3::one());
    RegisterScreen(screen);
    screen->gameObject()->SetActive(false);
    return screen;
}

bool ScreenFacade::ScreenToCanvasWorldPoint(const engine::Vector2&, engine::Vector3& worldPoint) const {
    worldPoint = engine::Vector3::zero();
    return false;
}
bool ScreenFacade::ScreenToCanvasWorldPoint(const engine::Vector2&, const engine::Canvas*, engine::Vector3& worldPoint) const {
    worldPoint = engine::Vector3::zero();
    return false;
}
engine::Camera* ScreenFacade::_pMainUICamera() const { return nullptr; }

}  // namespace TrelkEngine
