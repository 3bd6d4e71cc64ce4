// The render pass on the null device: what gets drawn, in which order, and
// what is skipped. Headless runs see exactly this bookkeeping.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Script.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/platform/Screen.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UIDrawList.h"
#include "engine/transform/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Runs whole frames on a device that counts calls and draws nothing, then checks what the render
// system recorded. Tests build a small scene, call Step to run a frame, and read the frame's
// statistics, its list of draws and the device's counters. Draws are listed in the order they were
// issued, so the list shows both sorting and skipping. Beyond mesh renderers, the tests cover
// queued meshes, lines, immediate mode, UI, lights, debug lines and running with no device.
class RenderPassTest : public testing_support::EngineFixture {
protected:
    // Borrowed: the render system takes the device over in SetUp, so this must not be used after
    // Uninstall.
    NullRenderDevice* device = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(800, 600);
        Screen::SetDpi(96.0f);
        auto d = std::make_unique<NullRenderDevice>();
        // Taken before the move below, which leaves d empty.
        device = d.get();
        RenderSystem::Install(std::move(d));
    }

    Camera* MakeCamera(const Vector3& pos, float depth = 0.0f) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->position(pos);
        Camera* c = go->AddComponent<Camera>();
        c->depth(depth);
        return c;
    }

    // Replaces the primitive's default material with a new one for each cube, so the shader can be
    // chosen and no two cubes share a material.
    MeshRenderer* Cube(const Vector3& pos, const std::string& shader = "Standard") {
        GameObject* go = CreatePrimitive(PrimitiveType::Cube);
        go->transform()->position(pos);
        auto* r = go->GetComponent<MeshRenderer>();
        r->sharedMaterial(Material::Create(shader));
        return r;
    }

    // Keeps the order of drawing. Meshes queued through Graphics::DrawMesh are listed as well, so
    // the tests for those look only at the size.
    static std::vector<const Renderer*> DrawnRenderers(const Camera* cam) {
        std::vector<const Renderer*> out;
        for (const auto& d : RenderSystem::lastFrameDraws())
            if (d.camera == cam) out.push_back(d.renderer);
        return out;
    }
};

TEST_F(RenderPassTest, VisibleRenderersAreDrawnAndTheRestCulled) {
    Camera* cam = MakeCamera({0, 0, -10});
    MeshRenderer* inView = Cube({0, 0, 0});
    MeshRenderer* behind = Cube({0, 0, -30});
    MeshRenderer* otherLayer = Cube({1, 0, 0});
    otherLayer->gameObject()->layer(5);
    // Clears bit 5 and leaves the other bits set, so the camera sees every layer but the one given
    // to otherLayer.
    cam->cullingMask(~(1 << 5));
    MeshRenderer* disabled = Cube({-1, 0, 0});
    disabled->enabled(false);
    Step();
    const FrameStats& f = RenderSystem::lastFrame();
    EXPECT_EQ(f.cameras, 1);
    EXPECT_EQ(f.meshDraws, 1);
    // Only the cube behind the camera counts as culled. The one on the masked layer and the
    // disabled one are left out without being counted.
    EXPECT_EQ(f.culled, 1);
    // One cube: six faces of two triangles each.
    EXPECT_EQ(f.triangles, 12);
    EXPECT_EQ(DrawnRenderers(cam), (std::vector<const Renderer*>{inView}));
    EXPECT_TRUE(inView->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(otherLayer->isVisible());
    EXPECT_EQ(device->counts().meshes, 1);
    EXPECT_EQ(device->counts().frames, 1);
    // The device was told the size set on Screen.
    EXPECT_EQ(device->width(), 800);
}

TEST_F(RenderPassTest, CamerasDrawInDepthOrderWithTheirClears) {
    // Created in the order 5, -1, 0, so the draws below come out right only if the cameras are
    // sorted by depth.
    Camera* overlay = MakeCamera({0, 0, -10}, 5);
    overlay->clearFlags(CameraClearFlags::Depth);
    Camera* base = MakeCamera({0, 0, -10}, -1);
    Camera* none = MakeCamera({0, 0, -10}, 0);
    none->clearFlags(CameraClearFlags::Nothing);
    Cube({0, 0, 0});
    Step();
    const auto& draws = RenderSystem::lastFrameDraws();
    // One cube seen by three cameras gives one draw for each.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].camera, base);
    EXPECT_EQ(draws[1].camera, none);
    EXPECT_EQ(draws[2].camera, overlay);
    // base and overlay clear; "nothing" does not; the overlay pass for UI never does.
    EXPECT_EQ(device->counts().clears, 2);
    overlay->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(RenderSystem::lastFrame().cameras, 2);
}

TEST_F(RenderPassTest, MaterialsDrawTheirSubMeshesOpaqueFirstThenFarToNear) {
    MakeCamera({0, 0, -10});
    // The camera is at z -10, so the depths are 8 for this cube, 15 for the solid one and 13 for
    // the far glass.
    MeshRenderer* nearGlass = Cube({0, 0, -2}, "Unlit/Transparent");
    MeshRenderer* solid = Cube({0, 0, 5});
    MeshRenderer* farGlass = Cube({0, 0, 3}, "Unlit/Transparent");
    Step();
    const auto& d = RenderSystem::lastFrameDraws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].renderer, solid);
    // Transparent surfaces blend over what is already there, so the glass at depth 13 must come
    // before the glass at depth 8.
    EXPECT_EQ(d[1].renderer, farGlass);
    EXPECT_EQ(d[2].renderer, nearGlass);

    // Two sub-meshes with two materials; a third material draws the last sub-mesh again.
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    mesh->subMeshCount(2);
    mesh->SetTriangles({0, 1, 2}, 0);
    mesh->SetTriangles({1, 3, 2}, 1);
    GameObject* go = GameObject::Create("multi");
    go->AddComponent<MeshFilter>()->sharedMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    auto m0 = Material::Create("Unlit/Color"), m1 = Material::Create("Unlit/Color"), m2 = Material::Create("Unlit/Color");
    // Materials pair with sub-meshes by index: m0 with 0 and m1 with 1. m2 has no sub-mesh of its
    // own and repeats the last one, and the null entry is skipped, so four entries give three
    // draws.
    r->sharedMaterials({m0, m1, m2, nullptr});
    // Removes the cubes so that the next frame's list holds just the new object's draws.
    Object::DestroyImmediate(nearGlass->gameObject());
    Object::DestroyImmediate(farGlass->gameObject());
    Object::DestroyImmediate(solid->gameObject());
    Step();
    ASSERT_EQ(RenderSystem::lastFrameDraws().size(), 3u);
    const auto& m = RenderSystem::lastFrameDraws();
    EXPECT_EQ(m[0].material, m0.get());
    EXPECT_EQ(m[0].subMesh, 0);
    EXPECT_EQ(m[1].subMesh, 1);
    EXPECT_EQ(m[2].material, m2.get());
    EXPECT_EQ(m[2].subMesh, 1);
}

