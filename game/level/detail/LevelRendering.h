#pragma once
// The one place level pieces touch the renderer: swapping a renderer's shared
// material to show a state, and asking whether the game camera sees a point.
// Kept apart so the state logic of the pieces does not depend on how things
// are drawn.

#include <memory>

namespace engine {
class GameObject;
class LineRenderer;
class Material;
class Renderer;
struct Vector3;
}  // namespace engine

namespace game::detail {

// Sets the renderer's first shared material; nothing when either is missing.
void SetSharedMaterial(engine::Renderer* renderer, const std::shared_ptr<engine::Material>& material);
void SetSharedMaterial(engine::LineRenderer* line, const std::shared_ptr<engine::Material>& material);

// The point is in front of the camera on `cameraObject` and inside its
// viewport (the view not widened). An object without a camera component is
// taken to see with the default lens from its own pose.
bool IsInViewOfCameraOn(const engine::GameObject* cameraObject, const engine::Vector3& worldPoint);

}  // namespace game::detail
