#pragma once
// Text of a style: layout with the style's font and drawing into the GUI's
// draw list. GUI module use only.

#include <string>

#include "engine/gui/GUIStyle.h"
#include "engine/gui/detail/RichText.h"
#include "engine/math/Rect.h"

namespace engine::gui_detail {

constexpr float kLineSpacing = 1.15f;

const GUIFont* FontOf(const GUIStyle& style);
TextLayout Layout(const GUIStyle& style, std::string_view text, float wrapWidth);

}  // namespace engine::gui_detail
