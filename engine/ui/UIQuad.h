#pragma once
// What the UI hands the renderer: screen-space quads with colour, texture, uv
// and a clip rectangle. Screen pixels, origin at the lower left.

#include <array>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class FontAtlas;
class Sprite;

struct UIQuad {
    enum class Kind : unsigned char { Solid, Sprite, Glyph };
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> position{};
    std::array<Vector2, 4> uv{};
    Color color = Color::white();
    Kind kind = Kind::Solid;
    const Sprite* sprite = nullptr;     // Kind::Sprite
    const FontAtlas* atlas = nullptr;   // Kind::Glyph: coverage in the atlas's alpha
    // Pixels outside `clip` are not drawn; within `clipSoftness` of its edges they fade.
    bool clipped = false;
    Rect clip{};
    Vector2 clipSoftness{};
};

}  // namespace engine
