/*
 * Assembles the front-end scene: the start-up chain that loads the screens and then shows the
 * front end, plus a still figure with a camera rig to view it. The start-up steps hang under the
 * facade's object, and the screen flow step depends on the screen loader. Camera, light and
 * display are built directly and do not wait for those steps. The figure is put together from
 * coloured primitives by Shape, with Limb working out the arms from their end points.
 */
#include "content/frontend/FrontEnd.h"

#include "content/frontend/FrontEndServices.h"
#include "content/gamescreens/GameScreens.h"
#include "content/level1/LevelPieces.h"
#include "content/screens/ScreenTemplates.h"
#include "engine/log/Log.h"
#include "content/sound/GameSounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/resources/Resources.h"
#include "engine/transform/Transform.h"
#include "game/screens/FrontEndSceneController.h"
#include "shell/scenes/ScreenFlowInit.h"
#include "shell/scenes/ScreenLoader.h"
#include "shell/screens/ScreenBase.h"
#include "shell/sound/MakeAudioListenerFollowThisOnAwake.h"
#include "shell/startup/InitialisationFacade.h"
#include "shell/startup/StartupComponents.h"

namespace content {

using engine::GameObject;
using engine::Vector3;

namespace {

// ---- tuning of the front-end backdrop ----
constexpr Vector3 kRigCameraOffset{0.0f, 0.2f, -7.0f};  // camera relative to the turning rig
constexpr float kRigCameraPitch = 4.0f;                  // degrees, looking down at the display
constexpr engine::Color kBackdropColor{0.10f, 0.12f, 0.18f, 1.0f};
constexpr engine::Color kFigureColor{0.25f, 0.70f, 0.90f, 1.0f};
constexpr engine::Color kHandColor{0.95f, 0.85f, 0.30f, 1.0f};
// The right shoulder is derived from this by negating x, so moving it keeps the figure symmetric.
constexpr Vector3 kShoulderLeft{-0.22f, 0.3f, 0.0f};  // on the torso's side, below its top
constexpr float kArmThickness = 0.1f;

// Logs the start-up line once every queued step has finished.
class StartupReporter : public engine::Script {
protected:
    void Awake() override {
        // If there is no facade instance, no callback is added and the line is never logged.
        if (auto* facade = TrelkEngine::InitialisationFacade::_pInstance())
            facade->_pOnFinished().Add([] { engine::Log::Info(kStartupFinishedText); });
    }
};

// Makes a coloured primitive whose position and scale are in the parent's space. It returns the
// transform so that a caller such as Limb can still turn the shape.
engine::Transform* Shape(const char* name, engine::PrimitiveType type, engine::Transform* parent, const Vector3& pos,
                         const Vector3& scale, const engine::Color& color) {
    GameObject* go = engine::CreatePrimitive(type);
    go->name(name);
    // The false argument keeps the local values instead of preserving the world pose; position and
    // scale are then set explicitly.
    go->transform()->SetParent(parent, false);
    go->transform()->localPosition(pos);
    go->transform()->localScale(scale);
    // A primitive without a renderer or material is still placed and returned, just not coloured.
    if (auto* r = go->GetComponent<engine::MeshRenderer>()) {
        auto m = r->material();
        if (m) m->color(color);
    }
    return go->transform();
}

// A cylinder from one point to another, as the levels draw an arm.
void Limb(const char* name, engine::Transform* parent, const Vector3& from, const Vector3& to, float thickness,
          const engine::Color& color) {
    // A unit cylinder is two units tall along y, so half the distance is the right y scale. The
    // left arm runs from (-0.22, 0.3) to (-0.75, 0.55): its length is about 0.586, its y scale
    // 0.293 and its centre (-0.485, 0.425). The rotation then turns the up axis onto the arm's
    // direction.
    const Vector3 along = to - from;
    Shape(name, engine::PrimitiveType::Cylinder, parent, (from + to) * 0.5f,
          Vector3{thickness, along.magnitude() * 0.5f, thickness}, color)
        ->localRotation(engine::Quaternion::FromToRotation(Vector3::up(), along));
}

// A still figure of the player's body on a plinth, for the rig to turn around.
void BuildDisplay() {
    // The display stays at the origin, the point the rig turns about, so the camera circles the
    // figure without losing it from view.
    GameObject* display = GameObject::Create("Display");
    engine::Transform* t = display->transform();
    Shape("Plinth", engine::PrimitiveType::Cylinder, t, Vector3{0.0f, -1.8f, 0.0f}, Vector3{3.0f, 0.2f, 3.0f},
          level1::kFloorColor);
    // A capsule is also two units tall before scaling, so the torso spans -0.5 to 0.5 in y and the
    // legs -1.3 to -0.5. They meet at the hip; changing a y scale means shifting the centres too.
    Shape("Torso", engine::PrimitiveType::Capsule, t, Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.6f, 0.5f, 0.6f},
          kFigureColor);
    Shape("LegLeft", engine::PrimitiveType::Capsule, t, Vector3{-0.15f, -0.9f, 0.0f}, Vector3{0.2f, 0.4f, 0.2f},
          kFigureColor);
    Shape("LegRight", engine::PrimitiveType::Capsule, t, Vector3{0.15f, -0.9f, 0.0f}, Vector3{0.2f, 0.4f, 0.2f},
          kFigureColor);
    // The hand centres are the same points the arms below end at, so a hand and its arm's end
    // point must be moved together.
    Shape("HandLeft", engine::PrimitiveType::Sphere, t, Vector3{-0.75f, 0.55f, 0.0f}, Vector3::one() * 0.24f,
          kHandColor);
    Shape("HandRight", engine::PrimitiveType::Sphere, t, Vector3{0.75f, 0.55f, 0.0f}, Vector3::one() * 0.24f,
          kHandColor);
    Limb("ArmLeft", t, kShoulderLeft, Vector3{-0.75f, 0.55f, 0.0f}, kArmThickness, kFigureColor);
    Limb("ArmRight", t, Vector3{-kShoulderLeft.x, kShoulderLeft.y, 0.0f}, Vector3{0.75f, 0.55f, 0.0f}, kArmThickness,
         kFigureColor);
    Shape("Crate", engine::PrimitiveType::Cube, t, Vector3{1.6f, -1.3f, 0.8f}, Vector3::one() * 0.8f,
          level1::kDebrisColor);
}

void BuildRig() {
    GameObject* rig = GameObject::Create("FrontEndRig");
    // The camera is a child of the rig, set back 7 units along z. Turning the rig therefore
    // carries it round the display while it keeps facing inwards.
    GameObject* cameraObject = GameObject::Create("FrontEndCamera", rig->transform());
    cameraObject->tag("MainCamera");
    cameraObject->transform()->localPosition(kRigCameraOffset);
    cameraObject->transform()->localRotation(engine::Quaternion::Euler(kRigCameraPitch, 0.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor(kBackdropColor);
    cameraObject->AddComponent<TrelkEngine::MakeAudioListenerFollowThisOnAwake>();
    auto* controller = GameObject::Create("FrontEndSceneController")->AddComponent<game::FrontEndSceneController>();
    // The controller lives on its own object and reaches the rig only through this reference.
    controller->_cameraRig = rig->transform();

    // The light is not a child of the rig, so the shading on the figure stays fixed while the
    // camera moves round.
    GameObject* light = GameObject::Create("Directional Light");
    light->transform()->rotation(engine::Quaternion::Euler(40.0f, -30.0f, 0.0f));
    light->AddComponent<engine::Light>();
}

// The start-up steps: boot parameters, the screens, then the front end.
void BuildStartup() {
    // This root carries the facade, and the steps below are created as its children. The facade is
    // added before the reporter, whose Awake looks it up.
    GameObject* root = GameObject::Create("InitialisationFacade");
    root->AddComponent<TrelkEngine::InitialisationFacade>();
    root->AddComponent<TrelkEngine::RunFromMain>();
    root->AddComponent<StartupReporter>();

    GameObject::Create("BootParams", root->transform())->AddComponent<TrelkEngine::WebGLBootParams>();

    auto* loader = GameObject::Create("ScreenLoader", root->transform())->AddComponent<TrelkEngine::ScreenLoader>();
    // The templates are loaded by name, so they must be registered before this scene is built.
    for (const char* name : {kScreenInitialLoadingTemplate, kScreenFrontEndTemplate, kScreenHUDTemplate,
                             kScreenLayerTaskStartTemplate, kScreenLayerTaskCompleteTemplate}) {
        loader->screensToLoad.emplace_back(engine::Resources::Load<TrelkEngine::ScreenBase>(name));
    }
    // Refers to the first name in the list above, the initial loading screen. Reordering the list
    // would change which screen appears while the others load.
    loader->screensToLoad.front().immediatelyShowOnLoad = true;

    auto* showFrontEnd = GameObject::Create("ShowFrontEnd", root->transform())->AddComponent<TrelkEngine::ScreenFlowInit>();
    showFrontEnd->_screenName = kScreenFrontEndTemplate;
    // The step shows a screen by name, so it has to wait until the loader has brought that screen
    // in.
    showFrontEnd->_initDepends.push_back(loader);
}

}  // namespace

void BuildFrontEndScene(engine::Scene) {
    // The screen facade and the event system are framework objects, made before the first scene.
    BuildStartup();
    // BuildStartup has already made the facade's object by the time further start-up steps are
    // placed.
    BuildFrontEndServices();
    GameSounds::PlaceSoundFacade();  // a start-up step, kept across loads
    GameSounds::PlaceMusic(GameSounds::kMusicFrontEnd, 0.0f);
    BuildRig();
    BuildDisplay();
}

}  // namespace content
