#pragma once
// Extensions, value family: component-wise replacement in vectors and
// colours. Extensions is one namespace with one header per family; the
// rigid-body steering functions live in ExtensionsRigidbody.h.

#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace TrelkEngine::Extensions {

// A copy of targ in which every component given a value takes it.
inline engine::Vector3 Set(const engine::Vector3& targ, std::optional<float> x = std::nullopt,
                           std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt) {
    return {x.value_or(targ.x), y.value_or(targ.y), z.value_or(targ.z)};
}
inline engine::Vector2 Set(engine::Vector2 targ, std::optional<float> x = std::nullopt,
                           std::optional<float> y = std::nullopt) {
    return {x.value_or(targ.x), y.value_or(targ.y)};
}
inline engine::Color Set(const engine::Color& targ, std::optional<float> r = std::nullopt,
                         std::optional<float> g = std::nullopt, std::optional<float> b = std::nullopt,
                         std::optional<float> a = std::nullopt) {
    return {r.value_or(targ.r), g.value_or(targ.g), b.value_or(targ.b), a.value_or(targ.a)};
}

inline engine::Color SetAlpha(const engine::Color& targ, float alpha) { return {targ.r, targ.g, targ.b, alpha}; }
inline engine::Color SetRGB(const engine::Color& targ, const engine::Color& other) {
    return {other.r, other.g, other.b, targ.a};
}

}  // namespace TrelkEngine::Extensions
