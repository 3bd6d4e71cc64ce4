#pragma once
// The GUI's font atlas: DejaVu Sans and DejaVu Sans Mono baked at a few sizes
// into one Alpha8 texture, shared by every GUI context of the process. Until
// text is first measured or drawn it holds only a stand-in default font (the
// space glyph), so a run that draws no GUI text bakes nothing; the first
// FontFor reads each font file once and bakes every size (also without a
// context, so text can be measured in tests). GUI module use only.

#include <string_view>

#include "engine/gui/GUIStyle.h"

struct ImFont;
struct ImFontAtlas;

namespace engine {
class Texture2D;
namespace gui_detail {

ImFontAtlas& Atlas();
// The context's default font: the stand-in until the faces are baked, then Sans 16.
ImFont* DefaultFont();
// The baked font that draws `size` best (the smallest bake at least that big).
ImFont* FontFor(GUIFont::Face face, float size);
float MeasureWidth(GUIFont::Face face, float size, std::string_view text, bool bold);
// The atlas pixels as a texture (ImGui's texture id points at it).
Texture2D* AtlasTexture();

}  // namespace gui_detail
}  // namespace engine