TEST_F(RenderPassTest, RendererMaterialIsAnOwnCopy) {
    MeshRenderer* a = Cube({0, 0, 0});
    MeshRenderer* b = Cube({1, 0, 0});
    auto shared = Material::Create("Standard");
    shared->name("Paint");
    a->sharedMaterial(shared);
    b->sharedMaterial(shared);
    // The first call to material() copies the shared material and puts the copy on this renderer,
    // so the colour does not reach b or the original.
    a->material()->color(Color::red());
    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_EQ(a->sharedMaterial()->name(), "Paint (Instance)");
    EXPECT_EQ(a->sharedMaterial()->color(), Color::red());
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->material(), a->material());  // one copy, kept
    // The list form makes copies in the same way, so editing an entry leaves the shared material
    // white.
    b->materials()[0]->color(Color::blue());
    EXPECT_EQ(shared->color(), Color::white());
}

TEST_F(RenderPassTest, DrawMeshLastsOneFrameAndHonoursItsCamera) {
    Camera* a = MakeCamera({0, 0, -10});
    Camera* b = MakeCamera({0, 0, -10}, 1);
    auto mat = Material::Create("Unlit/Color");
    // With no camera given the mesh goes to every camera; the next call names b and goes to that
    // one alone.
    Graphics::DrawMesh(PrimitiveMeshes::Cube(), Matrix4x4::identity(), mat, 0);
    Graphics::DrawMesh(PrimitiveMeshes::Cube(), Matrix4x4::identity(), mat, 0, b);
    Graphics::DrawMesh(PrimitiveMeshes::Cube(), Matrix4x4::Translate({0, 0, -50}), mat, 0);  // behind both
    Graphics::DrawMesh(PrimitiveMeshes::Cube(), Matrix4x4::identity(), mat, 0, nullptr, 3);  // no such sub-mesh
    Step();
    EXPECT_EQ(DrawnRenderers(a).size(), 1u);
    // b gets the mesh meant for every camera and the one meant for it, while a gets just the
    // first.
    EXPECT_EQ(DrawnRenderers(b).size(), 2u);
    // The mesh at z -50 is culled once by each camera. The call with a bad sub-mesh is not
    // counted.
    EXPECT_EQ(RenderSystem::lastFrame().culled, 2);
    Step();
    // The queue is emptied by the frame that drew it, so a caller has to queue the mesh again for
    // each frame.
    EXPECT_EQ(RenderSystem::lastFrame().meshDraws, 0);
    EXPECT_EQ(Graphics::pendingCount(), 0);
    // A camera destroyed before the frame draws nothing of what was meant for it.
    Graphics::DrawMesh(PrimitiveMeshes::Cube(), Matrix4x4::identity(), mat, 0, b);
    // Camera a is still there and would see the mesh. A request whose camera is gone must not turn
    // into one for every camera.
    Object::DestroyImmediate(b->gameObject());
    Step();
    EXPECT_EQ(RenderSystem::lastFrame().meshDraws, 0);
}

