#include "content/showcase/Showcase.h"

// Index:
//   Scripts     TurningCube, LinkClicks, ShowcaseDirector, ShowcaseOverlay
//   Animator    the sphere's hop: controller and clips
//   UI          the canvas, the panel and what is on it, the event system
//   Scene       camera, light, cube, sphere, line, UI, caption

#include <memory>
#include <string>

#include "content/devtools/DeveloperTools.h"
#include "content/showcase/MousePointerInput.h"
#include "content/showcase/ShowcaseServices.h"
#include "devtools/overlays/DebugFPSDisplay.h"
#include "devtools/overlays/DebugFloatingText.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/gui/GUI.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/RectTransform.h"
#include "engine/transform/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "shell/input/OverridableInput.h"

namespace content {
namespace {

using namespace engine;

// The label's two lines; the link's words say what a click on it will do.
std::string LabelText(bool pulsing) {
    return std::string("<b>Kelvo</b> <size=30><color=#ffd040>UI</color></size> toolkit\n"
                       "<i>Rich</i> text: <link=") +
           kShowcasePulseLink + "><color=#a8dcff>" + (pulsing ? "pause the sphere" : "wake the sphere") +
           "</color></link>";
}

// =============================================================================
// Scripts
// =============================================================================

// A floating debug label over its object, drawn every frame (the pool takes it back at each frame end).
class ShowcaseFloatingLabel final : public Script {
public:
    Ref<Transform> camera;
    void OnUpdate() override {
        TrelkEngine::DebugFloatingText::Draw(transform()->position(), kShowcaseFloatingLabelOffset, "sphere",
                                             kShowcaseFloatingLabelColor, camera.get());
    }
};

// Turns its object about its own forward axis. The cube's face towards the
// camera spins in its own plane, so the screen centre always sees that face,
// lit the same way.
class TurningCube final : public Script {
public:
    void OnUpdate() override {
        transform()->Rotate(Vector3::forward(), kShowcaseCubeDegreesPerSecond * Time::deltaTime(), Space::Self);
    }
};

// Makes this scene's event system (with its mouse input) the one that drives
// the UI instead of the framework's, while the scene lasts.
class CurrentWhileAlive final : public Script {
protected:
    void OnEnable() override { EventSystem::current(GetComponent<EventSystem>()); }
};

// Clicks on a text's links, by link id.
class LinkClicks final : public Script, public IPointerClickHandler {
public:
    Event<const std::string&> onLinkClicked;

    void OnPointerClick(PointerEventData& eventData) override {
        Text* text = GetComponent<Text>();
        if (!text) return;
        const int link = text->TextLinkHitTest(eventData.position(), eventData.pressEventCamera());
        if (link < 0) return;
        // Copied: a handler may change the text, which rebuilds the link list.
        const std::string id = text->linkInfo()[static_cast<std::size_t>(link)].GetLinkID();
        onLinkClicked.Invoke(id);
    }
};

// What the panel's controls do: the button counts presses, lights the lamp on
// odd ones, makes the sphere hop and gives itself a small punch; the link
// pauses or resumes the sphere's pulse. Also starts the pulses.
class ShowcaseDirector final : public Script {
public:
    Ref<Button> button;
    Ref<Text> caption;
    Ref<Image> lamp;
    Ref<Text> label;
    Ref<CanvasGroup> hint;
    Ref<Animator> sphereHop;
    Ref<Transform> sphere;

    void OnStart() override {
        const Ref<ShowcaseDirector> self(this);
        if (Button* b = button.get()) b->onClick.Add([self] {
            if (ShowcaseDirector* d = self.get()) d->Pressed();
        });
        if (Text* t = label.get())
            if (auto* links = t->GetComponent<LinkClicks>()) links->onLinkClicked.Add([self](const std::string& id) {
                if (ShowcaseDirector* d = self.get()) d->LinkClicked(id);
            });
        // Tweens on an object are linked to it: they die with the scene.
        if (Transform* s = sphere.get())
            pulse_ = Tweens::Scale(s, kShowcasePulseScale, kShowcasePulseSeconds)
                         .SetEase(Ease::InOutSine)
                         .SetLoops(-1, LoopType::Yoyo);
        if (CanvasGroup* g = hint.get())
            Tweens::Fade([g] { return g->alpha(); }, [g](float a) { g->alpha(a); }, kShowcaseHintLowAlpha, 1.0f)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo)
                .SetTarget(static_cast<const Object*>(g));
    }

    void OnDestroy() override {
        pulse_.Kill();
        punch_.Kill();
    }

private:
    void Pressed() {
        ++presses_;
        Log::Info("Showcase: button pressed (" + std::to_string(presses_) + ")", this);
        if (Text* c = caption.get()) c->text("Pressed: " + std::to_string(presses_));
        if (Image* l = lamp.get()) l->color(presses_ % 2 ? kShowcaseLampOn : kShowcaseLampOff);
        if (Animator* a = sphereHop.get()) a->SetTrigger("Hop");
        if (Button* b = button.get()) {
            // Restarted from wherever the last punch left the scale, ending at rest.
            punch_.Kill();
            Transform* t = b->transform();
            punch_ = Tweens::Sequence()
                         .Append(Tweens::Scale(t, 1.08f, 0.06f).SetEase(Ease::OutQuad))
                         .Append(Tweens::Scale(t, 1.0f, 0.12f).SetEase(Ease::InOutQuad));
            punch_.SetTarget(static_cast<const Object*>(t));
        }
    }

