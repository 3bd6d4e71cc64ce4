/*
 * Assembles level pieces from engine objects, colliders, models and game components. A maker opens
 * with BeginPiece, which leaves the root inactive, then adds children and components, fills in the
 * game component's fields, and closes with EndPiece, which switches the root on. That order
 * matters: a field set after EndPiece comes too late for the component's waking. The size of a
 * drawn model is the scale of a child object, so the root stays unscaled and its colliders and
 * anchors can be given in plain metres. Pieces that fire others get their targets through
 * SetTargets before they wake.
 */
#include "content/level1/LevelPieces.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/transform/Transform.h"
#include "game/level/Button.h"
#include "game/level/Debris.h"
#include "game/level/Door.h"
#include "game/level/Floor.h"
#include "game/level/InitialImpulse.h"
#include "game/level/Lever.h"
#include "game/level/PlayerTrigger.h"
#include "game/level/PowerCoreBall.h"
#include "game/level/PowerCoreReceiver.h"
#include "game/level/TriggerPath.h"
#include "game/level/Wall.h"
#include "game/player/Holdable.h"
#include "game/player/KeepRigidbodyAtZeroZ.h"

#include "content/level1/GlowHalo.h"
#include "engine/render/Light.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"

namespace content::level1 {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// A root object for a piece, kept inactive until the piece is complete.
GameObject* BeginPiece(const char* name, Transform* parent, const Vector3& position, float angleZ = 0.0f) {
    GameObject* go = GameObject::Create(name, parent);
    // Goes before any component is added: on an active object a component would wake as it is
    // added, with its fields still at their defaults. Children made under the root are held back
    // too.
    go->SetActive(false);
    go->transform()->localPosition(position);
    go->transform()->localEulerAngles(Vector3{0.0f, 0.0f, angleZ});
    return go;
}

template <typename T>
T* EndPiece(T* piece) {
    piece->gameObject()->SetActive(true);
    return piece;
}

engine::BoxCollider* AddBox(GameObject* go, const Vector3& size, const Vector3& center = Vector3{}, bool trigger = false) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size(size);
    box->center(center);
    box->isTrigger(trigger);
    return box;
}

std::shared_ptr<engine::Material> Lit(const engine::Color& color) {
    auto m = engine::Material::Create("Standard");
    m->color(color);
    return m;
}

// A drawn unit cube under `parent`, scaled to `size`; returns its renderer
// (null in a build without a renderer) through `renderer`.
Transform* AddCubeModel(Transform* parent, const char* name, const Vector3& size, const engine::Color& color,
                        const Vector3& localPosition = Vector3{}, engine::Renderer** renderer = nullptr) {
    GameObject* model = GameObject::Create(name, parent);
    model->transform()->localPosition(localPosition);
    // The scale stays on this child: set on the piece's root, it would also stretch the colliders
    // and anchors there.
    model->transform()->localScale(size);
    model->AddComponent<engine::MeshFilter>()->sharedMesh(engine::PrimitiveMeshes::Cube());
    auto* r = model->AddComponent<engine::MeshRenderer>();
    r->sharedMaterial(Lit(color));
    if (renderer != nullptr) *renderer = r;
    return model->transform();
}

Vector3 Slab(const Vector2& size) { return Vector3{size.x, size.y, kGeometryDepth}; }

// A box of two sub-meshes: the block (sub-mesh 0, its first material) and a
// band across its front (sub-mesh 1, its second), both unit cubes scaled and
// placed in the piece's space.
std::shared_ptr<engine::Mesh> TwoPartBox(const Vector3& blockSize, const Vector3& bandSize, const Vector3& bandCenter) {
    const auto cube = engine::PrimitiveMeshes::Cube();
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<engine::Vector2> uv;
    std::vector<int> parts[2];
    const Vector3 sizes[2] = {blockSize, bandSize};
    const Vector3 centers[2] = {Vector3{}, bandCenter};
    for (int part = 0; part < 2; ++part) {
        // The cube's indices count from its own first vertex, so the second part's are moved past
        // the vertices already stored: with n vertices in the cube, its index 0 becomes n.
        const int base = static_cast<int>(vertices.size());
        for (const Vector3& v : cube->vertices()) vertices.push_back(Vector3::Scale(v, sizes[part]) + centers[part]);
        // Scaling along the axes by positive sizes leaves a cube's faces pointing the same way, so
        // the normals are copied unchanged.
        normals.insert(normals.end(), cube->normals().begin(), cube->normals().end());
        uv.insert(uv.end(), cube->uv().begin(), cube->uv().end());
        for (int i : cube->triangles()) parts[part].push_back(base + i);
    }
    auto mesh = std::make_shared<engine::Mesh>("TwoPartBox");
    mesh->vertices(std::move(vertices));
    mesh->normals(std::move(normals));
    mesh->uv(std::move(uv));
    mesh->subMeshCount(2);
    mesh->SetTriangles(parts[0], 0);
    mesh->SetTriangles(parts[1], 1);
    return mesh;
}

