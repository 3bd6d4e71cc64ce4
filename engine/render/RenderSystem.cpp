// The render pass.
//
// Index
//   1. State and draw states
//   2. Install and hooks
//   3. Cameras
//   4. UI and screen drawing
//   5. Finishing the frame and screenshots

#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstdio>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/Time.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/platform/Screen.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/DrawStates.h"
#include "engine/render/detail/FrameQueues.h"
#include "engine/render/detail/RenderRegistry.h"
#include "engine/transform/Transform.h"

namespace engine {

// ---------------------------------------------------------------------------
// 1. State and draw states
// ---------------------------------------------------------------------------
namespace {

// One thing to draw for the camera being rendered: either a sub-mesh with its model matrix or,
// when mesh is null, a run of vertices in State::strips. The pointers are borrowed. Items are
// collected, sorted and drawn within one RenderCamera call, and the next camera clears the lists.
struct Item {
    const Renderer* renderer;
    const Mesh* mesh;           // null for a line strip
    const Material* material;
    Matrix4x4 model;
    int subMesh;
    int queue;
    // Depth of the bounds centre along the camera's forward axis, not the straight-line distance.
    // Only the transparent sort reads it.
    float distance;
    // Kept as an offset and a count, not a pointer, because strips can reallocate while later
    // lines are still being appended.
    std::size_t stripStart, stripCount;
    int order = 0;  // collection order: ties keep it, so drawing order is stable
};

// An entry in the per-frame copy of the active cameras. The order is the index in the registry and
// decides between cameras of equal depth.
struct CameraEntry {
    Camera* camera;
    int order;
};

// Everything the pass keeps between calls. The vectors are cleared and refilled rather than
// recreated, so their capacity carries over from frame to frame.
struct State {
    std::unique_ptr<RenderDevice> device;
    int renderHook = 0;
    int endHook = 0;
    // Set once BeginFrame has run and cleared by FinishFrame. The drawing entry points ignore
    // calls while it is false.
    bool inFrame = false;
    // The pass counts into current; FinishFrame publishes it as last, so readers never see a
    // half-counted frame.
    FrameStats current, last;
    std::vector<DrawRecord> currentDraws, lastDraws;
    std::vector<CameraEntry> cameras;
    std::vector<Item> opaque, transparent;
    std::vector<ImmediateVertex> strips, debugVerts;
    UIDrawList ui;
    std::vector<ScreenVertex> screenVerts;
    std::vector<std::uint32_t> quadIdx;  // 0 1 2 0 2 3, 4 5 6 4 6 7, ...: grows, never changes
    std::vector<std::string> pendingShots;
};

// Built on first use, which also registers ResetForTests as the reset for this state.
State& S() {
    static State s;
    KELVO_REGISTER_STATIC_RESET("RenderSystem", [] { RenderSystem::ResetForTests(); });
    return s;
}

// Stands in for line renderers that have no shared material. A single instance is created on first
// need and shared by them all.
const std::shared_ptr<Material>& LineDefaultMaterial() {
    static const std::shared_ptr<Material> m = std::make_shared<Material>("Sprites/Default");
    return m;
}

// The range test comes before the shift, since shifting by a negative amount or by 32 and more is
// undefined. With mask 5 (binary 101), layers 0 and 2 are visible and layer 1 is not.
bool LayerVisible(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

// Looks the device up at call time, so the hook does nothing when no device is installed.
void ReleaseTextureHook(Texture& t) {
    if (RenderDevice* d = S().device.get()) d->ReleaseTexture(t);
}
void ReleaseMeshHook(Mesh& m) {
    if (RenderDevice* d = S().device.get()) d->ReleaseMesh(m);
}

}  // namespace

namespace detail {

// Without a shader the DrawState defaults remain: unlit, opaque, back faces culled, depth written.
// Depth testing is not taken from the shader and stays on. The texture pointer is borrowed from
// the material, so the result is meant for immediate use.
DrawState StateFor(const Material& m) {
    DrawState s;
    if (const Shader* sh = m.shader()) {
        s.program = sh->program();
        s.blend = sh->blend();
        s.cull = sh->cull();
        s.depthWrite = sh->depthWrite();
    }
    s.color = m.color();
    s.texture = m.mainTexture();
    s.textureOffset = m.mainTextureOffset();
    s.textureScale = m.mainTextureScale();
    return s;
}

// Coloured geometry that blends, shows both sides and leaves the depth buffer alone. Depth testing
// keeps its default of on; DrawDebugLines overrides it for each of its passes.
DrawState VertexColorState() {
    DrawState s;
    s.program = ShaderProgram::VertexColor;
    s.blend = BlendMode::Alpha;
    s.cull = CullMode::Off;
    s.depthWrite = false;
    return s;
}

// Calls outside a frame or without vertices are dropped silently and not counted. Line strips and
// debug lines call the device directly and have counters of their own, so they do not show up in
// immediateDraws.
void DrawImmediateNow(PrimitiveTopology topology, const ImmediateVertex* v, std::size_t n, const Matrix4x4& mvp,
                      const DrawState& state) {
    State& st = S();
    if (!st.device || !st.inFrame || n == 0) return;
    st.device->DrawImmediate(topology, v, n, mvp, state);
    st.current.immediateDraws += 1;
}

}  // namespace detail

// ---------------------------------------------------------------------------
// 2. Install and hooks
// ---------------------------------------------------------------------------

void RenderSystem::Install(std::unique_ptr<RenderDevice> device) {
    // The old device has to go first: this finishes a frame still open on it and removes its
    // hooks, which would otherwise run beside the new ones. Installing null therefore amounts to
    // uninstalling.
    Uninstall();
    State& s = S();
    s.device = std::move(device);
    if (!s.device) return;
    SetTextureReleaseHook(&ReleaseTextureHook);
    SetMeshReleaseHook(&ReleaseMeshHook);
    // The device-information page reads the graphics facts from SystemInfo.
    SystemInfo::SetGraphicsInfo(s.device->info());
    World& w = World::Get();
    // The ids are kept so that Uninstall can remove the hooks; 0 means not registered.
    s.renderHook = w.AddHook(FramePhase::Render, "RenderSystem.Render", [](float) { RenderFrame(); });
    s.endHook = w.AddHook(FramePhase::EndOfFrame, "RenderSystem.Finish", [](float) { FinishFrame(); });
}

void RenderSystem::Uninstall() {
    State& s = S();
    // Must happen while the device still exists, because FinishFrame ends the frame on it and
    // writes any pending screenshots from it.
    if (s.inFrame) FinishFrame();
    if (s.renderHook) World::Get().RemoveHook(s.renderHook);
    if (s.endHook) World::Get().RemoveHook(s.endHook);
    s.renderHook = s.endHook = 0;
    if (s.device) SystemInfo::SetGraphicsInfo(GraphicsInfo{});
    s.device.reset();
    SetTextureReleaseHook(nullptr);
    SetMeshReleaseHook(nullptr);
}

bool RenderSystem::installed() { return S().device != nullptr; }
RenderDevice* RenderSystem::device() { return S().device.get(); }
const FrameStats& RenderSystem::lastFrame() { return S().last; }
const std::vector<DrawRecord>& RenderSystem::lastFrameDraws() { return S().lastDraws; }
bool RenderSystem::inFrame() { return S().inFrame; }

void RenderSystem::ResetForTests() {
    State& s = S();
    // The world (and its hooks) is gone by now; only our side is left to drop.
    s.renderHook = s.endHook = 0;
    // The open frame is abandoned, not finished: EndFrame is not called and pending screenshots
    // are discarded unwritten.
    s.inFrame = false;
    GL::EndContext();
    s.device.reset();
    SetTextureReleaseHook(nullptr);
    SetMeshReleaseHook(nullptr);
    s.current = s.last = FrameStats{};
    s.currentDraws.clear();
    s.lastDraws.clear();
    s.pendingShots.clear();
}

// ---------------------------------------------------------------------------
// 3. Cameras
// ---------------------------------------------------------------------------
namespace {

// Without a main directional light the colour stays black, leaving only the ambient term.
Lighting FrameLighting() {
    Lighting l;
    l.ambient = RenderSettings::ambientLight();
    if (Light* light = Light::MainDirectional()) {
        const Transform* t = light->transform();
        // The light shines along its forward axis, so the direction towards it is the opposite
        // one.
        l.directionToLight = t ? -t->forward() : Vector3::up();
        l.lightColor = light->color() * light->intensity();
        // Intensity is meant for the colour channels only, so alpha is put back to 1.
        l.lightColor.a = 1.0f;
    }
    return l;
}

// Finds the axis-aligned box around a transformed box without visiting its eight corners: each new
// extent sums the old ones weighted by the absolute values of a matrix row. A quarter turn about z
// has the rows (0,-1,0), (1,0,0), (0,0,1), so extents (1,2,3) become (2,1,3).
Bounds TransformedBounds(const Bounds& local, const Matrix4x4& m) {
    Bounds b;
    b.center = m.MultiplyPoint3x4(local.center);
    for (int r = 0; r < 3; ++r)
        b.extents[r] = std::fabs(m(r, 0)) * local.extents.x + std::fabs(m(r, 1)) * local.extents.y +
                       std::fabs(m(r, 2)) * local.extents.z;
    return b;
}

// Splits on the render queue: 2499 is still opaque, 2500 is transparent. The order number is the
// position in the chosen list, so the two lists number their items independently.
void Push(State& s, Item item) {
    auto& list = item.queue >= 2500 ? s.transparent : s.opaque;
    item.order = static_cast<int>(list.size());
    list.push_back(item);
}

// Adds the renderers this camera can see. The cheap tests (active, layer, has geometry) come
// before the bounds and frustum test, and only the latter adds to the culled count, so a renderer
// outside two cameras counts twice.
void CollectRenderers(State& s, const Camera& cam, const Plane (&planes)[6], const Vector3& camPos,
                      const Vector3& camFwd) {
    // Room for every renderer there is: the lists grow when renderers are made, not when
    // more of them come into view during play.
    const std::size_t all = detail::Renderers().items().size();
    s.opaque.reserve(all);
    s.transparent.reserve(all);
    for (Renderer* r : detail::Renderers().items()) {
        if (!r->isActiveAndEnabled() || !LayerVisible(cam.cullingMask(), r->gameObject()->layer())) continue;
        const LineRenderer* line = r->asLineRenderer();
        const Mesh* mesh = r->drawMesh();
        // A mesh without sub-meshes has to be rejected here, since the clamp below would otherwise
        // produce sub-mesh -1.
        if (!line && (!mesh || mesh->subMeshCount() == 0)) continue;
        const Bounds b = r->bounds();
        if (!GeometryUtility::TestPlanesAABB(planes, b)) {
            s.current.culled += 1;
            continue;
        }
        // RenderFrame clears this flag once before the first camera and nothing here clears it
        // again, so it ends up true if at least one camera saw the renderer. A line is marked even
        // if it then builds no strip.
        r->SetVisible(true);
        // With the camera at the origin looking along +z, a centre at (3,0,4) gives 4, not 5.
        // Objects side by side at the same depth therefore tie.
        const float dist = Vector3::Dot(b.center - camPos, camFwd);
        if (line) {
            // BuildStrip appends to the shared buffer, so the size before and after delimits this
            // line's part: from 12 to 30 vertices gives start 12 and count 18.
            const std::size_t start = s.strips.size();
            if (!line->BuildStrip(cam, s.strips)) continue;
            const Material* m = r->sharedMaterial() ? r->sharedMaterial().get() : LineDefaultMaterial().get();
            Push(s, Item{r, nullptr, m, Matrix4x4::identity(), 0, m->renderQueue(), dist, start,
                         s.strips.size() - start});
            continue;
        }
        const Matrix4x4 model = r->localToWorldMatrix();
        const auto& mats = r->sharedMaterials();
        const int subs = mesh->subMeshCount();
        // Material i draws sub-mesh i; materials beyond the sub-meshes draw the last one again.
        for (std::size_t i = 0; i < mats.size(); ++i) {
            const Material* m = mats[i].get();
            // An empty slot leaves its sub-mesh undrawn, but the index still advances, so later
            // materials keep their own sub-meshes.
            if (!m) continue;
            // With 2 sub-meshes and 3 materials the draws are sub-mesh 0, 1 and 1 again.
            const int sub = std::min(static_cast<int>(i), subs - 1);
            Push(s, Item{r, mesh, m, model, sub, m->renderQueue(), dist, 0, 0});
        }
    }
}

// Does the same for the one-frame meshes, which have no renderer. They come after the renderers,
// so they lose ties in collection order. Mesh and material are used unchecked: every queued entry
// must have both.
void CollectQueuedMeshes(State& s, const Camera& cam, const Plane (&planes)[6], const Vector3& camPos,
                         const Vector3& camFwd) {
    for (const auto& q : detail::QueuedMeshes()) {
        // An entry bound to a camera is drawn by that camera alone; if its pointer is null, it
        // matches none.
        if (q.hasCamera && q.camera.get() != &cam) continue;
        if (!LayerVisible(cam.cullingMask(), q.layer)) continue;
        const Bounds b = TransformedBounds(q.mesh->bounds(), q.matrix);
        if (!GeometryUtility::TestPlanesAABB(planes, b)) {
            s.current.culled += 1;
            continue;
        }
        const float dist = Vector3::Dot(b.center - camPos, camFwd);
        Push(s, Item{nullptr, q.mesh.get(), q.material.get(), q.matrix, q.subMesh, q.material->renderQueue(), dist, 0,
                     0});
    }
}

// Submits a sorted list in its given order and keeps the statistics.
void DrawItems(State& s, const Camera& cam, const Matrix4x4& viewProj, std::vector<Item>& items) {
    for (const Item& it : items) {
        const DrawState st = detail::StateFor(*it.material);
        // Strip vertices carry no model matrix, so view-projection alone takes them to clip space.
        // Meshes pass their model matrix and rely on the camera set by BeginCamera.
        if (!it.mesh) {
            s.device->DrawImmediate(PrimitiveTopology::Triangles, s.strips.data() + it.stripStart, it.stripCount,
                                    viewProj, st);
            s.current.lineRenderers += 1;
            continue;
        }
        s.device->DrawMesh(*it.mesh, it.subMesh, it.model, st);
        s.current.meshDraws += 1;
        const MeshTopology topo = it.mesh->GetTopology(it.subMesh);
        // Three indices make a triangle, and four make a quad of two triangles, so 12 indices
        // count as 4 triangles or as 6 from quads. Other topologies add nothing.
        if (topo == MeshTopology::Triangles)
            s.current.triangles += static_cast<std::int64_t>(it.mesh->GetTriangles(it.subMesh).size() / 3);
        else if (topo == MeshTopology::Quads)
            s.current.triangles += static_cast<std::int64_t>(it.mesh->GetTriangles(it.subMesh).size() / 2);
        // Lines are skipped above and leave no record. The record holds raw pointers and does not
        // keep the objects alive.
        s.currentDraws.push_back(DrawRecord{&cam, it.renderer, it.mesh, it.material, it.subMesh});
    }
}

// Depth testing is a setting of the whole draw, so the lines are split in two: first those that
// scene geometry can hide, then those drawn regardless of depth. Each group is one draw call, left
// out if empty.
void DrawDebugLines(State& s, const Matrix4x4& viewProj) {
    if (!DebugLines::visible()) return;
    for (int pass = 0; pass < 2; ++pass) {
        const bool depth = pass == 0;
        s.debugVerts.clear();
        for (const auto& l : DebugLines::lines()) {
            if (l.depthTest != depth) continue;
            s.debugVerts.push_back(ImmediateVertex{l.start, l.color, {}});
            s.debugVerts.push_back(ImmediateVertex{l.end, l.color, {}});
        }
        if (s.debugVerts.empty()) continue;
        DrawState st = detail::VertexColorState();
        st.depthTest = depth;
        s.device->DrawImmediate(PrimitiveTopology::Lines, s.debugVerts.data(), s.debugVerts.size(), viewProj, st);
        // Each line put two vertices in the buffer.
        s.current.debugLines += static_cast<int>(s.debugVerts.size() / 2);
    }
}

// Runs one camera from its pre-render to its post-render callback. The current camera is set
// around all of it, so both callbacks can tell which camera is active.
void RenderCamera(State& s, Camera& cam, const Lighting& lighting) {
    Camera::SetCurrentForPass(&cam);
    // Called before any camera setting is read, so changes made by the callback still affect this
    // camera's pass.
    Camera::onPreRender().Invoke(&cam);
    CameraSetup setup;
    setup.viewport = cam.pixelRect();
    const CameraClearFlags flags = cam.clearFlags();
    // Skybox and SolidColor both clear to the background colour. Depth is cleared for every mode
    // but Nothing.
    setup.clearColor = flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor;
    setup.clearDepth = flags != CameraClearFlags::Nothing;
    setup.background = cam.backgroundColor();
    setup.view = cam.worldToCameraMatrix();
    setup.projection = cam.projectionMatrix();
    setup.lighting = lighting;
    s.device->BeginCamera(setup);
    s.current.cameras += 1;

    // The view is applied first, then the projection. Culling, line strips and debug lines share
    // this product.
    const Matrix4x4 viewProj = setup.projection * setup.view;
    Plane planes[6];
    GeometryUtility::CalculateFrustumPlanes(viewProj, planes);
    const Transform* ct = cam.transform();
    const Vector3 camPos = ct ? ct->position() : Vector3::zero();
    const Vector3 camFwd = ct ? ct->forward() : Vector3::forward();

    // Visibility, distances and line strips depend on the camera, so nothing carries over from the
    // previous one.
    s.opaque.clear();
    s.transparent.clear();
    s.strips.clear();
    CollectRenderers(s, cam, planes, camPos, camFwd);
    CollectQueuedMeshes(s, cam, planes, camPos, camFwd);
    // std::sort with explicit tie-breaks: stable_sort would allocate a buffer every frame.
    std::sort(s.opaque.begin(), s.opaque.end(), [](const Item& a, const Item& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.order < b.order;
    });
    // Transparent: by queue, then far to near so nearer surfaces blend over farther ones.
    std::sort(s.transparent.begin(), s.transparent.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });
    // Transparent items come after the opaque ones so that they blend over finished surfaces and
    // are tested against their depth.
    DrawItems(s, cam, viewProj, s.opaque);
    DrawItems(s, cam, viewProj, s.transparent);
    DrawDebugLines(s, viewProj);

