/*
 * Assembles a physics scene from code, with player, camera and sun builders that other levels can
 * call too. RegisterPhysicsTestLevel runs first and stores the crate template and the level's
 * builder; loading the level then calls BuildPhysicsTestLevel. The player is a torso, two hands
 * and two legs, each with its own Rigidbody, the limbs tied to the torso by joints rather than by
 * parenting. BuildPlayerBody makes the torso first, since the limbs are placed from it and joined
 * to it, then the arms, legs and model, and links them through plain fields.
 */
#include "content/testlevel/TestLevel.h"

#include <memory>

#include "content/testlevel/ArmSticks.h"
#include "content/testlevel/CrateDrop.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/transform/Transform.h"
#include "game/camera/CameraController.h"
#include "game/controls/Jetpack.h"
#include "game/player/Arm.h"
#include "game/player/ArmLimb.h"
#include "game/player/CalculateVelocityFromDeltaPos.h"
#include "game/player/Holdable.h"
#include "game/player/IKControl.h"
#include "game/player/KeepRigidbodyAtZeroZ.h"
#include "game/player/Leg.h"
#include "game/player/Player.h"
#include "game/player/Torso.h"

namespace content {

using engine::GameObject;
using engine::Vector3;
using game::eLeftOrRight;
using namespace testlevel;

namespace {

// A drawn primitive under parent, scaled to size; no collider of its own.
void AddLook(GameObject* parent, engine::PrimitiveType type, const Vector3& size, const engine::Color& color) {
    // The scale sits on this child, so it doesn't stretch the parent's collider or other children.
    GameObject* look = GameObject::Create("Look", parent->transform());
    look->transform()->localScale(size);
    look->AddComponent<engine::MeshFilter>()->sharedMesh(engine::PrimitiveMeshes::Get(type));
    auto material = engine::Material::Create("Standard");
    material->color(color);
    look->AddComponent<engine::MeshRenderer>()->sharedMaterial(material);
}

// Size goes to both the collider and the look, so what is drawn is what is hit. The floor, centred
// at y -5 and 1 high, has its top at -4.5; the walls, centred at 0.5 and 10 high, start at that
// same -4.5.
GameObject* StaticBox(const char* name, const Vector3& center, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->position(center);
    go->AddComponent<engine::BoxCollider>()->size(size);
    AddLook(go, engine::PrimitiveType::Cube, size, kGeometryColor);
    go->AddComponent<game::Holdable>();  // a wall: no body
    return go;
}

engine::Rigidbody* PlayerBody(GameObject* go, float mass, float drag, float angularDrag) {
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->mass(mass);
    rb->drag(drag);
    rb->angularDrag(angularDrag);
    rb->useGravity(kPlayerUsesGravity);
    return rb;
}

// Pins the part's anchor point to the torso but leaves turning alone, so the caller chooses any
// angular limits. Both callers give the part its place and Rigidbody first; keep that order, as
// the joint acts on that body.
engine::ConfigurableJoint* JointToTorso(GameObject* part, engine::Rigidbody* torso) {
    auto* j = part->AddComponent<engine::ConfigurableJoint>();
    j->connectedBody(torso);
    j->xMotion(engine::ConfigurableJointMotion::Locked);
    j->yMotion(engine::ConfigurableJointMotion::Locked);
    j->zMotion(engine::ConfigurableJointMotion::Locked);
    return j;
}

// Builds a hand as a body of its own, plus a limb that is only drawn. _player, _otherArm and
// _ikControl are not yet set on return: BuildPlayerBody fills the first two and MakeModel the
// third.
game::Arm* MakeArm(GameObject* root, engine::Rigidbody* torso, eLeftOrRight side) {
    const bool left = side == eLeftOrRight::LEFT;
    // With the torso at the origin the hands start at x -0.95 and 0.95 (0.35 + 0.6), y 0.35.
    const float sign = left ? -1.0f : 1.0f;
    GameObject* hand = GameObject::Create(left ? "HandLeft" : "HandRight", root->transform());
    // At rest a hand sits one arm's length out from its shoulder.
    hand->transform()->position(torso->transform()->position() + Vector3{sign * (kShoulderX + kArmLength), kShoulderY, 0.0f});
    auto* collider = hand->AddComponent<engine::SphereCollider>();
    collider->radius(kHandRadius);
    AddLook(hand, engine::PrimitiveType::Sphere, Vector3::one() * (2.0f * kHandRadius), kHandColor);
    auto* rb = PlayerBody(hand, kHandMass, kHandDrag, kHandDrag);
    hand->AddComponent<game::KeepRigidbodyAtZeroZ>();
    auto* velocity = hand->AddComponent<game::CalculateVelocityFromDeltaPos>();
    auto* arm = hand->AddComponent<game::Arm>();
    arm->_leftOrRight = side;
    arm->_rigidbody = rb;
    arm->_bodyJoint = JointToTorso(hand, torso);
    arm->_length = kArmLength;
    arm->_collider = collider;
    arm->_velocityCalculator = velocity;

    // The limb hangs from the player root, not the hand, so it never turns with the hand.
    GameObject* limb = GameObject::Create(left ? "ArmLimbLeft" : "ArmLimbRight", root->transform());
    limb->AddComponent<engine::MeshFilter>()->sharedMesh(engine::PrimitiveMeshes::Get(engine::PrimitiveType::Cylinder));
    auto limbMaterial = engine::Material::Create("Standard");
    limbMaterial->color(kBodyColor);
    limb->AddComponent<engine::MeshRenderer>()->sharedMaterial(limbMaterial);
    auto* limbLook = hand->AddComponent<game::ArmLimb>();
    limbLook->_arm = arm;
    limbLook->_limb = limb->transform();
    limbLook->_thickness = kArmLimbThickness;
    return arm;
}

// Builds a leg centred half its length below the hip. With the torso at the origin the left leg's
// centre is x -0.15, y -0.45 - 0.4 = -0.85, so it reaches from -0.45 down to -1.25.
game::Leg* MakeLeg(GameObject* root, engine::Rigidbody* torso, eLeftOrRight side) {
    const bool left = side == eLeftOrRight::LEFT;
    const float hipX = left ? -kHipX : kHipX;
    GameObject* go = GameObject::Create(left ? "LegLeft" : "LegRight", root->transform());
    go->transform()->position(torso->transform()->position() + Vector3{hipX, kHipY - kLegLength * 0.5f, 0.0f});
    auto* collider = go->AddComponent<engine::CapsuleCollider>();
    collider->radius(kLegRadius);
    collider->height(kLegLength);
    // The capsule mesh is 2 high and 1 wide.
    AddLook(go, engine::PrimitiveType::Capsule, Vector3{2.0f * kLegRadius, kLegLength * 0.5f, 2.0f * kLegRadius},
            kBodyColor);
    // No KeepRigidbodyAtZeroZ here, unlike the torso and hands: a leg's centre leaves z 0 when it
    // swings in depth.
    auto* rb = PlayerBody(go, kLegMass, kTorsoDrag, kTorsoAngularDrag);
    // Hangs from the hip; swings in depth and a little sideways, never twists.
    auto* hip = JointToTorso(go, torso);
    // The joint must turn about the hip, not the leg's middle; 0.4 up from the centre is the leg's
    // upper end.
    hip->anchor(Vector3{0.0f, kLegLength * 0.5f, 0.0f});
    hip->angularXMotion(engine::ConfigurableJointMotion::Limited);
    hip->lowAngularXLimit(engine::SoftJointLimit{-kLegSwingDepth});
    hip->highAngularXLimit(engine::SoftJointLimit{kLegSwingDepth});
    hip->angularYMotion(engine::ConfigurableJointMotion::Locked);
    hip->angularZMotion(engine::ConfigurableJointMotion::Limited);
    // One value serves both directions here, so 20 allows -20 to 20 degrees, while x takes a
    // separate low and high.
    hip->angularZLimit(engine::SoftJointLimit{kLegSwingSide});
    auto* leg = go->AddComponent<game::Leg>();
    leg->_leftOrRight = side;
    leg->_rigidbody = rb;
    leg->_collider = collider;
    return leg;
}

// The model the arms lean and turn, with a hand the IK pass puts on each real hand.
GameObject* MakeModel(GameObject* torso, game::Arm* left, game::Arm* right) {
    GameObject* model = GameObject::Create("Model", torso->transform());
    // Half the height suits the mesh's own height of 2: a y scale of 0.5 draws the torso 1 high,
    // and 0.6 draws it 0.6 wide, like its collider.
    AddLook(model, engine::PrimitiveType::Capsule, Vector3{2.0f * kTorsoRadius, kTorsoHeight * 0.5f, 2.0f * kTorsoRadius},
            kBodyColor);
    auto controller = std::make_shared<engine::AnimatorController>("PlayerModel");
    const int layer = controller->AddLayer("Base");
    controller->layer(layer).AddState("Idle");
    // The single state is given no clip; the layer is there for its IK pass, without which the
    // IKControls would get no IK callback.
    controller->layer(layer).iKPass = true;
    auto* animator = model->AddComponent<engine::Animator>(controller);
    for (game::Arm* arm : {left, right}) {
        const bool isLeft = arm == left;
        GameObject* bone = GameObject::Create(isLeft ? "ModelHandLeft" : "ModelHandRight", model->transform());
        const engine::AvatarIKGoal goal = isLeft ? engine::AvatarIKGoal::LeftHand : engine::AvatarIKGoal::RightHand;
        animator->BindIKGoal(goal, bone->transform());
        auto* ik = model->AddComponent<game::IKControl>();
        ik->_avatarIkGoal = goal;
        ik->_anchor = arm->transform();
        arm->_ikControl = ik;
    }
    return model;
}

}  // namespace

void BuildPhysicsTestLevel(engine::Scene) {
    StaticBox("Floor", kFloorCenter, kFloorSize);
    StaticBox("WallLeft", kWallLeftCenter, kWallSize);
    StaticBox("WallRight", kWallRightCenter, kWallSize);

    GameObject* crate = GameObject::Create("Crate");
    // Centre -4.1 less half of 0.8 gives -4.5, the floor's top, so the crate starts resting on it
    // instead of falling or overlapping.
    crate->transform()->position(kCrateCenter);
    crate->AddComponent<engine::BoxCollider>()->size(Vector3{kCrateSize, kCrateSize, kCrateSize});
    AddLook(crate, engine::PrimitiveType::Cube, Vector3::one() * kCrateSize, kCrateColor);
    crate->AddComponent<engine::Rigidbody>()->mass(kCrateMass);
    crate->AddComponent<game::Holdable>();

    BuildPlayerBody(kTorsoPosition);
    BuildGameCamera(kTorsoPosition);
    BuildSunLight();
    BuildCrateDrop();
    BuildArmSticks();
}

// The root has no Rigidbody: the parts move on their own beneath it, so read the player's place
// from the torso, not from the root.
game::Player* BuildPlayerBody(const Vector3& torsoPosition) {
    GameObject* root = GameObject::Create("Player");
    auto* player = root->AddComponent<game::Player>();
    player->_speedMin = kSpeedMin;
    player->_speedMax = kSpeedMax;
    player->_accelerationToAchieveMinSpeed = kAccelerationToAchieveMinSpeed;
    player->_angVelMax = kAngVelMax;

    GameObject* torsoObject = GameObject::Create("Torso", root->transform());
    torsoObject->transform()->position(torsoPosition);
    auto* torsoCollider = torsoObject->AddComponent<engine::CapsuleCollider>();
    torsoCollider->radius(kTorsoRadius);
    torsoCollider->height(kTorsoHeight);
    auto* torsoBody = PlayerBody(torsoObject, kTorsoMass, kTorsoDrag, kTorsoAngularDrag);
    // The torso turns only in the plane.
    torsoBody->constraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationY);
    torsoObject->AddComponent<game::KeepRigidbodyAtZeroZ>();
    auto* torso = torsoObject->AddComponent<game::Torso>();
    torso->_rigidbody = torsoBody;
    torso->_collider = torsoCollider;
    torso->_velocityCalculator = torsoObject->AddComponent<game::CalculateVelocityFromDeltaPos>();
    auto* jetpack = torsoObject->AddComponent<game::Jetpack>();
    jetpack->_force = kJetpackForce;
    jetpack->_torque = kJetpackTorque;