void SetTargets(game::Trigger* trigger, const std::vector<game::Toggleable*>& targets) {
    // Replaces rather than adds. Entries go in as given, so a null stays in the list and a target
    // named twice is there twice.
    trigger->_targets.clear();
    for (game::Toggleable* t : targets) trigger->_targets.emplace_back(t);
}

}  // namespace

game::Floor* MakeFloor(Transform* parent, const Vector3& center, const Vector2& size) {
    GameObject* go = BeginPiece("Floor", parent, center);
    AddBox(go, Slab(size));
    AddCubeModel(go->transform(), "Model", Slab(size), kFloorColor);
    return EndPiece(go->AddComponent<game::Floor>());
}

game::Wall* MakeWall(Transform* parent, const Vector3& center, const Vector2& size) {
    GameObject* go = BeginPiece("Wall", parent, center);
    AddBox(go, Slab(size));
    AddCubeModel(go->transform(), "Model", Slab(size), kWallColor);
    go->AddComponent<game::Holdable>();  // no body: a hand holding it pins the player
    return EndPiece(go->AddComponent<game::Wall>());
}

game::Door* MakeDoor(Transform* parent, const Vector3& center, bool open, const Vector2& size) {
    GameObject* go = BeginPiece("Door", parent, center);
    auto* door = go->AddComponent<game::Door>();
    door->_initialState = open;
    // The collider sits on the root, not on the sliding model, so it stays in the doorway when the
    // model rises; the door gets a reference to it.
    door->_collider = AddBox(go, Slab(size));
    // The door slides its model along local z. Seen side-on, a slide in depth would
    // leave the doorway looking shut, so the model runs on a track turned to point
    // local -z up and stretched so the slide clears the door's height: it rises into
    // the wall above.
    GameObject* track = GameObject::Create("Track", go->transform());
    track->transform()->localRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // Needs a negative MODEL_Z_OPEN to come out positive. A slide of MODEL_Z_OPEN inside the track
    // then covers size.y * kDoorClearance: for the 3 m door 3 * 1.05 = 3.15 m, 0.15 m more than
    // its height. The height must be above zero, since the model's size is divided by this
    // stretch.
    const float stretch = size.y * kDoorClearance / -game::Door::MODEL_Z_OPEN;
    track->transform()->localScale(Vector3{1.0f, 1.0f, stretch});
    // The door moves this node along z while Look below it carries the scale, so sliding and
    // sizing do not mix.
    GameObject* model = GameObject::Create("Model", track->transform());
    // In the track's space world y is its z (stretched) and world z its y; a little
    // thinner than the walls so the raised door does not flicker against them.
    AddCubeModel(model->transform(), "Look", Vector3{size.x, kGeometryDepth * kDoorDepthShare, size.y / stretch},
                 kDoorColor);
    door->_model = model->transform();
    return EndPiece(door);
}

game::Button* MakeButton(Transform* parent, const Vector3& position, float angleZ,
                         std::vector<game::Toggleable*> targets, bool reusable) {
    GameObject* go = BeginPiece("Button", parent, position, angleZ);
    auto* button = go->AddComponent<game::Button>();
    button->_canBeTriggeredMultipleTimes = reusable;
    SetTargets(button, targets);
    // The volume sits on the plate, so only what comes down onto it presses it.
    AddBox(go, kButtonVolumeSize, Vector3{0.0f, kButtonVolumeSize.y * 0.5f, 0.0f}, true);

    GameObject* base = GameObject::Create("Base", go->transform());
    AddBox(base, kButtonBaseSize);
    AddCubeModel(base->transform(), "Model", kButtonBaseSize, kButtonBaseColor);

    engine::Renderer* capRenderer = nullptr;
    // The cap starts at the off height and in the off colour. Its first material is separate from
    // the two stored below, though it has the same colour as _buttonMaterialOff.
    button->_buttonTransform = AddCubeModel(go->transform(), "Cap", kButtonCapSize, kStateOffColor,
                                            Vector3{0.0f, game::Button::BUTTON_Y_OFF, 0.0f}, &capRenderer);
    button->_buttonRenderer = capRenderer;
    button->_buttonMaterialOff = Lit(kStateOffColor);
    button->_buttonMaterialOn = Lit(kStateOnColor);
    return EndPiece(button);
}

