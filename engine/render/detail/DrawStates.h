#pragma once
// Draw states from materials, and the immediate draw path. Render module use only.

#include "engine/render/RenderDevice.h"

namespace engine {
class Material;
namespace detail {

DrawState StateFor(const Material& m);
// Vertex colours, blended, no depth write: immediate drawing without a material.
DrawState VertexColorState();
// Draws on the installed device now and counts it; nothing outside a frame.
void DrawImmediateNow(PrimitiveTopology topology, const ImmediateVertex* v, std::size_t n, const Matrix4x4& mvp,
                      const DrawState& state);

}  // namespace detail
}  // namespace engine
