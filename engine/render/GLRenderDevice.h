#pragma once
// The OpenGL 3.3 core device (functions through libepoxy). It draws each frame
// into its own framebuffer and copies it to the window at EndFrame, so the last
// finished frame can be read back at any time (screenshots at shutdown).
// Needs a current OpenGL 3.3 core context for its whole life.

#include <memory>

#include "engine/render/RenderDevice.h"

namespace engine {

class GLRenderDevice final : public RenderDevice {
public:
    GLRenderDevice();
    ~GLRenderDevice() override;

    // Compiles the programs and reads the device's information. False (logged) on failure.
    bool Init();

    const GraphicsInfo& info() const override;
    bool drawsPixels() const override { return true; }
    void BeginFrame(int width, int height) override;
    void BeginCamera(const CameraSetup& setup) override;
    void DrawMesh(const Mesh& mesh, int subMesh, const Matrix4x4& model, const DrawState& state) override;
    void DrawImmediate(PrimitiveTopology topology, const ImmediateVertex* vertices, std::size_t count,
                       const Matrix4x4& mvp, const DrawState& state) override;
    void DrawScreen(const ScreenVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                    std::size_t indexCount, const Texture* texture, const ScreenClip& clip) override;
    void EndFrame() override;
    bool ReadPixels(Texture2D& out) override;
    void ReleaseTexture(const Texture& texture) override;
    void ReleaseMesh(const Mesh& mesh) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
