/*
 * Teaches the scene bundle reader how to build level pieces, and builds a demo scene that loads a
 * room made of them. Each kind pairs its typed fields with a function that makes the piece, and
 * kinds that switch others add LinkTargets as a later pass. The demo puts a SceneLoader under the
 * initialisation facade and reaches it through an InitialisationProxy. When start-up finishes, the
 * reporter asks the loader class whether the room is present and logs the answer.
 */
#include "content/bundles/BundleDemo.h"

#include "content/frontend/FrontEnd.h"
#include "content/level1/LevelPieces.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/resources/SceneBundle.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"
#include "game/level/Button.h"
#include "game/level/Debris.h"
#include "game/level/Door.h"
#include "game/level/Floor.h"
#include "game/level/PlayerTrigger.h"
#include "game/level/Wall.h"
#include "shell/scenes/SceneLoader.h"
#include "shell/startup/InitialisationFacade.h"
#include "shell/startup/InitialisationProxy.h"
#include "shell/startup/StartupComponents.h"

namespace content {

using engine::BundleFieldType;
using engine::BundleKind;
using engine::BundleObject;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// ---- tuning of the demo's view ----
constexpr Vector3 kCameraPosition{0.0f, 3.5f, -16.0f};  // in front of the room, level with its middle
constexpr float kCameraPitch = 0.0f;                      // degrees, looking straight along +z
constexpr engine::Color kBackdrop{0.08f, 0.10f, 0.14f, 1.0f};

// Bundle sizes are stored with three components, and flat pieces use the first two. A size of (10,
// 1, 5) gives (10, 1), and an object without a size gets the fallback.
Vector2 Size2(const BundleObject& o, Vector2 fallback) {
    const Vector3 v = o.Vector("size", Vector3(fallback.x, fallback.y, 0.0f));
    return Vector2(v.x, v.y);
}

// Targets are linked by name once every piece exists.
void LinkTargets(GameObject* built, const BundleObject& o, const engine::BundleLinkLookup& find) {
    auto* trigger = built->GetComponent<game::Trigger>();
    const engine::BundleValue* targets = o.Find("targets");
    // A piece without a targets field is valid and stays unlinked.
    if (!trigger || !targets) return;
    for (const std::string& name : targets->links) {
        GameObject* target = find(name);
        auto* toggleable = target ? target->GetComponent<game::Toggleable>() : nullptr;
        // An unknown name and an object that has no Toggleable end up here alike. The error names
        // both ends of the link, and the remaining names are still linked.
        if (!toggleable) {
            engine::Log::Error("[BundleDemo] " + o.name + ": target '" + name + "' cannot be switched", built);
            continue;
        }
        trigger->_targets.emplace_back(toggleable);
    }
}

// The field names are matched by text: the strings here must stay equal to the ones read through
// Vector, Find and Flag below, or a bundle's setting would be declared under one name and looked
// up under another.
const engine::BundleFieldSpec kSize{"size", BundleFieldType::Vector3};
const engine::BundleFieldSpec kTargets{"targets", BundleFieldType::LinkList};
const engine::BundleFieldSpec kReusable{"reusable", BundleFieldType::Bool};

// Reports the room's load once start-up has finished.
class BundleDemoReporter : public engine::Script {
public:
    engine::Ref<TrelkEngine::SceneLoader> loader;

protected:
    void Awake() override {
        // Without a facade instance nothing is registered and neither report line appears.
        if (auto* facade = TrelkEngine::InitialisationFacade::_pInstance())
            facade->_pOnFinished().Add([this] {
                // The room is looked up by name when the callback runs, not when it is registered,
                // so the answer reflects the finished start-up. The general start-up line follows
                // in both cases, so it says nothing about the room itself.
                const bool loaded = TrelkEngine::SceneLoader::IsSceneLoaded(kBundleRoomName);
                engine::Log::Info(loaded ? kBundleRoomLoadedText : kBundleRoomNotLoadedText);
                engine::Log::Info(kStartupFinishedText);
            });
    }
};

void BuildBundleDemo(engine::Scene) {
    // The reporter's Awake looks up the facade instance, so the facade is added to the root ahead
    // of it.
    GameObject* root = GameObject::Create("InitialisationFacade");
    root->AddComponent<TrelkEngine::InitialisationFacade>();
    root->AddComponent<TrelkEngine::RunFromMain>();
    auto* reporter = root->AddComponent<BundleDemoReporter>();

    GameObject* loaderObject = GameObject::Create("RoomLoader", root->transform());
    auto* loader = loaderObject->AddComponent<TrelkEngine::SceneLoader>();
    // Name, source and load mode are all set before the proxy below is given the loader.
    loader->levelName = kBundleRoomName;
    loader->assetbundle = true;
    loader->loadAdditively = true;  // the demo's camera and start-up stay
    loader->_dontDestroyOnLoad = false;  // it lives under the facade, in this scene
    loaderObject->AddComponent<TrelkEngine::InitialisationProxy>()->_targetScript = loader;
    reporter->loader = loader;

    // Camera and light are objects of the demo scene itself, so the view exists whether or not the
    // room arrives.
    GameObject* cameraObject = GameObject::Create("BundleDemoCamera");
    cameraObject->tag("MainCamera");
    cameraObject->transform()->position(kCameraPosition);
    cameraObject->transform()->rotation(engine::Quaternion::Euler(kCameraPitch, 0.0f, 0.0f));
    cameraObject->AddComponent<engine::Camera>()->backgroundColor(kBackdrop);
    GameObject* light = GameObject::Create("Directional Light");
    light->transform()->rotation(engine::Quaternion::Euler(40.0f, -30.0f, 0.0f));
    light->AddComponent<engine::Light>();
}

}  // namespace

