#pragma once
// The drawing back end under the render pass. The pass (RenderSystem) decides
// what is drawn, in which order, with which matrices; a device only turns the
// calls into pixels. Two exist: the OpenGL 3.3 core device of the window and
// the null device of headless runs, which draws nothing, so headless runs and
// tests go through exactly the same pass and see the same bookkeeping.
//
// Pixel coordinates given to a device have the origin at the bottom-left.

#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Shader.h"

namespace engine {

class Mesh;
class Texture;
class Texture2D;

// How one draw looks: the program and fixed-function settings from the shader, the
// values from the material.
struct DrawState {
    ShaderProgram program = ShaderProgram::Unlit;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    bool depthWrite = true;
    Color color = Color::white();
    const Texture* texture = nullptr;  // null samples white
    Vector2 textureOffset = Vector2::zero();
    Vector2 textureScale = Vector2::one();
};

// The light of one camera's pass, for the lit program.
struct Lighting {
    Vector3 directionToLight = {0.0f, 1.0f, 0.0f};
    Color lightColor = Color::black();  // colour times intensity; black without a light
    Color ambient = {0.2f, 0.2f, 0.2f, 1.0f};
};

struct CameraSetup {
    Rect viewport;  // pixels
    bool clearColor = true;
    bool clearDepth = true;
    Color background = Color::black();
    Matrix4x4 view = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    Lighting lighting;
};

enum class PrimitiveTopology : std::uint8_t { Lines, Triangles };

struct ImmediateVertex {
    Vector3 position;
    Color color = Color::white();
    Vector2 uv;
};

// A 2D vertex in screen pixels (UI and the immediate-mode GUI).
struct ScreenVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct ScreenClip {
    bool enabled = false;
    Rect rect;            // pixels; fragments outside are dropped
    Vector2 softness;     // fade width inside each edge, pixels
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual const GraphicsInfo& info() const = 0;
    virtual bool drawsPixels() const = 0;

    // Starts a frame of the given drawable size: the whole target is cleared to black.
    virtual void BeginFrame(int width, int height) = 0;
    virtual void BeginCamera(const CameraSetup& setup) = 0;
    // One sub-mesh with a model matrix, in the current camera.
    virtual void DrawMesh(const Mesh& mesh, int subMesh, const Matrix4x4& model, const DrawState& state) = 0;
    // Vertices already in the space `mvp` maps to clip space.
    virtual void DrawImmediate(PrimitiveTopology topology, const ImmediateVertex* vertices, std::size_t count,
                               const Matrix4x4& mvp, const DrawState& state) = 0;
    // Alpha-blended 2D triangles over the whole target (viewport = the frame).
    virtual void DrawScreen(const ScreenVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                            std::size_t indexCount, const Texture* texture, const ScreenClip& clip) = 0;
    virtual void EndFrame() = 0;

    // Copies the last finished frame into `out` (resized, RGBA32). False when this device
    // has no pixels (the null device) or reading failed.
    virtual bool ReadPixels(Texture2D& out) = 0;

    // GPU copies of a texture or mesh that is going away.
    virtual void ReleaseTexture(const Texture& texture) = 0;
    virtual void ReleaseMesh(const Mesh& mesh) = 0;
};

}  // namespace engine