TEST_F(RenderPassTest, LineRenderersDrawCameraFacingStrips) {
    Camera* cam = MakeCamera({0, 0, -10});
    cam->orthographic(true);
    GameObject* go = GameObject::Create("line");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    line->startWidth(0.2f);
    line->endWidth(0.2f);
    std::vector<ImmediateVertex> strip;
    ASSERT_TRUE(line->BuildStrip(*cam, strip));
    // Each segment is a separate pair of triangles with six vertices, so 2 * 6 = 12.
    EXPECT_EQ(strip.size(), 12u);  // two segments, two triangles each
    // Seen by an orthographic camera along z, the strip stays in the points' plane, as wide as asked.
    for (const auto& v : strip) EXPECT_NEAR(v.position.z, 0.0f, 1e-5f);
    // The first two vertices lie on opposite sides of the line's start, so their distance is the
    // start width.
    EXPECT_NEAR(Vector3::Distance(strip[0].position, strip[1].position), 0.2f, 1e-4f);
    line->loop(true);
    // Emptied first, so the count below is of this call alone.
    strip.clear();
    line->BuildStrip(*cam, strip);
    // Looping adds a closing segment from the last point back to the first: 3 * 6 = 18.
    EXPECT_EQ(strip.size(), 18u);
    Step();
    EXPECT_EQ(RenderSystem::lastFrame().lineRenderers, 1);
    EXPECT_EQ(device->counts().immediate, 1);
    // A single point makes no segment, so the line is not drawn or counted, even with loop still
    // on.
    line->positionCount(1);
    Step();
    EXPECT_EQ(RenderSystem::lastFrame().lineRenderers, 0);
}

// Draws a quad with immediate mode each time a camera finishes, and counts the calls. The
// subscription lasts from Awake to OnDestroy.
class PostRenderDrawer : public Script {
public:
    void Awake() override {
        // The lambda captures this, so the handle is kept in order to unsubscribe before the
        // object goes.
        handle = Camera::onPostRender().Add([this](Camera*) {
            ++calls;
            // Paired with PopMatrix below, so the pixel matrix does not stay in force for later
            // drawing.
            GL::PushMatrix();
            GL::LoadPixelMatrix();
            GL::Begin(GL::QUADS);
            GL::Color(Color::red());
            GL::Vertex3(0, 0, 0);
            GL::Vertex3(0, 10, 0);
            GL::Vertex3(10, 10, 0);
            GL::Vertex3(10, 0, 0);
            GL::End();
            GL::PopMatrix();
        });
    }
    // Without this the event would go on calling into a destroyed script.
    void OnDestroy() override { Camera::onPostRender().Remove(handle); }
    EventHandle handle = 0;
    int calls = 0;
};

TEST_F(RenderPassTest, ImmediateModeDrawsOnlyInsideTheFrame) {
    MakeCamera({0, 0, -10});
    auto* drawer = GameObject::Create("drawer")->AddComponent<PostRenderDrawer>();
    Step();
    // The event fires once per camera per frame, and there is one of each.
    EXPECT_EQ(drawer->calls, 1);
    EXPECT_EQ(RenderSystem::lastFrame().immediateDraws, 1);
    EXPECT_EQ(device->counts().immediateVertices, 6u);  // the quad as two triangles
    // Outside a frame nothing is drawn.
    GL::Begin(GL::LINES);
    GL::Vertex3(0, 0, 0);
    GL::Vertex3(1, 1, 0);
    GL::End();
    EXPECT_EQ(device->counts().immediate, 1);
    // Not a known primitive mode, so the call must log an error naming itself.
    GL::Begin(99);
    EXPECT_TRUE(HasLogContaining(LogType::Error, "GL.Begin"));
    GL::End();
}

