/*
 * Tracks attached lights in a shared registry, picks the main directional one from it, and holds
 * the ambient colour.
 */
#include "engine/render/Light.h"

#include <cmath>

#include "engine/loop/Statics.h"
#include "engine/render/detail/RenderRegistry.h"

namespace engine {
namespace {

constexpr Color kDefaultAmbient = {0.21f, 0.23f, 0.26f, 1.0f};

Color& Ambient() {
    static Color c = kDefaultAmbient;
    KELVO_REGISTER_STATIC_RESET("RenderSettings", [] { RenderSettings::ResetForTests(); });
    return c;
}

}  // namespace

// Removes the light here as well, so the registry can't keep a pointer to a destroyed object.
Light::~Light() { detail::Lights().Remove(this); }
void Light::OnAttached() { detail::Lights().Add(this); }
void Light::OnDetaching() { detail::Lights().Remove(this); }

void Light::intensity(float v) { intensity_ = std::isfinite(v) && v > 0.0f ? v : 0.0f; }

Light* Light::MainDirectional() {
    Light* best = nullptr;
    for (Light* l : detail::Lights().items()) {
        if (l->type_ != LightType::Directional || !l->isActiveAndEnabled()) continue;
        const float w = l->intensity_ * l->color_.grayscale();
        // The strict comparison keeps the earlier light on a tie. Intensity 2 with grey 0.5 weighs
        // 1.0 and beats intensity 0.8 in white.
        if (!best || w > best->intensity_ * best->color_.grayscale()) best = l;
    }
    return best;
}

Color RenderSettings::ambientLight() { return Ambient(); }
void RenderSettings::ambientLight(const Color& c) { Ambient() = c; }
void RenderSettings::ResetForTests() { Ambient() = kDefaultAmbient; }

}  // namespace engine
