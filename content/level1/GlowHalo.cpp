/*
 * Rewrites the halo material's alpha each frame in proportion to the light's intensity, keeping
 * its colour.
 */
#include "content/level1/GlowHalo.h"

#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace content::level1 {

void GlowHalo::OnUpdate() {
    if (!_light || !_renderer || !_renderer->sharedMaterial() || _referenceIntensity <= 0.0f) return;
    engine::Color c = _renderer->sharedMaterial()->color();
    // At half the reference intensity 0.35 becomes 0.175; a very bright light stops at 1.
    c.a = engine::Mathf::Clamp01(_alphaAtReference * _light->intensity() / _referenceIntensity);
    _renderer->sharedMaterial()->color(c);
}

}  // namespace content::level1
