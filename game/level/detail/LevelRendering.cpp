#include "game/level/detail/LevelRendering.h"

#include "core/extensions/ExtensionsCamera.h"
#include "engine/math/CameraMath.h"
#include "engine/object/GameObject.h"
#include "engine/transform/Transform.h"

#if __has_include("engine/render/Renderer.h")
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#define KELVO_LEVEL_HAS_RENDERER 1
#endif

namespace game::detail {

void SetSharedMaterial(engine::Renderer* renderer, const std::shared_ptr<engine::Material>& material) {
#ifdef KELVO_LEVEL_HAS_RENDERER
    if (renderer == nullptr || material == nullptr) return;
    renderer->sharedMaterial(material);
#else
    (void)renderer;
    (void)material;
#endif
}

void SetSharedMaterial(engine::LineRenderer* line, const std::shared_ptr<engine::Material>& material) {
#ifdef KELVO_LEVEL_HAS_RENDERER
    SetSharedMaterial(static_cast<engine::Renderer*>(line), material);
#else
    (void)line;
    (void)material;
#endif
}

bool IsInViewOfCameraOn(const engine::GameObject* cameraObject, const engine::Vector3& worldPoint) {
    if (cameraObject == nullptr) return false;
#ifdef KELVO_LEVEL_HAS_RENDERER
    if (const engine::Camera* cam = cameraObject->GetComponent<engine::Camera>())
        return TrelkEngine::Extensions::IsInView(cam, worldPoint);
#endif
    engine::CameraView view;
    view.position = cameraObject->transform()->position();
    view.rotation = cameraObject->transform()->rotation();
    return TrelkEngine::Extensions::IsInView(view, worldPoint);
}

}  // namespace game::detail
