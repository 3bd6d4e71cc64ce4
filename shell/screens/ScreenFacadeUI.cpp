// ScreenFacade: the parts that touch the UI toolkit and the renderer (canvases
// as parents of loaded screens, the UI camera of conversions).
#include "shell/screens/ScreenFacade.h"

#include "engine/log/Log.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/transform/RectTransform.h"
#include "engine/transform/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace TrelkEngine {

engine::Camera* ScreenFacade::_pMainUICamera() const { return _uguiUICamera.get(); }

ScreenBase* ScreenFacade::LoadScreenPrefab(ScreenBase* prefab) {
    if (!engine::IsAlive(prefab)) {
        engine::Log::Error("[ScreenFacade] LoadScreenPrefab: Null prefab", this);
        return nullptr;
    }
    engine::Transform* parent = transform();
    if (engine::Canvas* main = _uguiMainCanvas.get()) parent = main->transform();
    if (prefab->_pIsUseSecondaryRootCanvas()) {
        if (engine::Canvas* secondary = _secondaryCanvas.get()) parent = secondary->transform();
        else engine::Log::Error("[ScreenFacade] No secondary canvas", this);
    }
    // Built inside one construction batch and switched off before it closes, so the
    // instance is inactive from the start and its creation hook waits for its first show.
    engine::World& world = engine::World::Get();
    world.BeginConstruction();
    ScreenBase* screen = engine::Instantiate(prefab, parent, false);
    if (screen) screen->gameObject()->SetActive(false);
    world.EndConstruction();
    if (!screen) return nullptr;
    screen->gameObject()->name(prefab->gameObject()->name());
    screen->transform()->localScale(engine::Vector3::one());
    RegisterScreen(screen);
    screen->gameObject()->SetActive(false);
    return screen;
}

bool ScreenFacade::ScreenToCanvasWorldPoint(const engine::Vector2& screenPoint, engine::Vector3& worldPoint) const {
    return ScreenToCanvasWorldPoint(screenPoint, _uguiMainCanvas.get(), worldPoint);
}

bool ScreenFacade::ScreenToCanvasWorldPoint(const engine::Vector2& screenPoint, const engine::Canvas* screenCanvas,
                                            engine::Vector3& worldPoint) const {
    worldPoint = engine::Vector3::zero();
    const engine::Camera* camera = _uguiUICamera.get();
    if (!screenCanvas || !camera) return false;
    return engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(screenCanvas->rectTransform(), screenPoint,
                                                                            camera, worldPoint);
}

}  // namespace TrelkEngine
