#include "content/showcase/Showcase.h"

#include "engine/gui/GUI.h"
#include "engine/object/GameObject.h"
#include "engine/object/Script.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/UIDrawList.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"

namespace content {
namespace {

// The 2D parts: the panel through the UI draw list, the caption through the GUI.
class ShowcaseOverlay final : public engine::Script {
public:
    void OnEnable() override {
        source_ = engine::UIDrawList::AddSource([](engine::UIDrawList& list) {
            list.AddRect(kShowcasePanelRect, kShowcasePanelColor);
            // A lighter strip across the panel's top, clipped to the panel with a soft edge.
            list.PushClip(kShowcasePanelRect, {6.0f, 6.0f});
            const engine::Rect& p = kShowcasePanelRect;
            list.AddRect({p.x - 20.0f, p.yMax() - 36.0f, p.width + 40.0f, 36.0f}, {0.85f, 0.95f, 0.88f, 0.6f});
            list.PopClip();
        });
        style_.fontSize = kShowcaseTextSize;
        style_.normal.textColor = engine::Color::white();
        style_.alignment = engine::TextAnchor::MiddleCenter;
    }
    void OnDisable() override { engine::UIDrawList::RemoveSource(source_); }
    void OnGUI() override {
        engine::GUI::Label(kShowcaseTextRect, "<b>Kelvo</b> <color=#ffd040>show</color>", style_);
    }

private:
    int source_ = 0;
    engine::GUIStyle style_;
};

void BuildShowcase(engine::Scene) {
    using namespace engine;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag("MainCamera");
    camGo->transform()->position({0.0f, 0.0f, -6.0f});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->clearFlags(CameraClearFlags::SolidColor);
    cam->backgroundColor(kShowcaseBackground);

    GameObject* lightGo = GameObject::Create("Directional Light");
    lightGo->transform()->rotation(Quaternion::Euler(40.0f, -30.0f, 0.0f));
    Light* light = lightGo->AddComponent<Light>();
    light->intensity(1.1f);

    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    cube->transform()->localScale({2.0f, 2.0f, 2.0f});
    cube->transform()->rotation(Quaternion::Euler(20.0f, 35.0f, 0.0f));
    cube->GetComponent<MeshRenderer>()->sharedMaterial(Material::Create("Standard"));
    cube->GetComponent<MeshRenderer>()->sharedMaterial()->color(kShowcaseCubeColor);

    GameObject* sphere = CreatePrimitive(PrimitiveType::Sphere);
    sphere->transform()->position({-3.2f, -1.2f, 1.0f});
    sphere->GetComponent<MeshRenderer>()->material()->color({0.3f, 0.55f, 0.95f, 1.0f});

    GameObject* lineGo = GameObject::Create("Line");
    auto* line = lineGo->AddComponent<LineRenderer>();
    // Along the lower left, clear of the caption.
    line->SetPositions({{-5.0f, -2.4f, 0.0f}, {-3.0f, -1.9f, 0.0f}, {-1.0f, -2.5f, 0.0f}, {0.5f, -2.1f, 0.0f}});
    line->startWidth(0.08f);
    line->endWidth(0.2f);
    line->startColor({1.0f, 0.85f, 0.2f, 1.0f});
    line->endColor({1.0f, 0.3f, 0.6f, 1.0f});

    GameObject::Create("Overlay")->AddComponent<ShowcaseOverlay>();
}

}  // namespace

void RegisterShowcaseScene() { engine::SceneManager::AddToBuildList(kShowcaseSceneName, BuildShowcase); }

}  // namespace content