    void LinkClicked(const std::string& id) {
        if (id != kShowcasePulseLink) return;
        pulsing_ = !pulsing_;
        if (pulsing_) pulse_.Play();
        else pulse_.Pause();
        if (Text* t = label.get()) t->text(LabelText(pulsing_));
        Log::Info(pulsing_ ? "Showcase: the sphere pulses again" : "Showcase: the sphere rests", this);
    }

    int presses_ = 0;
    bool pulsing_ = true;
    Tween pulse_;
    Sequence punch_;
};

// The immediate-mode GUI caption.
class ShowcaseOverlay final : public Script {
public:
    void Awake() override {
        style_.fontSize = kShowcaseTextSize;
        style_.normal.textColor = Color::white();
        style_.alignment = TextAnchor::MiddleCenter;
    }
    void OnGUI() override { GUI::Label(kShowcaseTextRect, "<b>Kelvo</b> <color=#ffd040>show</color>", style_); }

private:
    GUIStyle style_;
};

// =============================================================================
// Animator: the sphere rests until the "Hop" trigger, hops once, and rests again
// =============================================================================

std::shared_ptr<AnimatorController> MakeHopController() {
    auto rest = std::make_shared<AnimationClip>("Rest");
    rest->SetCurve("hop", AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
    rest->wrapMode(WrapMode::Loop);

    // Up and down like a thrown ball: the slopes at the ends are those of a parabola.
    const float h = kShowcaseHopHeight, t = kShowcaseHopSeconds, slope = 4.0f * h / t;
    auto hop = std::make_shared<AnimationClip>("Hop");
    hop->SetCurve("hop", AnimationCurve({Keyframe(0.0f, 0.0f, slope, slope), Keyframe(0.5f * t, h, 0.0f, 0.0f),
                                         Keyframe(t, 0.0f, -slope, -slope)}));
    AnimationEvent landed;
    landed.time = t;
    landed.functionName = "OnLanded";
    hop->AddEvent(landed);

    auto controller = std::make_shared<AnimatorController>("SphereHop");
    controller->AddParameter("Hop", AnimatorControllerParameterType::Trigger);
    AnimatorControllerLayer& layer = controller->layer(controller->AddLayer("Base"));
    const int restState = layer.AddState("Rest", rest);
    const int hopState = layer.AddState("Hop", hop);
    layer.states[static_cast<std::size_t>(restState)]
        .AddTransition(hopState)
        .AddCondition(AnimatorConditionMode::If, 0.0f, "Hop");
    AnimatorStateTransition& back = layer.states[static_cast<std::size_t>(hopState)].AddTransition(restState);
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    return controller;
}

Animator* AddHop(GameObject* sphere) {
    auto* animator = sphere->AddComponent<Animator>(MakeHopController());
    Transform* t = sphere->transform();
    const float restY = t->localPosition().y;
    animator->BindProperty("hop", [t, restY](float v) {
        Vector3 p = t->localPosition();
        p.y = restY + v;
        t->localPosition(p);
    });
    animator->AddEventHandler("OnLanded", animator, [] { Log::Info("Showcase: the sphere landed"); });
    return animator;
}

// =============================================================================
// UI
// =============================================================================

// Lays `rt` over `screen` (pixels at the reference size), inside a parent that covers `parent`.
void Place(RectTransform* rt, const Rect& parent, const Rect& screen, Vector2 pivot = {0.0f, 0.0f}) {
    rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt->pivot(pivot);
    rt->sizeDelta({screen.width, screen.height});
    rt->anchoredPosition(
        {screen.x + pivot.x * screen.width - parent.x, screen.y + pivot.y * screen.height - parent.y});
}

Text* AddText(RectTransform* rt, const std::string& text, int size, const Color& color, TextAnchor alignment) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->fontSize(size);
    t->color(color);
    t->alignment(alignment);
    t->text(text);
    return t;
}

struct ShowcaseUI {
    GameObject* root = nullptr;
    Button* button = nullptr;
    Text* caption = nullptr;
    Image* lamp = nullptr;
    Text* label = nullptr;
    CanvasGroup* hint = nullptr;
};

ShowcaseUI BuildCanvas() {
    ShowcaseUI ui;
    GameObject* canvasGo = UI::CreateObject("Canvas");
    ui.root = canvasGo;
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->renderMode(RenderMode::ScreenSpaceOverlay);
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({static_cast<float>(kShowcaseWidth), static_cast<float>(kShowcaseHeight)});
    scaler->screenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->matchWidthOrHeight(0.5f);
    canvasGo->AddComponent<GraphicRaycaster>();

    // The panel keeps to the top left corner on other screen shapes.
    const Rect& p = kShowcasePanelRect;
    RectTransform* panel = UI::CreateRect("Panel", canvasGo->transform());
    panel->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    panel->pivot({0.0f, 1.0f});
    panel->sizeDelta({p.width, p.height});
    panel->anchoredPosition({p.x, p.yMax() - static_cast<float>(kShowcaseHeight)});
    panel->gameObject()->AddComponent<Image>()->color(kShowcasePanelColor);

    RectTransform* label = UI::CreateRect("Label", panel);
    Place(label, p, kShowcaseLabelRect);
    ui.label = AddText(label, LabelText(true), kShowcaseLabelSize, kShowcaseLabelColor, TextAnchor::UpperLeft);
    label->gameObject()->AddComponent<LinkClicks>();

    // Centred pivot, so the punch grows the button about its middle.
    RectTransform* button = UI::CreateRect("Button", panel);
    Place(button, p, kShowcaseButtonRect, {0.5f, 0.5f});
    button->gameObject()->AddComponent<Image>()->color(kShowcaseButtonColor);
    ui.button = button->gameObject()->AddComponent<Button>();
    RectTransform* caption = UI::CreateRect("Caption", button);
    caption->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    caption->sizeDelta({0.0f, 0.0f});
    ui.caption = AddText(caption, "Press me", 20, kShowcaseButtonTextColor, TextAnchor::MiddleCenter);
    ui.caption->raycastTarget(false);

    RectTransform* lamp = UI::CreateRect("Lamp", panel);
    Place(lamp, p, kShowcaseLampRect);
    ui.lamp = lamp->gameObject()->AddComponent<Image>();
    ui.lamp->color(kShowcaseLampOff);
    ui.lamp->raycastTarget(false);

    RectTransform* hint = UI::CreateRect("Hint", panel);
    Place(hint, p, kShowcaseHintRect);
    ui.hint = hint->gameObject()->AddComponent<CanvasGroup>();
    ui.hint->blocksRaycasts(false);
    AddText(hint, "<i>\xE2\x86\x90 press it</i>", 20, kShowcaseLabelColor, TextAnchor::MiddleLeft);

    BuildShowcaseServices(canvasGo->transform());

    // Pointer input: device touches and the mouse, through an overridable source.
    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<EventSystem>();
    events->AddComponent<MousePointerInput>();
    events->AddComponent<TrelkEngine::OverridableInputModule>();
    events->AddComponent<CurrentWhileAlive>();
    return ui;
}

// =============================================================================
// Scene
// =============================================================================

void BuildShowcase(Scene) {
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
    cube->name(kShowcaseCubePath);
    cube->transform()->localScale({2.0f, 2.0f, 2.0f});
    cube->transform()->rotation(Quaternion::Euler(20.0f, 35.0f, 0.0f));
    cube->GetComponent<MeshRenderer>()->sharedMaterial(Material::Create("Standard"));
    cube->GetComponent<MeshRenderer>()->sharedMaterial()->color(kShowcaseCubeColor);
    cube->AddComponent<TurningCube>();

    GameObject* sphere = CreatePrimitive(PrimitiveType::Sphere);
    sphere->name(kShowcaseSpherePath);
    sphere->transform()->position({-3.2f, -1.2f, 1.0f});
    sphere->GetComponent<MeshRenderer>()->material()->color({0.3f, 0.55f, 0.95f, 1.0f});
    Animator* hop = AddHop(sphere);

    GameObject* lineGo = GameObject::Create("Line");
    auto* line = lineGo->AddComponent<LineRenderer>();
    // Along the lower left, clear of the caption.
    line->SetPositions({{-5.0f, -2.4f, 0.0f}, {-3.0f, -1.9f, 0.0f}, {-1.0f, -2.5f, 0.0f}, {0.5f, -2.1f, 0.0f}});
    line->startWidth(0.08f);
    line->endWidth(0.2f);
    line->startColor({1.0f, 0.85f, 0.2f, 1.0f});
    line->endColor({1.0f, 0.3f, 0.6f, 1.0f});

    const ShowcaseUI ui = BuildCanvas();
    auto* director = ui.root->AddComponent<ShowcaseDirector>();
    director->button = ui.button;
    director->caption = ui.caption;
    director->lamp = ui.lamp;
    director->label = ui.label;
    director->hint = ui.hint;
    director->sphereHop = hop;
    director->sphere = sphere->transform();

    GameObject::Create("Overlay")->AddComponent<ShowcaseOverlay>();

    // Developer overlays: the frame rate at the top, a floating label over the sphere.
    GameObject::Create("FrameRate")->AddComponent<TrelkEngine::DebugFPSDisplay>();
    sphere->AddComponent<ShowcaseFloatingLabel>()->camera = camGo->transform();
}

}  // namespace

void RegisterShowcaseScene() {
    SceneManager::AddToBuildList(kShowcaseSceneName, BuildShowcase);
    RegisterShowcaseServiceTemplates();
    // The sphere's floating label comes from this template.
    RegisterDebugFloatingTextTemplate();
}

}  // namespace content
