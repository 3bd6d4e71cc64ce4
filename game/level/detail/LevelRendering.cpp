/*
 * Swaps shared materials and tests visibility for level pieces, accepting null arguments. The view
 * test prefers a real camera component and otherwise builds a view from the object's transform.
 */
#include "game/level/detail/LevelRendering.h"

#include "core/extensions/ExtensionsCamera.h"
#include "engine/math/CameraMath.h"
#include "engine/object/GameObject.h"
#include "engine/transform/Transform.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"

namespace game::detail {

void SetSharedMaterial(engine::Renderer* renderer, const std::shared_ptr<engine::Material>& material) {
    if (renderer == nullptr || material == nullptr) return;
    renderer->sharedMaterial(material);
}

void SetSharedMaterial(engine::LineRenderer* line, const std::shared_ptr<engine::Material>& material) {
    // The cast selects the Renderer overload, which holds the null checks; without it this call
    // would resolve to itself and recurse without end.
    SetSharedMaterial(static_cast<engine::Renderer*>(line), material);
}

bool IsInViewOfCameraOn(const engine::GameObject* cameraObject, const engine::Vector3& worldPoint) {
    if (cameraObject == nullptr) return false;
    if (const engine::Camera* cam = cameraObject->GetComponent<engine::Camera>())
        return TrelkEngine::Extensions::IsInView(cam, worldPoint);
    // Only the pose is filled in, so the other fields keep the defaults of CameraView.
    engine::CameraView view;
    view.position = cameraObject->transform()->position();
    view.rotation = cameraObject->transform()->rotation();
    return TrelkEngine::Extensions::IsInView(view, worldPoint);
}

}  // namespace game::detail