TEST_F(RenderPassTest, UiSourcesAreBatchedByTextureAndClip) {
    auto tex = std::make_shared<Texture2D>(4, 4);
    // The callback runs during Step, not here. A quad can join the current batch only while
    // texture and clip stay the same.
    const int id = UIDrawList::AddSource([&](UIDrawList& list) {
        list.AddRect({0, 0, 100, 50}, Color::red());
        list.AddRect({0, 60, 100, 50}, Color::green());           // same batch
        list.AddRect({0, 120, 100, 50}, Color::white(), tex.get());  // new texture
        list.PushClip({0, 0, 50, 50}, {4, 4});
        list.AddRect({10, 10, 100, 100}, Color::blue(), tex.get());  // clipped: new batch
        // The overlap of (0, 0)-(50, 50) and (25, 25)-(125, 125) is the 25x25 square at (25, 25).
        // No softness is given here, so the outer clip's 4 is kept.
        list.PushClip({25, 25, 100, 100});
        UIQuad& q = list.AddRect({0, 0, 10, 10}, Color::blue(), tex.get());
        EXPECT_EQ(q.clip, (Rect{25, 25, 25, 25}));  // nested clips intersect
        EXPECT_EQ(q.clipSoftness, (Vector2{4, 4}));
        list.PopClip();
        // Left unbalanced on purpose: the next source must not inherit it.
    });
    bool secondClipped = true;
    // Adds its quad with no clip of its own; the flag starts as true so that a callback that did
    // not run would fail the check.
    UIDrawList::AddSource([&](UIDrawList& list) { secondClipped = list.AddRect({0, 0, 1, 1}, Color::white()).clipped; });
    Step();
    EXPECT_FALSE(secondClipped);
    // Five quads from the first source and one from the second.
    EXPECT_EQ(RenderSystem::lastFrame().uiQuads, 6);
    // Two plain quads together, the textured one, the clipped one, the one under the nested clip,
    // and the second source's: five batches.
    EXPECT_EQ(RenderSystem::lastFrame().uiBatches, 5);
    // Six quads, each drawn as two triangles with six indices.
    EXPECT_EQ(device->counts().screenIndices, 6u * 6u);
    UIDrawList::RemoveSource(id);
    Step();
    EXPECT_EQ(RenderSystem::lastFrame().uiQuads, 1);
}

TEST_F(RenderPassTest, LightingUsesTheBrightestDirectionalLight) {
    EXPECT_EQ(Light::MainDirectional(), nullptr);
    auto* dim = GameObject::Create("dim")->AddComponent<Light>();
    dim->intensity(0.3f);
    auto* bright = GameObject::Create("bright")->AddComponent<Light>();
    bright->intensity(2.0f);
    auto* point = GameObject::Create("point")->AddComponent<Light>();
    // The strongest light of the three, but not directional, so it must not be chosen. The other
    // two keep the default type.
    point->type(LightType::Point);
    point->intensity(10.0f);
    EXPECT_EQ(Light::MainDirectional(), bright);
    bright->enabled(false);
    EXPECT_EQ(Light::MainDirectional(), dim);
    dim->intensity(-4.0f);
    // Negative intensity is stored as 0.
    EXPECT_EQ(dim->intensity(), 0.0f);
}

TEST_F(RenderPassTest, DebugLinesAreKeptForTheirDurationAndDrawnOnlyWhenShown) {
    MakeCamera({0, 0, -10});
    Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::red());           // one frame
    // A frame at 60 Hz lasts about 0.0167 seconds, so 0.05 covers three.
    Debug::DrawLine({0, 0, 0}, {0, 1, 0}, Color::green(), 0.05f);  // three frames at 60 Hz
    Gizmos::color(Color::blue());
    Gizmos::DrawLine({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(DebugLines::lines().size(), 3u);
    EXPECT_EQ(DebugLines::lines()[2].kind, DebugLines::Kind::Gizmo);
    EXPECT_EQ(DebugLines::lines()[2].color, Color::blue());
    Step();
    EXPECT_EQ(RenderSystem::lastFrame().debugLines, 0);  // hidden by default
    // Lines age even while hidden: the one-frame line and the gizmo are gone, and the longer line
    // remains.
    EXPECT_EQ(DebugLines::lines().size(), 1u);
    DebugLines::visible(true);
    Step();
    EXPECT_EQ(RenderSystem::lastFrame().debugLines, 1);
    // Together with the two steps above this makes five frames, past the three that the longer
    // line lasts.
    Step(3);
    EXPECT_TRUE(DebugLines::lines().empty());
}

TEST_F(RenderPassTest, HeadlessScreenshotsSayTheyHaveNoPixels) {
    // A frame has run, so the refusal below comes from the device holding no image and not from
    // the lack of a frame.
    Step();
    EXPECT_FALSE(RenderSystem::WriteLastFrame(::testing::TempDir() + "/shot.png"));
    EXPECT_TRUE(HasLogContaining(LogType::Warning, "keeps no pixels"));
}

TEST_F(RenderPassTest, WithoutADeviceNothingRuns) {
    // Undoes the install from SetUp. The scene and the step after it must still work, with nothing
    // drawn.
    RenderSystem::Uninstall();
    MakeCamera({0, 0, -10});
    Cube({0, 0, 0});
    Step();
    EXPECT_FALSE(RenderSystem::installed());
    EXPECT_EQ(RenderSystem::lastFrame().meshDraws, 0);
}

}  // namespace
