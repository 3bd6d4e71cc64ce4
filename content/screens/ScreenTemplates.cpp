/*
 * Builds in code the object trees behind the screen system's resource templates.
 * RegisterScreenTemplates hands Resources one builder per template name and has to run before
 * those names are loaded. BuildFacade makes the root with its camera and two canvases, while
 * BuildScreen makes the tree the screens share, which BuildPopup extends with a fade. Each builder
 * returns the root object it made, named after its template.
 */
#include "content/screens/ScreenTemplates.h"

#include "content/screens/ScreenFadeTweener.h"
#include "content/screens/TestScreens.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UI.h"
#include "shell/screens/ScreenFacade.h"

namespace content {

namespace {

// Tuning: the layout the screens are authored for; canvases scale it to the screen.
constexpr engine::Vector2 kReferenceResolution{1280.0f, 720.0f};
// Tuning: how far in front of the UI camera the canvases stand.
constexpr float kCanvasPlaneDistance = 100.0f;
// Tuning: the secondary canvas draws over the main one.
constexpr int kSecondaryCanvasOrder = 1000;

// Anchors on two opposite corners of the parent with a zero sizeDelta give the rect exactly the
// parent's size, and it follows when the parent resizes.
void Stretch(engine::RectTransform* rect) {
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->sizeDelta({0.0f, 0.0f});
    rect->anchoredPosition({0.0f, 0.0f});
}

engine::Canvas* RootCanvas(const char* name, engine::Transform* parent, engine::Camera* camera, int order) {
    engine::GameObject* go = engine::UI::CreateObject(name, parent);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->worldCamera(camera);
    canvas->planeDistance(kCanvasPlaneDistance);
    canvas->sortingOrder(order);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // On a 1920 by 1080 screen this gives a scale of 1.5, so an element 100 units wide covers 150
    // pixels.
    scaler->referenceResolution(kReferenceResolution);
    return canvas;
}

// A full-screen panel on a canvas of its own (sorted by the screen's depth) with a
// canvas group for its alpha, and a safe-area child the content goes into.
template <typename T>
engine::GameObject* BuildScreen(const char* name, int depth, bool isLayer) {
    engine::GameObject* go = engine::UI::CreateObject(name);
    Stretch(static_cast<engine::RectTransform*>(go->transform()));
    go->AddComponent<engine::Canvas>()->overrideSorting(true);
    go->AddComponent<engine::CanvasGroup>();
    auto* screen = go->AddComponent<T>();
    // Set only once AddComponent has returned, so code that T runs while being added can't rely on
    // these values.
    screen->_uguiScreenDepth = depth;
    screen->_isLayer = isLayer;
    engine::RectTransform* safe = engine::UI::CreateRect("SafeArea", go->transform());
    Stretch(safe);
    screen->_screenSafeRect = safe;
    return go;
}

engine::GameObject* BuildFacade() {
    auto* root = engine::GameObject::Create(kScreenFacadeTemplate);
    auto* cameraObject = engine::GameObject::Create("UICamera", root->transform());
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic(true);
    // Clearing only depth keeps the picture that earlier cameras have drawn, so the UI lands on
    // top of it.
    camera->clearFlags(engine::CameraClearFlags::Depth);
    engine::Canvas* main = RootCanvas("MainCanvas", root->transform(), camera, 0);
    // Both canvases share one camera and one plane distance, so the sorting order, 1000 against 0,
    // settles which is in front.
    engine::Canvas* secondary = RootCanvas("SecondaryCanvas", root->transform(), camera, kSecondaryCanvasOrder);
    auto* facade = root->AddComponent<TrelkEngine::ScreenFacade>();
    facade->_uguiUICamera = camera;
    facade->_uguiMainCanvas = main;
    facade->_secondaryCanvas = secondary;
    return root;
}

engine::GameObject* BuildPopup() {
    engine::GameObject* go = BuildScreen<PopupScreen>(kPopupScreenTemplate, kPopupDepth, true);
    // Sits on the screen's own object, where the tweener's search for its ScreenBase starts.
    auto* fade = go->AddComponent<ScreenFadeTweener>();
    fade->_fadeInSeconds = kPopupFadeSeconds;
    fade->_fadeOutSeconds = kPopupFadeSeconds;
    return go;
}

}  // namespace

void RegisterScreenTemplates() {
    engine::Resources::RegisterTemplate(kScreenFacadeTemplate, BuildFacade);
    // Builders take no arguments, so each lambda fixes the screen type, depth and layer flag.
    engine::Resources::RegisterTemplate(kMainScreenTemplate,
                                        [] { return BuildScreen<MainScreen>(kMainScreenTemplate, kFullScreenDepth, false); });
    engine::Resources::RegisterTemplate(
        kSecondScreenTemplate, [] { return BuildScreen<SecondScreen>(kSecondScreenTemplate, kFullScreenDepth, false); });
    engine::Resources::RegisterTemplate(kLayerScreenTemplate,
                                        [] { return BuildScreen<LayerScreen>(kLayerScreenTemplate, kLayerDepth, true); });
    engine::Resources::RegisterTemplate(kPopupScreenTemplate, BuildPopup);
}

}  // namespace content
