#include "game/level/detail/LevelRendering.h"

#if __has_include("engine/render/Renderer.h")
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

}  // namespace game::detail
