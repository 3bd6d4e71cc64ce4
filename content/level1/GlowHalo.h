#pragma once
// The look of a light the renderer cannot show (only the sun lights the
// scene): a see-through shell whose opacity follows the light's intensity,
// so a pulsing glow reads as a pulsing halo.

#include "engine/object/Ref.h"
#include "engine/object/Script.h"

namespace engine {
class Light;
class Renderer;
}  // namespace engine

namespace content::level1 {

class GlowHalo : public engine::Script {
public:
    engine::Ref<engine::Light> _light;
    engine::Ref<engine::Renderer> _renderer;  // its own material, tinted here
    // Opacity when the light is at _referenceIntensity.
    float _alphaAtReference = 0.35f;
    float _referenceIntensity = 1.0f;

protected:
    void OnUpdate() override;
};

}  // namespace content::level1