game::PlayerTrigger* MakePlayerVolume(Transform* parent, const Vector3& center, const Vector2& size,
                                      std::vector<game::Toggleable*> targets, bool reusable) {
    GameObject* go = BeginPiece("PlayerVolume", parent, center);
    AddBox(go, Slab(size), Vector3{}, true);
    auto* volume = go->AddComponent<game::PlayerTrigger>();
    volume->_canBeTriggeredMultipleTimes = reusable;
    SetTargets(volume, targets);
    return EndPiece(volume);
}

game::TriggerPath* MakeTriggerPath(Transform* parent, std::vector<Vector3> points, bool on) {
    GameObject* go = BeginPiece("TriggerPath", parent, Vector3{});
    auto* path = go->AddComponent<game::TriggerPath>();
    path->_initialState = on;
    auto* line = go->AddComponent<engine::LineRenderer>();
    // The root sits at the parent's origin without a turn, so the points are also in the parent's
    // space, and with world space off the line moves with the parent.
    line->useWorldSpace(false);
    line->SetPositions(points);
    line->startWidth(kTriggerPathWidth);
    line->endWidth(kTriggerPathWidth);
    path->_lineRenderer = line;
    path->_materialOff = engine::Material::Create("Unlit/Color");
    path->_materialOff->color(kStateOffColor);
    path->_materialOn = engine::Material::Create("Unlit/Color");
    path->_materialOn->color(kStateOnColor);
    return EndPiece(path);
}

game::Debris* MakeDebris(Transform* parent, const Vector3& center, const Vector3& size,
                         const Vector3& initialVelocity, float randomPush) {
    GameObject* go = BeginPiece("Debris", parent, center);
    AddBox(go, size);
    AddCubeModel(go->transform(), "Model", size, kDebrisColor);
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Mass follows volume: a 0.8 cube weighs 0.4 * 0.512 = 0.2048.
    body->mass(kDebrisDensity * size.x * size.y * size.z);
    body->constraints(engine::RigidbodyConstraints::FreezePositionZ);
    go->AddComponent<game::Holdable>();  // a moving body: held and thrown, never a wall
    auto* debris = go->AddComponent<game::Debris>();
    debris->_rigidbody = body;
    debris->_randomTorque = kDebrisRandomTorque;
    debris->_setRandomRotation = true;
    // Either one is enough: a piece with no set velocity and a randomPush of 1 gets the component,
    // one with neither goes without it.
    if (initialVelocity != Vector3{} || randomPush != 0.0f) {
        auto* impulse = go->AddComponent<game::InitialImpulse>();
        impulse->_force = initialVelocity;
        impulse->_randomForce = randomPush;
    }
    return EndPiece(debris);
}

game::Lever* MakeLever(Transform* parent, const Vector3& position, float angleZ,
                       std::vector<game::Toggleable*> targets, bool reusable) {
    GameObject* go = BeginPiece("Lever", parent, position, angleZ);
    auto* lever = go->AddComponent<game::Lever>();
    lever->_canBeTriggeredMultipleTimes = reusable;
    SetTargets(lever, targets);
    AddCubeModel(go->transform(), "Plate", kLeverPlateSize, kButtonBaseColor);
    // The handle: a bar standing out of the plate toward the viewer, the knob at its end.
    GameObject* handle = GameObject::Create("Handle", go->transform());
    handle->transform()->localPosition(Vector3{0.0f, game::Lever::HANDLE_Y_OFF, 0.0f});
    // Half the plate's depth plus half the bar's, toward the viewer: -0.5 * (0.5 + 0.5) = -0.5.
    // The bar then runs from the plate's face at z = -0.25 to its tip at -0.75, where the knob is
    // centred.
    const float barZ = -0.5f * (kLeverPlateSize.z + kLeverBarSize.z);
    AddCubeModel(handle->transform(), "Bar", kLeverBarSize, kLeverBarColor, Vector3{0.0f, 0.0f, barZ});
    engine::Renderer* knobRenderer = nullptr;
    Transform* knob = AddCubeModel(handle->transform(), "Knob", Vector3::one() * kLeverKnobDiameter, kStateOffColor,
                                   Vector3{0.0f, 0.0f, barZ - 0.5f * kLeverBarSize.z}, &knobRenderer);
    if (auto* filter = knob->GetComponent<engine::MeshFilter>()) filter->sharedMesh(engine::PrimitiveMeshes::Sphere());
    // The hand takes the knob where it stands in the game's plane.
    GameObject* anchor = GameObject::Create("HandAnchor", handle->transform());
    // The knob is drawn at z = -0.75, but the anchor stays at the handle's origin, which is z = 0
    // for a lever placed in the plane, so the hand is not led out of it.
    anchor->transform()->localPosition(Vector3{0.0f, 0.0f, 0.0f});
    lever->_handle = handle->transform();
    lever->_handleHandAnchor = anchor->transform();
    return EndPiece(lever);
}

