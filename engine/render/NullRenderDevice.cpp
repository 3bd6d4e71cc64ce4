/*
 * Overrides the drawing calls with counters that add up across frames and are not reset between
 * them. Only the frame size and the last immediate colour are overwritten by newer values.
 */
#include "engine/render/NullRenderDevice.h"

namespace engine {

void NullRenderDevice::BeginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    counts_.frames += 1;
}

void NullRenderDevice::BeginCamera(const CameraSetup& setup) {
    counts_.cameras += 1;
    // Clearing colour and depth together counts as one clear.
    if (setup.clearColor || setup.clearDepth) counts_.clears += 1;
}

void NullRenderDevice::DrawMesh(const Mesh&, int, const Matrix4x4&, const DrawState&) { counts_.meshes += 1; }

void NullRenderDevice::DrawImmediate(PrimitiveTopology topology, const ImmediateVertex*, std::size_t count,
                                     const Matrix4x4&, const DrawState& state) {
    counts_.immediate += 1;
    counts_.immediateVertices += count;
    (topology == PrimitiveTopology::Lines ? counts_.immediateLineVertices : counts_.immediateTriangleVertices) += count;
    counts_.lastImmediateColor = state.color;
}

void NullRenderDevice::DrawScreen(const ScreenVertex*, std::size_t, const std::uint32_t*, std::size_t indexCount,
                                  const Texture*, const ScreenClip&) {
    counts_.screen += 1;
    counts_.screenIndices += indexCount;
}

}  // namespace engine