    game::Arm* left = MakeArm(root, torsoBody, eLeftOrRight::LEFT);
    game::Arm* right = MakeArm(root, torsoBody, eLeftOrRight::RIGHT);
    // These links need both arms, so they wait until the pair is built.
    for (game::Arm* arm : {left, right}) arm->_player = player;
    left->_otherArm = right;
    right->_otherArm = left;

    player->_torso = torso;
    player->_armLeft = left;
    player->_armRight = right;
    player->_legLeft = MakeLeg(root, torsoBody, eLeftOrRight::LEFT);
    player->_legRight = MakeLeg(root, torsoBody, eLeftOrRight::RIGHT);
    // Comes after the arms because MakeModel anchors a bone to each finished hand and writes each
    // arm's _ikControl.
    player->_model = MakeModel(torsoObject, left, right);
    return player;
}

GameObject* BuildGameCamera(const Vector3& lookAt) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag("MainCamera");
    // From z -15 with a 50 degree vertical view, the camera sees about 7 units above and below
    // lookAt at z 0 (15 x tan 25), enough for the floor's top at -4.5 and the walls' top at 5.5.
    camera->transform()->position(Vector3{lookAt.x, lookAt.y, kCameraDepth});
    camera->AddComponent<engine::Camera>()->fieldOfView(kCameraFieldOfView);
    camera->AddComponent<game::CameraController>()->_easeTimeLinear = kCameraEaseTimeLinear;
    return camera;
}

GameObject* BuildSunLight() {
    GameObject* light = GameObject::Create("Directional Light");
    light->transform()->rotation(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
    light->AddComponent<engine::Light>();
    return light;
}

// The templates go first so that the crate template exists by the time the level's BuildCrateDrop
// loads it.
void RegisterPhysicsTestLevel() {
    RegisterCrateDropTemplates();
    engine::SceneManager::AddToBuildList(kPhysicsTestLevelName, BuildPhysicsTestLevel);
}

}  // namespace content