game::PowerCoreBall* MakePowerCoreBall(Transform* parent, const Vector3& center) {
    GameObject* go = BeginPiece("PowerCoreBall", parent, center);
    go->AddComponent<engine::SphereCollider>()->radius(0.5f * kPowerCoreDiameter);
    Transform* model = AddCubeModel(go->transform(), "Model", Vector3::one() * kPowerCoreDiameter, kPowerCoreColor);
    model->GetComponent<engine::MeshFilter>()->sharedMesh(engine::PrimitiveMeshes::Sphere());
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->mass(kPowerCoreMass);
    auto* keeper = go->AddComponent<game::KeepRigidbodyAtZeroZ>();
    auto* holdable = go->AddComponent<game::Holdable>();
    auto* light = go->AddComponent<engine::Light>();
    light->type(engine::LightType::Point);
    light->color(kPowerCoreColor);
    light->intensity(kPowerCoreLightIntensity);

    // A drawn shell without a collider, so it does not widen the ball it surrounds: radius 0.4
    // around 0.225.
    GameObject* halo = GameObject::Create("Halo", go->transform());
    halo->transform()->localScale(Vector3::one() * kPowerCoreHaloDiameter);
    halo->AddComponent<engine::MeshFilter>()->sharedMesh(engine::PrimitiveMeshes::Sphere());
    // GlowHalo writes the alpha into the renderer's shared material, so the halo needs one of its
    // own; another object using it would fade too.
    auto haloMaterial = engine::Material::Create("Unlit/Transparent");
    haloMaterial->color(engine::Color{kPowerCoreColor.r, kPowerCoreColor.g, kPowerCoreColor.b, kPowerCoreHaloAlpha});
    auto* haloRenderer = halo->AddComponent<engine::MeshRenderer>();
    haloRenderer->sharedMaterial(haloMaterial);
    auto* glow = halo->AddComponent<GlowHalo>();
    glow->_light = light;
    glow->_renderer = haloRenderer;
    // The same constants set the light and the material above, so at the starting intensity
    // GlowHalo computes 0.35 * 1 / 1 and the halo keeps its alpha. Change them together.
    glow->_alphaAtReference = kPowerCoreHaloAlpha;
    glow->_referenceIntensity = kPowerCoreLightIntensity;

    auto* ball = go->AddComponent<game::PowerCoreBall>();
    ball->_rigidbody = body;
    ball->_keepRigidbodyAtZeroZ = keeper;
    ball->_holdable = holdable;
    ball->_light = light;
    return EndPiece(ball);
}

game::PowerCoreReceiver* MakePowerCoreReceiver(Transform* parent, const Vector3& position, float angleZ,
                                               std::vector<game::Toggleable*> targets, bool reusable) {
    GameObject* go = BeginPiece("PowerCoreReceiver", parent, position, angleZ);
    auto* receiver = go->AddComponent<game::PowerCoreReceiver>();
    receiver->_canBeTriggeredMultipleTimes = reusable;
    SetTargets(receiver, targets);
    // Two boxes on one object: the solid socket, from -0.3 to 0.3 in height, and a trigger from
    // -0.1 to 1.3 that surrounds the seat.
    AddBox(go, kReceiverSize);
    AddBox(go, kReceiverVolumeSize, Vector3{0.0f, kReceiverAnchorHeight, 0.0f}, true);

    GameObject* model = GameObject::Create("Model", go->transform());
    // The band's centre lands at 0.5 * (0.6 - 0.12) - 0.05 = 0.19, which puts its top edge 0.05
    // under the block's. At 1.02 deep against 1.0 it stands out 0.01 at front and back, so the two
    // surfaces do not flicker.
    model->AddComponent<engine::MeshFilter>()->sharedMesh(
        TwoPartBox(kReceiverSize, kReceiverLightSize, Vector3{0.0f, 0.5f * (kReceiverSize.y - kReceiverLightSize.y) - 0.05f, 0.0f}));
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    receiver->_lightMaterialOff = Lit(kStateOffColor);
    receiver->_lightMaterialOn = Lit(kStateOnColor);
    // The order follows the sub-meshes: block first, light band second. The band starts on the
    // very material stored as _lightMaterialOff.
    renderer->sharedMaterials({Lit(kButtonBaseColor), receiver->_lightMaterialOff});
    receiver->_renderer = renderer;

    GameObject* anchor = GameObject::Create("BallAnchor", go->transform());
    // Same height as the volume's centre. A ball of radius 0.225 seated here has its underside at
    // 0.375, just over the socket's top at 0.3.
    anchor->transform()->localPosition(Vector3{0.0f, kReceiverAnchorHeight, 0.0f});
    receiver->_ballAnchor = anchor->transform();
    return EndPiece(receiver);
}

}  // namespace content::level1
