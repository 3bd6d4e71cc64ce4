#pragma once
// The device of headless runs: takes every call, draws nothing, keeps no
// pixels. It counts what it was given so tests can see the calls arrive.

#include "engine/render/RenderDevice.h"

namespace engine {

class NullRenderDevice final : public RenderDevice {
public:
    struct Counts {
        int frames = 0;
        int cameras = 0;
        int clears = 0;
        int meshes = 0;
        int immediate = 0;
        int screen = 0;
        std::size_t immediateVertices = 0;
        std::size_t immediateLineVertices = 0;      // of those, drawn as lines
        std::size_t immediateTriangleVertices = 0;  // and as triangles
        Color lastImmediateColor;                   // the draw state's colour of the last immediate draw
        std::size_t screenIndices = 0;
    };

    const GraphicsInfo& info() const override { return info_; }
    bool drawsPixels() const override { return false; }
    void BeginFrame(int width, int height) override;
    void BeginCamera(const CameraSetup& setup) override;
    void DrawMesh(const Mesh& mesh, int subMesh, const Matrix4x4& model, const DrawState& state) override;
    void DrawImmediate(PrimitiveTopology topology, const ImmediateVertex* vertices, std::size_t count,
                       const Matrix4x4& mvp, const DrawState& state) override;
    void DrawScreen(const ScreenVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                    std::size_t indexCount, const Texture* texture, const ScreenClip& clip) override;
    void EndFrame() override {}
    bool ReadPixels(Texture2D&) override { return false; }
    void ReleaseTexture(const Texture&) override {}
    void ReleaseMesh(const Mesh&) override {}

    const Counts& counts() const { return counts_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GraphicsInfo info_;
    Counts counts_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
