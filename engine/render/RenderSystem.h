#pragma once
// The render pass of the frame, on whichever RenderDevice is installed.
//
// Install registers two frame hooks:
//   Render:     the cameras by depth (renderers and one-frame meshes, opaque
//               first, then transparent back to front; line renderers; debug
//               lines; Camera::onPostRender), then the UI draw list.
//   EndOfFrame: finishes the frame on the device, takes requested screenshots.
// The immediate-mode GUI (engine/gui) draws between the two, in the Gui phase,
// through DrawScreen.
//
// The same pass runs on the null device, so what was drawn (lastFrame,
// lastFrameDraws) can be checked headless.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/UIDrawList.h"

namespace engine {

class Camera;
class Renderer;
class Material;

struct FrameStats {
    std::int64_t frame = 0;        // Time::frameCount of the frame
    int cameras = 0;
    int meshDraws = 0;             // sub-mesh draws, renderers and Graphics::DrawMesh
    int culled = 0;                // renderers outside a camera's view (counted per camera)
    std::int64_t triangles = 0;
    int lineRenderers = 0;         // line strips drawn (per camera)
    int immediateDraws = 0;        // GL Begin/End batches
    int debugLines = 0;            // debug and gizmo lines drawn
    int uiQuads = 0;
    int uiBatches = 0;
    int screenDraws = 0;           // 2D batches: UI and GUI
    std::int64_t screenVertices = 0;
};

struct DrawRecord {
    const Camera* camera;
    const Renderer* renderer;      // null for Graphics::DrawMesh
    const Mesh* mesh;
    const Material* material;
    int subMesh;
};

class RenderSystem {
public:
    // Makes `device` the one drawing and joins the frame. Replaces an earlier device.
    static void Install(std::unique_ptr<RenderDevice> device);
    static void Uninstall();
    static bool installed();
    // The installed device, or null.
    static RenderDevice* device();

    // What the last finished frame drew.
    static const FrameStats& lastFrame();
    static const std::vector<DrawRecord>& lastFrameDraws();
    // True between the start of the Render hook and the end of the frame.
    static bool inFrame();

    // 2D triangles in screen pixels (origin bottom-left), blended over the frame.
    static void DrawScreen(const ScreenVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                           std::size_t indexCount, const Texture* texture, const ScreenClip& clip);

    // Draws a UI list now (RenderFrame draws the registered sources' list itself).
    static void DrawUI(const UIDrawList& list);
    // Writes a PNG of this frame once it is finished.
    static void CaptureAtEndOfFrame(const std::string& path);
    // Writes the last finished frame as a PNG. False (logged) when the device has no
    // pixels or the file cannot be written.
    static bool WriteLastFrame(const std::string& path);

    // The frame's steps, run by the hooks (public for tests that drive a device directly).
    static void RenderFrame();
    static void FinishFrame();

    static void ResetForTests();
};

struct ScreenCapture {
    // The frame being drawn, as a PNG file once it is finished.
    static void CaptureScreenshot(const std::string& path) { RenderSystem::CaptureAtEndOfFrame(path); }
};

}  // namespace engine
