/*
 * Puts a pooled text label at a world position and keeps its UI text over the matching screen
 * point. Draw takes a label from the pool and sets its position, text, colour and camera, then
 * FaceCamera projects it. The setters tolerate a label without a text component.
 */
#include "devtools/overlays/DebugFloatingText.h"

#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/transform/RectTransform.h"

namespace TrelkEngine {

void DebugFloatingText::Draw(const engine::Vector3& position, const engine::Vector3& camSpaceOffset,
                             const std::string& text, const engine::Color& colour, engine::Transform* cameraTrans) {
    DebugFloatingText* label = DebugFloatingTextPool::_pInstance()->InstantiateTyped();
    if (!label) return;
    engine::Vector3 at = position;
    // The offset is turned from camera space into world space; without a camera it is left out.
    if (cameraTrans) at += cameraTrans->TransformVector(camSpaceOffset);
    label->transform()->position(at);
    label->SetText(text);
    label->SetColour(colour);
    label->SetCamera(cameraTrans);
    // Needed even after SetCamera, which returns early when a reused label already has this camera
    // and would leave its text at the old screen point.
    label->FaceCamera();
}

void DebugFloatingText::SetText(const std::string& newText) {
    if (engine::Text* t = _uiText.get(); t && t->text() != newText) t->text(newText);
}

void DebugFloatingText::SetColour(const engine::Color& newColour) {
    if (engine::Text* t = _uiText.get()) t->color(newColour);
}

void DebugFloatingText::SetCamera(engine::Transform* newCameraTrans) {
    if (_cameraTrans.get() == newCameraTrans) return;
    _cameraTrans = newCameraTrans;
    FaceCamera();
}

void DebugFloatingText::FaceCamera() {
    engine::Transform* cam = _cameraTrans.get();
    if (!cam) return;
    transform()->rotation(engine::Quaternion::LookRotation(cam->forward(), cam->up()));
    engine::Text* t = _uiText.get();
    engine::Camera* camera = cam->GetComponent<engine::Camera>();
    if (!t || !camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
    // Points behind the camera still project to screen coordinates, so the text is switched off
    // there.
    const bool inFront = screen.z > 0.0f;
    if (t->enabled() != inFront) t->enabled(inFront);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(t->transform())) rect->anchoredPosition({screen.x, screen.y});
}

engine::GameObject* DebugFloatingTextPool::_pPrefab() const { return engine::Resources::LoadTemplate(PREFAB_NAME); }

}  // namespace TrelkEngine
