#pragma once
// What the UI hands the renderer: one screen-space quad with colour, texture,
// uv and a clip rectangle. Screen pixels, origin at the lower left, y up.
// The texture is a sprite's or the font atlas's (at most one is set); none
// means a plain colour.

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class FontAtlas;
class Sprite;

struct UIDrawQuad {
    // Lower-left, upper-left, upper-right, lower-right.
    Vector2 corners[4];
    // Multiplies the texture; canvas-group alpha is folded in.
    Color color = Color::white();
    // Texture coordinates of corners[0] (xMin, yMin) to corners[2] (xMax, yMax), y up.
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    const Sprite* sprite = nullptr;
    const FontAtlas* atlas = nullptr;  // coverage in alpha: the colour is the text colour
    // Pixels outside `clip` are not drawn; within `clipSoftness` of its edges they fade.
    Rect clip{};
    Vector2 clipSoftness{};
    bool clipped = false;
};

}  // namespace engine
