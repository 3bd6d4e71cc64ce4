#pragma once
// The one place level pieces touch the renderer: swapping a renderer's shared
// material to show a state. Kept apart so the state logic of the pieces does
// not depend on how materials are drawn.

#include <memory>

namespace engine {
class LineRenderer;
class Material;
class Renderer;
}  // namespace engine

namespace game::detail {

// Sets the renderer's first shared material; nothing when either is missing.
void SetSharedMaterial(engine::Renderer* renderer, const std::shared_ptr<engine::Material>& material);
void SetSharedMaterial(engine::LineRenderer* line, const std::shared_ptr<engine::Material>& material);

}  // namespace game::detail
