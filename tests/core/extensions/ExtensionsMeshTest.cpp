// The mesh family of the Extensions: local mesh boxes and one-frame drawing of
// an object's meshes at another placement, checked through the render pass.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/extensions/ExtensionsMesh.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineFixture.h"

namespace Ext = TrelkEngine::Extensions;
using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

GameObject* Child(const char* name, GameObject* parent, const Vector3& pos, const Quaternion& rot = Quaternion::identity(),
                  const Vector3& scale = Vector3::one()) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->localPosition(pos);
    go->transform()->localRotation(rot);
    go->transform()->localScale(scale);
    return go;
}

MeshFilter* WithCube(GameObject* go) {
    auto* f = go->AddComponent<MeshFilter>();
    f->sharedMesh(PrimitiveMeshes::Cube());
    return f;
}

// Placing the root anywhere must not change its local box.
GameObject* PlacedRoot() {
    GameObject* root = GameObject::Create("Root");
    root->transform()->position({-7, 3, 20});
    root->transform()->rotation(Quaternion::Euler(30, 60, 10));
    root->transform()->localScale({3, 3, 3});
    return root;
}

}  // namespace

class ExtensionsMeshBounds : public testing_support::EngineFixture {};

TEST_F(ExtensionsMeshBounds, HoldsEveryActiveMeshBelowAndTheLocalOrigin) {
    GameObject* root = PlacedRoot();
    WithCube(Child("Far", root, {5, 0, 0}));
    Bounds b = Ext::GetLocalMeshBounds(root);
    ExpectNear(b.min(), {0, -0.5f, -0.5f});
    ExpectNear(b.max(), {5.5f, 0.5f, 0.5f});

    // A grandchild under a rotated, scaled child: 45 degrees about z, twice as big.
    GameObject* arm = Child("Arm", root, {0, 2, 0}, Quaternion::Euler(0, 0, 45), {2, 2, 2});
    WithCube(Child("Hand", arm, {0, 0, 0}));
    b = Ext::GetLocalMeshBounds(root);
    ExpectNear(b.min(), {-1.41421f, -0.5f, -1.0f});
    ExpectNear(b.max(), {5.5f, 2 + 1.41421f, 1.0f});

    // The root's own mesh counts; inactive objects and filters without a mesh do not.
    GameObject* solo = PlacedRoot();
    WithCube(solo);
    GameObject* hidden = Child("Hidden", solo, {0, 0, 40});
    WithCube(hidden);
    hidden->SetActive(false);
    Child("Empty", solo, {0, -30, 0})->AddComponent<MeshFilter>();
    b = Ext::GetLocalMeshBounds(solo);
    ExpectNear(b.min(), {-0.5f, -0.5f, -0.5f});
    ExpectNear(b.max(), {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(ExtensionsMeshBounds, NoMeshesGiveTheOriginAndANullObjectIsLogged) {
    Bounds b_ = Ext::GetLocalMeshBounds(PlacedRoot());
    EXPECT_TRUE(b_.min() == Vector3::zero());
    EXPECT_TRUE(b_.max() == Vector3::zero());
    b_ = Ext::GetLocalMeshBounds(nullptr);
    EXPECT_TRUE(b_.size() == Vector3::zero());
    EXPECT_EQ(CountLogs(LogType::Error), 1);
}

// ---- drawing ----

namespace {
// Keeps the model matrix of every mesh the pass draws, in drawing order
// (the order of RenderSystem::lastFrameDraws).
class RecordingDevice final : public RenderDevice {
public:
    std::vector<Matrix4x4> models;

    const GraphicsInfo& info() const override { return info_; }
    bool drawsPixels() const override { return false; }
    void BeginFrame(int, int) override { models.clear(); }
    void BeginCamera(const CameraSetup&) override {}
    void DrawMesh(const Mesh&, int, const Matrix4x4& model, const DrawState&) override { models.push_back(model); }
    void DrawImmediate(PrimitiveTopology, const ImmediateVertex*, std::size_t, const Matrix4x4&,
                       const DrawState&) override {}
    void DrawScreen(const ScreenVertex*, std::size_t, const std::uint32_t*, std::size_t, const Texture*,
                    const ScreenClip&) override {}
    void EndFrame() override {}
    bool ReadPixels(Texture2D&) override { return false; }
    void ReleaseTexture(const Texture&) override {}
    void ReleaseMesh(const Mesh&) override {}

private:
    GraphicsInfo info_;
};
}  // namespace

// A ghost object placed anywhere: a two-part body (two sub-meshes, two
// materials) on layer 2 turned 90 degrees about z, an inactive part, and a
// skinned cape on layer 5. Camera a sees every layer, camera b all but 2.
class ExtensionsMeshDraw : public testing_support::EngineFixture {
protected:
    RecordingDevice* device = nullptr;
    GameObject* ghost = nullptr;
    std::shared_ptr<Mesh> twoPart;
    std::shared_ptr<Material> red, blue;
    Camera* a = nullptr;
    Camera* b = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(400, 300);
        auto d = std::make_unique<RecordingDevice>();
        device = d.get();
        RenderSystem::Install(std::move(d));

        twoPart = Mesh::Copy(*PrimitiveMeshes::Cube());
        const std::vector<int> all = twoPart->triangles();
        twoPart->subMeshCount(2);
        twoPart->SetTriangles(std::vector<int>(all.begin(), all.begin() + 6), 0);
        twoPart->SetTriangles(std::vector<int>(all.begin() + 6, all.end()), 1);
        red = Material::Create("Unlit/Color");
        blue = Material::Create("Unlit/Color");

        ghost = PlacedRoot();
        GameObject* body = Child("Body", ghost, {1, 0, 0}, Quaternion::Euler(0, 0, 90));
        body->layer(2);
        body->AddComponent<MeshFilter>()->sharedMesh(twoPart);
        body->AddComponent<MeshRenderer>()->sharedMaterials({red, blue});
        GameObject* hidden = Child("Hidden", ghost, {0, 0, 0});
        WithCube(hidden);
        hidden->AddComponent<MeshRenderer>()->sharedMaterial(red);
        hidden->SetActive(false);
        GameObject* cape = Child("Cape", body, {0, 0, 0});
        cape->layer(5);
        auto* skinned = cape->AddComponent<SkinnedMeshRenderer>();
        skinned->sharedMesh(PrimitiveMeshes::Quad());
        skinned->sharedMaterial(blue);

        a = MakeCamera(~0);
        b = MakeCamera(~(1 << 2));
    }
    Camera* MakeCamera(int mask) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->position({0, 0, -10});
        auto* c = go->AddComponent<Camera>();
        c->cullingMask(mask);
        return c;
    }
    // What the last frame drew in one camera of what was submitted (the scene's own
    // renderers, the ghost's included, are drawn too): the body's sub-meshes and the cape.
    struct Seen {
        int body = 0;
        int cape = 0;
    };
    Seen SeenBy(const Camera* cam) const {
        Seen s;
        for (const DrawRecord& d : RenderSystem::lastFrameDraws()) {
            if (d.camera != cam || d.renderer != nullptr) continue;
            (d.mesh == twoPart.get() ? s.body : s.cape) += 1;
        }
        return s;
    }
};

TEST_F(ExtensionsMeshDraw, MeshesAreDrawnAtTheGivenPlacementRelativeToTheObject) {
    // The body's corner (0.5, -0.5, 0.5), turned about z and moved by (1, 0, 0), is (1.5, 0.5, 0.5)
    // in the ghost's space; placed by a 90 degree turn about y and (0, 0, 5) it lands on
    // (0.5, 0.5, 3.5) whatever the ghost's own placement.
    const Vector3 corner{0.5f, -0.5f, 0.5f};
    GameObject* placer = GameObject::Create("Placer");
    placer->transform()->position({0, 0, 5});
    placer->transform()->rotation(Quaternion::Euler(0, 90, 0));
    struct Case {
        const char* how;
        void (*draw)(const GameObject*, const Transform&);
        Vector3 expected;
    };
    const Case cases[] = {
        {"matrix", [](const GameObject* g, const Transform& t) { Ext::Draw(g, t.localToWorldMatrix()); },
         {0.5f, 0.5f, 3.5f}},
        {"transform", [](const GameObject* g, const Transform& t) { Ext::Draw(g, t); }, {0.5f, 0.5f, 3.5f}},
        {"position, rotation, scale",
         [](const GameObject* g, const Transform& t) { Ext::Draw(g, t.position(), t.rotation(), {2, 2, 2}); },
         {1.0f, 1.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.draw(ghost, *placer->transform());
        Step();
        const auto& draws = RenderSystem::lastFrameDraws();
        ASSERT_EQ(draws.size(), device->models.size());
        int bodyDraws = 0;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            if (draws[i].camera != a || draws[i].renderer != nullptr || draws[i].mesh != twoPart.get()) continue;
            ++bodyDraws;
            ExpectNear(device->models[i].MultiplyPoint(corner), c.expected);
            // Each sub-mesh with the material of its index.
            EXPECT_EQ(draws[i].material, draws[i].subMesh == 0 ? red.get() : blue.get());
        }
        EXPECT_EQ(bodyDraws, 2);
    }
    // Submitted once: the next frame draws nothing of it.
    Step();
    EXPECT_EQ(SeenBy(a).body + SeenBy(a).cape, 0);
}

TEST_F(ExtensionsMeshDraw, LayerAndCameraApplyToMeshRenderersOnlyAndInactivePartsAreLeftOut) {
    struct Case {
        const char* what;
        bool onlyA;  // the camera passed: a, or none
        int layer;
        int bodyInA, bodyInB;
    };
    const Case cases[] = {
        {"own layer, every camera", false, -1, 2, 0},
        {"layer 4, every camera", false, 4, 2, 2},
        {"layer 4, camera a", true, 4, 2, 0},
        {"layer 2, every camera", false, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ext::Draw(ghost, Matrix4x4::Translate({0, 0, 5}), c.onlyA ? a : nullptr, c.layer);
        Step();
        EXPECT_EQ(SeenBy(a).body, c.bodyInA);
        EXPECT_EQ(SeenBy(b).body, c.bodyInB);
        // The cape keeps its own layer and every camera, whatever was passed; the hidden part never draws.
        EXPECT_EQ(SeenBy(a).cape, 1);
        EXPECT_EQ(SeenBy(b).cape, 1);
    }
}

TEST_F(ExtensionsMeshDraw, MissingMaterialsAreLoggedAndANullObjectThrowsBeforeDrawing) {
    GameObject* one = GameObject::Create("OneMaterial");
    one->AddComponent<MeshFilter>()->sharedMesh(twoPart);
    one->AddComponent<MeshRenderer>()->sharedMaterial(red);
    GameObject::Create("NoFilter", one->transform())->AddComponent<MeshRenderer>()->sharedMaterial(red);
    Ext::Draw(one, Matrix4x4::Translate({0, 0, 5}), a);
    EXPECT_EQ(Graphics::pendingCount(), 1);  // sub-mesh 0 only
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    Step();
    std::vector<int> submitted;
    for (const DrawRecord& d : RenderSystem::lastFrameDraws())
        if (d.renderer == nullptr) submitted.push_back(d.subMesh);
    EXPECT_EQ(submitted, std::vector<int>{0});

    EXPECT_THROW(Ext::Draw(nullptr, Matrix4x4::identity()), std::invalid_argument);
    EXPECT_EQ(Graphics::pendingCount(), 0);
}