    // Open only around the callback, so that immediate drawing there uses this camera's matrices.
    GL::BeginContext(setup.view, setup.projection);
    Camera::onPostRender().Invoke(&cam);
    GL::EndContext();
    Camera::SetCurrentForPass(nullptr);
}

}  // namespace

// Opens the frame, draws the cameras and then the UI, and deliberately leaves the frame open:
// screen drawing may follow until FinishFrame closes it.
void RenderSystem::RenderFrame() {
    State& s = S();
    if (!s.device) return;
    if (s.inFrame) FinishFrame();  // a frame whose end hook did not run
    const int w = Screen::width(), h = Screen::height();
    s.device->BeginFrame(w, h);
    s.inFrame = true;
    s.current = FrameStats{};
    s.current.frame = Time::frameCount();
    s.currentDraws.clear();
    DebugLines::Prune();

    // Reset once per frame rather than per camera, because the cameras add up their results in
    // this flag.
    for (Renderer* r : detail::Renderers().items()) r->SetVisible(false);
    // The active cameras are copied so that sorting leaves the registry order alone and callbacks
    // can change the registry during the loop.
    s.cameras.clear();
    const auto& registered = detail::Cameras().items();
    for (std::size_t i = 0; i < registered.size(); ++i)
        if (registered[i]->isActiveAndEnabled()) s.cameras.push_back({registered[i], static_cast<int>(i)});
    // Lower depth draws first, so a camera of higher depth lands on top. Equal depths keep
    // registry order.
    std::sort(s.cameras.begin(), s.cameras.end(), [](const CameraEntry& a, const CameraEntry& b) {
        return a.camera->depth() != b.camera->depth() ? a.camera->depth() < b.camera->depth() : a.order < b.order;
    });
    // Taken once for all cameras; a light changed in a render callback takes effect in the next
    // frame.
    const Lighting lighting = FrameLighting();
    // By index: a render callback may add or remove cameras; ones removed are skipped.
    for (std::size_t i = 0; i < s.cameras.size(); ++i) {
        Camera* c = s.cameras[i].camera;
        const auto& live = detail::Cameras().items();
        // The pointer is looked up in the registry before it is dereferenced, since the camera may
        // have been destroyed by a callback. A camera added meanwhile is not in the copy and waits
        // for the next frame.
        if (std::find(live.begin(), live.end(), c) == live.end() || !c->isActiveAndEnabled()) continue;
        RenderCamera(s, *c, lighting);
    }
    // Only after the last camera, because each of them reads the queue.
    detail::QueuedMeshes().clear();

    // The rest of the frame (UI, GUI, end-of-frame drawing) is in screen pixels.
    CameraSetup overlay;
    // One unit is one pixel with the origin at the bottom-left: in an 800 x 600 frame, x = 400
    // falls in the middle. Clearing is off, as it would wipe what the cameras drew.
    overlay.viewport = {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    overlay.clearColor = overlay.clearDepth = false;
    overlay.projection = Matrix4x4::Ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -1.0f, 100.0f);
    s.device->BeginCamera(overlay);
    // Stays open past the end of this function; FinishFrame closes it.
    GL::BeginContext(Matrix4x4::identity(), overlay.projection);

    s.ui.acceptsMeshes(true);  // drawn right away, so sources may hand over the meshes they keep
    UIDrawList::Collect(s.ui);
    DrawUI(s.ui);
}

// ---------------------------------------------------------------------------
// 4. UI and screen drawing
// ---------------------------------------------------------------------------

void RenderSystem::DrawScreen(const ScreenVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                              std::size_t indexCount, const Texture* texture, const ScreenClip& clip) {
    // Outside a frame, or with nothing to draw, the call is ignored and not counted.
    State& s = S();
    if (!s.device || !s.inFrame || vertexCount == 0 || indexCount == 0) return;
    s.device->DrawScreen(vertices, vertexCount, indices, indexCount, texture, clip);
    s.current.screenDraws += 1;
    s.current.screenVertices += static_cast<std::int64_t>(vertexCount);
}

namespace {

// Indices of `quads` quads, each two triangles (0 1 2, 0 2 3) over its four vertices.
const std::uint32_t* QuadIndices(State& s, std::size_t quads) {
    // Continues where the cached pattern ends. With 2 quads cached (12 indices) and 3 wanted, q is
    // 2 and b is 8, which adds 8 9 10 8 10 11. Growing can move the storage, so an earlier
    // returned pointer must not be used after a later call.
    for (auto q = static_cast<std::uint32_t>(s.quadIdx.size() / 6); q < quads; ++q) {
        const std::uint32_t b = q * 4;
        s.quadIdx.insert(s.quadIdx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    return s.quadIdx.data();
}

// Quads [from, to) of a list, in batches of consecutive quads with the same texture and clip.
void DrawQuads(State& s, const std::vector<UIQuad>& quads, std::size_t from, std::size_t to) {
    // Only neighbours are merged, which preserves the painting order: textures A A B A give three
    // batches, not two. SameBatch has to accept a quad compared with itself, or the loop would not
    // advance.
    std::size_t i = from;
    while (i < to) {
        const UIQuad& first = quads[i];
        s.screenVerts.clear();
        std::size_t j = i;
        for (; j < to && UIDrawList::SameBatch(quads[j], first); ++j) {
            s.screenVerts.resize(s.screenVerts.size() + 4);
            // The address is taken after the resize, which may have moved the buffer.
            UIDrawList::Vertices(quads[j], s.screenVerts.data() + s.screenVerts.size() - 4);
        }
        ScreenClip clip;
        clip.enabled = first.clipped;
        clip.rect = first.clip;
        clip.softness = first.clipSoftness;
        // The vertex buffer holds this batch alone, so the indices can start from 0 each time.
        RenderSystem::DrawScreen(s.screenVerts.data(), s.screenVerts.size(), QuadIndices(s, j - i), (j - i) * 6,
                                 first.texture, clip);
        s.current.uiBatches += 1;
        i = j;
    }
}

// A kept mesh is drawn from its own vertices: nothing is copied.
void DrawMesh(State& s, const UIMesh& mesh) {
    s.current.uiQuads += static_cast<int>(mesh.quadCount());
    std::uint32_t largest = 0;
    // Sizing the indices for the largest batch up front keeps the pointer valid for the whole
    // loop. It serves every batch because the vertex pointer is moved instead: firstQuad 3 starts
    // at vertex 12 and is still indexed from 0.
    for (const UIMesh::Batch& b : mesh.batches) largest = std::max(largest, b.quadCount);
    const std::uint32_t* indices = QuadIndices(s, largest);
    RenderDevice& device = *s.device;
    for (const UIMesh::Batch& b : mesh.batches) {
        if (b.quadCount == 0) continue;
        const std::size_t vertexCount = static_cast<std::size_t>(b.quadCount) * 4;
        device.DrawScreen(mesh.vertices.data() + static_cast<std::size_t>(b.firstQuad) * 4, vertexCount, indices,
                          static_cast<std::size_t>(b.quadCount) * 6, b.texture, b.clip);
        s.current.screenDraws += 1;
        s.current.screenVertices += static_cast<std::int64_t>(vertexCount);
        s.current.uiBatches += 1;
    }
}

}  // namespace

// Interleaves loose quads and kept meshes in painting order, so the meshes must be sorted by
// beforeQuad. With 10 quads and two meshes both at 4, it draws quads 0 to 3, both meshes, then
// quads 4 to 9; the empty range between the meshes draws nothing.
void RenderSystem::DrawUI(const UIDrawList& list) {
    State& s = S();
    if (!s.device || !s.inFrame) return;
    const auto& quads = list.quads();
    s.current.uiQuads += static_cast<int>(quads.size());
    std::size_t at = 0;
    for (const UIDrawList::MeshAt& m : list.meshes()) {
        DrawQuads(s, quads, at, m.beforeQuad);
        DrawMesh(s, *m.mesh);
        at = m.beforeQuad;
    }
    DrawQuads(s, quads, at, quads.size());
}

// ---------------------------------------------------------------------------
// 5. Finishing the frame and screenshots
// ---------------------------------------------------------------------------

void RenderSystem::FinishFrame() {
    State& s = S();
    // Makes a second call harmless, which matters because the end hook, RenderFrame and Uninstall
    // can all end a frame.
    if (!s.inFrame) return;
    GL::EndContext();
    s.device->EndFrame();
    s.inFrame = false;
    s.last = s.current;
    // Swapping keeps both buffers' capacity. The old records now in currentDraws are cleared by
    // the next RenderFrame.
    std::swap(s.lastDraws, s.currentDraws);
    // Has to follow EndFrame, since ReadPixels copies the last finished frame.
    if (!s.pendingShots.empty()) {
        std::vector<std::string> shots;
        // The list is emptied before writing, so each request is tried once and a failed one is
        // not repeated.
        shots.swap(s.pendingShots);
        for (const auto& path : shots) WriteLastFrame(path);
    }
}

// Requested between frames, the picture shows the next frame to finish.
void RenderSystem::CaptureAtEndOfFrame(const std::string& path) { S().pendingShots.push_back(path); }

bool RenderSystem::WriteLastFrame(const std::string& path) {
    State& s = S();
    if (!s.device) {
        Log::Error("Screenshot " + path + " not written: no renderer");
        return false;
    }
    // The size is a placeholder; ReadPixels resizes the texture to the frame.
    Texture2D frame(1, 1);
    if (!s.device->ReadPixels(frame)) {
        Log::Warning("Screenshot " + path + " not written: this renderer keeps no pixels");
        return false;
    }
    const std::vector<std::uint8_t> png = frame.EncodeToPNG();
    // The one failure here that is not logged.
    if (png.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Log::Error("Screenshot " + path + " not written: cannot open the file");
        return false;
    }
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Buffered data may reach the disk only on closing, so a failed close counts as a failed
    // write. Closing comes before the check so that the file is also released after a short write;
    // whatever was written stays on disk.
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) {
        Log::Error("Screenshot " + path + " not written completely");
        return false;
    }
    return true;
}

}  // namespace engine
