#include "content/level1/Level1.h"

#include "content/framework/FrameworkObjects.h"
#include "content/gamescreens/GameScreens.h"
#include "content/level1/DeveloperShapes.h"
#include "content/level1/LevelPieces.h"
#include "content/sound/GameSounds.h"
#include "content/testlevel/TestLevel.h"
#include "engine/transform/Transform.h"
#include "game/level/Door.h"
#include "game/level/TriggerPath.h"
#include "shell/scenes/ScreenFlowInit.h"
#include "shell/sound/MakeAudioListenerFollowThisOnAwake.h"

namespace content {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace level1;

namespace {

// ---- layout (metres; the game plane is z = 0, the corridor runs along +x) ----
constexpr float kFloorY = -4.0f;          // top surface of the floor
constexpr float kCeilingY = 5.0f;         // bottom surface of the ceiling
constexpr float kCorridorStartX = -9.0f;  // inner face of the start wall
constexpr float kCorridorEndX = 67.0f;    // inner face of the end wall
constexpr float kSlab = 1.0f;             // thickness of floors, ceilings and walls
constexpr Vector3 kPlayerStart{-4.0f, 0.0f, 0.0f};

// First room: the task briefing where the body starts (so a first-time player
// reads it before flying anywhere), loose crates, and a wall whose button
// opens the low door beneath it: press it, then dive through.
constexpr Vector3 kTaskStartCenter{kPlayerStart.x, 0.5f, 0.0f};
constexpr Vector3 kTaskVolumeSize{2.0f, 8.0f, 2.0f};  // clear of floor and ceiling
constexpr Vector3 kDoor1Center{12.0f, kFloorY + 0.5f * kDoorSize.y, 0.0f};
constexpr float kButtonAngle = 90.0f;  // on the wall, facing the way the player comes
constexpr Vector3 kButtonPosition{kDoor1Center.x - 0.5f * kDoorSize.x, 1.0f, 0.0f};

// Second room: a pillar hanging from the ceiling to hold and slingshot from, and a
// volume that opens door 2.
constexpr Vector3 kPillarCenter{17.0f, kCeilingY - 1.5f, 0.0f};
constexpr Vector2 kPillarSize{1.0f, 3.0f};
constexpr Vector3 kPlayerVolumeCenter{22.0f, 0.5f, 0.0f};
constexpr Vector2 kPlayerVolumeSize{2.0f, 8.0f};
constexpr Vector3 kDoor2Center{27.0f, 0.5f, 0.0f};

// Third room: more crates, and the task-complete volume before its far wall.
constexpr Vector3 kTaskCompleteCenter{42.0f, 0.5f, 0.0f};

// Beyond the task: the third room's far wall is a door opened by a lever high
// on the wall beside it (fly up until a shoulder touches it); in the fourth
// room a power-core ball lies on the floor, and carried to its receiver it
// opens the last door.
constexpr Vector3 kDoor3Center{47.0f, 0.5f, 0.0f};
constexpr Vector3 kLeverPosition{kDoor3Center.x - 0.5f * kDoorSize.x - 0.25f, 3.2f, 0.0f};
constexpr Vector3 kPowerCoreStart{51.0f, kFloorY + 0.5f, 0.0f};
constexpr Vector3 kReceiverPosition{56.5f, kFloorY + 0.3f, 0.0f};  // on the floor
constexpr Vector3 kDoor4Center{61.0f, 0.5f, 0.0f};

constexpr int kTaskNumber = 1;
constexpr const char* kTaskLine1 = "Fly through both doors";
constexpr const char* kTaskLine2 = "Press the button, then find the way on";

float Mid(float a, float b) { return 0.5f * (a + b); }

void BuildShell(engine::Transform* root) {
    const float length = kCorridorEndX - kCorridorStartX + 2.0f * kSlab;
    const float midX = Mid(kCorridorStartX, kCorridorEndX);
    MakeFloor(root, Vector3{midX, kFloorY - 0.5f * kSlab, 0.0f}, Vector2{length, kSlab});
    MakeFloor(root, Vector3{midX, kCeilingY + 0.5f * kSlab, 0.0f}, Vector2{length, kSlab});
    const float height = kCeilingY - kFloorY;
    MakeWall(root, Vector3{kCorridorStartX - 0.5f * kSlab, Mid(kFloorY, kCeilingY), 0.0f}, Vector2{kSlab, height});
    MakeWall(root, Vector3{kCorridorEndX + 0.5f * kSlab, Mid(kFloorY, kCeilingY), 0.0f}, Vector2{kSlab, height});
}

// A door set in a wall: the slab above and below it is wall, so only the door blocks the way.
void BuildDoorWall(engine::Transform* root, const Vector3& doorCenter) {
    const float doorTop = doorCenter.y + 0.5f * kDoorSize.y;
    const float doorBottom = doorCenter.y - 0.5f * kDoorSize.y;
    MakeWall(root, Vector3{doorCenter.x, Mid(doorTop, kCeilingY), 0.0f}, Vector2{kDoorSize.x, kCeilingY - doorTop});
    MakeWall(root, Vector3{doorCenter.x, Mid(kFloorY, doorBottom), 0.0f},
             Vector2{kDoorSize.x, doorBottom - kFloorY});
}

// The rooms past the task: the lever's door, then the power core's.
void BuildLeverAndPowerCoreRooms(engine::Transform* root) {
    BuildDoorWall(root, kDoor3Center);
    game::Door* door3 = MakeDoor(root, kDoor3Center);
    MakeLever(root, kLeverPosition, 0.0f, {door3});

    BuildDoorWall(root, kDoor4Center);
    game::Door* door4 = MakeDoor(root, kDoor4Center);
    MakePowerCoreBall(root, kPowerCoreStart);
    MakePowerCoreReceiver(root, kReceiverPosition, 0.0f, {door4});
}

}  // namespace

void BuildLevel1(engine::Scene) {
    GameObject* level = GameObject::Create("Level1");
    engine::Transform* root = level->transform();

    BuildShell(root);

    // Room 1
    MakeTaskStartVolume(root, kTaskStartCenter, kTaskVolumeSize, kTaskNumber, kTaskLine1, kTaskLine2);
    MakeDebris(root, Vector3{3.0f, kFloorY + 0.5f, 0.0f}, Vector3::one() * 0.8f);
    MakeDebris(root, Vector3{8.5f, kFloorY + 0.4f, 0.0f}, Vector3{0.6f, 0.6f, 0.6f});
    BuildDoorWall(root, kDoor1Center);
    game::Door* door1 = MakeDoor(root, kDoor1Center);
    const float pathX = kButtonPosition.x - 0.1f;
    game::TriggerPath* path1 = MakeTriggerPath(
        root, {Vector3{pathX, kButtonPosition.y, 0}, Vector3{pathX, kDoor1Center.y + 0.5f * kDoorSize.y, 0}});
    MakeButton(root, kButtonPosition, kButtonAngle, {door1, path1}, false);  // single use: it stays open

    // Room 2
    MakeWall(root, kPillarCenter, kPillarSize);
    BuildDoorWall(root, kDoor2Center);
    game::Door* door2 = MakeDoor(root, kDoor2Center);
    MakePlayerVolume(root, kPlayerVolumeCenter, kPlayerVolumeSize, {door2});

    // Room 3
    MakeDebris(root, Vector3{32.0f, kFloorY + 0.5f, 0.0f}, Vector3::one() * 0.8f, Vector3{}, 1.0f);
    MakeDebris(root, Vector3{35.0f, 2.0f, 0.0f}, Vector3{0.5f, 0.5f, 0.5f}, Vector3{}, 1.5f);
    MakeDebris(root, Vector3{38.0f, kFloorY + 0.6f, 0.0f}, Vector3{1.0f, 1.0f, 1.0f});
    MakeTaskCompleteVolume(root, kTaskCompleteCenter, kTaskVolumeSize, kTaskNumber);

    BuildLeverAndPowerCoreRooms(root);

    BuildPlayerBody(kPlayerStart);
    BuildGameCamera(kPlayerStart)->AddComponent<TrelkEngine::MakeAudioListenerFollowThisOnAwake>();
    BuildSunLight();

    // The level's start-up: show the in-game HUD, once the screens are loaded
    // (a run started at this scene loads them first). The step joins the
    // start-up queue when its object becomes active, with what it waits for.
    GameObject* hudStep = GameObject::Create("ShowHUD");
    hudStep->SetActive(false);
    auto* showHud = hudStep->AddComponent<TrelkEngine::ScreenFlowInit>();
    showHud->_screenName = kScreenHUDTemplate;
    showHud->_doClearHistory = true;
    LoadGameScreensBefore(showHud);
    hudStep->SetActive(true);

    // Sound: the facade when the level starts without the front end, and the level's loop.
    GameSounds::PlaceSoundFacade();
    GameSounds::PlaceMusic(GameSounds::kMusicLevel, GameSounds::kLevelMusicCrossFade);

    // The developer key (F2): triggers' links, volumes and the arms' reach.
    DeveloperShapes::Place();
}

}  // namespace content