// Every creator passes a zero position and works only from the object's own settings and the given
// parent. Other pieces may not exist yet while one is being made, so creators never resolve links;
// a kind with no links passes nullptr as its last member.
void RegisterBundleKinds() {
    using engine::SceneBundle;
    using engine::Transform;
    // A floor without a size becomes 10 wide and 1 high.
    SceneBundle::RegisterKind("Floor", BundleKind{{kSize}, [](const BundleObject& o, Transform* parent) {
        return level1::MakeFloor(parent, Vector3{}, Size2(o, Vector2(10.0f, 1.0f)))->gameObject();
    }, nullptr});
    SceneBundle::RegisterKind("Wall", BundleKind{{kSize}, [](const BundleObject& o, Transform* parent) {
        return level1::MakeWall(parent, Vector3{}, Size2(o, Vector2(1.0f, 4.0f)))->gameObject();
    }, nullptr});
    // A door starts closed unless its bundle object sets open, and falls back to the size the
    // level pieces share.
    SceneBundle::RegisterKind(
        "Door", BundleKind{{kSize, {"open", BundleFieldType::Bool}}, [](const BundleObject& o, Transform* parent) {
            return level1::MakeDoor(parent, Vector3{}, o.Flag("open", false), Size2(o, level1::kDoorSize))->gameObject();
        }, nullptr});
    // The target list is passed empty here and filled by LinkTargets, which needs a game::Trigger
    // on the returned object. Size is not among the declared fields, because the creator takes
    // none from the bundle.
    SceneBundle::RegisterKind("Button", BundleKind{{kTargets, kReusable},
                                                   [](const BundleObject& o, Transform* parent) {
                                                       return level1::MakeButton(parent, Vector3{}, 0.0f, {},
                                                                                 o.Flag("reusable", true))
                                                           ->gameObject();
                                                   },
                                                   LinkTargets});
    // Linked in the same way as a button, but with the opposite default: without a reusable
    // setting a button is reusable and a volume is not.
    SceneBundle::RegisterKind("PlayerVolume", BundleKind{{kSize, kTargets, kReusable},
                                                         [](const BundleObject& o, Transform* parent) {
                                                             return level1::MakePlayerVolume(
                                                                        parent, Vector3{}, Size2(o, Vector2(1.0f, 1.0f)),
                                                                        {}, o.Flag("reusable", false))
                                                                 ->gameObject();
                                                         },
                                                         LinkTargets});
    // Debris is the one kind here that uses all three size components, so it reads the vector
    // directly instead of going through Size2.
    SceneBundle::RegisterKind("Debris", BundleKind{{kSize}, [](const BundleObject& o, Transform* parent) {
        return level1::MakeDebris(parent, Vector3{}, o.Vector("size", Vector3(0.5f, 0.5f, 0.5f)))->gameObject();
    }, nullptr});
}

// Only the demo scene joins the build list; the room is fetched as an asset bundle by the loader.
// RegisterBundleKinds must also have run before the room's pieces can be built.
void RegisterBundleDemoScene() { engine::SceneManager::AddToBuildList(kBundleDemoSceneName, BuildBundleDemo); }

}  // namespace content
