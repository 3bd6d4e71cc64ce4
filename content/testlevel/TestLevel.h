#pragma once
// The physics test level: a floor, two walls, a loose crate and the player's
// body (torso, two arms with hands, two legs, the model they drive) with the
// game camera following it. Every tuning value is a named constant below.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace game {
class Player;
}

namespace content {

inline constexpr const char* kPhysicsTestLevelName = "PhysicsTestLevel";

// Adds the level to the build list under kPhysicsTestLevelName.
void RegisterPhysicsTestLevel();
// Builds the level into the scene being loaded (or the active one).
void BuildPhysicsTestLevel(engine::Scene scene);

// The pieces every level shares: the player's body with its torso at
// `torsoPosition` (its torso carries the keyboard flyer, its arms are drawn
// from shoulder to hand), the game camera (looking at `lookAt` from kCameraDepth,
// following the torso) and the sun.
game::Player* BuildPlayerBody(const engine::Vector3& torsoPosition);
engine::GameObject* BuildGameCamera(const engine::Vector3& lookAt);
engine::GameObject* BuildSunLight();

namespace testlevel {

// ---- level geometry (metres; the game plane is z = 0) ----
inline constexpr engine::Vector3 kFloorCenter{0.0f, -5.0f, 0.0f};
inline constexpr engine::Vector3 kFloorSize{24.0f, 1.0f, 4.0f};
inline constexpr engine::Vector3 kWallLeftCenter{-10.0f, 0.5f, 0.0f};
inline constexpr engine::Vector3 kWallRightCenter{10.0f, 0.5f, 0.0f};
inline constexpr engine::Vector3 kWallSize{1.0f, 10.0f, 4.0f};

// ---- the loose crate: falls under gravity, can be held and thrown ----
inline constexpr engine::Vector3 kCrateCenter{4.0f, -4.1f, 0.0f};
inline constexpr float kCrateSize = 0.8f;
inline constexpr float kCrateMass = 2.0f;

// ---- the player's body: flies without gravity ----
inline constexpr engine::Vector3 kTorsoPosition{0.0f, 0.0f, 0.0f};
inline constexpr bool kPlayerUsesGravity = false;
inline constexpr float kTorsoRadius = 0.3f;
inline constexpr float kTorsoHeight = 1.0f;
inline constexpr float kTorsoMass = 3.0f;
inline constexpr float kTorsoDrag = 0.2f;
inline constexpr float kTorsoAngularDrag = 2.0f;
// Shoulders in the torso's frame; the right one mirrors the left.
inline constexpr float kShoulderX = 0.35f;
inline constexpr float kShoulderY = 0.35f;
// Arm length: how far a hand reaches from its shoulder.
inline constexpr float kArmLength = 0.6f;
inline constexpr float kHandRadius = 0.12f;
inline constexpr float kHandMass = 0.5f;
inline constexpr float kHandDrag = 1.0f;
// Hips in the torso's frame, and the legs hanging from them.
inline constexpr float kHipX = 0.15f;
inline constexpr float kHipY = -0.45f;
inline constexpr float kLegRadius = 0.1f;
inline constexpr float kLegLength = 0.8f;
inline constexpr float kLegMass = 0.8f;
// How far a leg may swing from hanging straight, degrees (in depth, and sideways).
inline constexpr float kLegSwingDepth = 30.0f;
inline constexpr float kLegSwingSide = 20.0f;

// ---- the keyboard flyer on the torso (Jetpack): W/A/S/D thrust, Q/E turn, Space stops ----
// Thrust while a key is held, metres per second squared on the torso (the
// limbs it pulls along take a share, so the body gains a little over half).
inline constexpr float kJetpackForce = 10.0f;
// Turn while Q or E is held, radians per second squared.
inline constexpr float kJetpackTorque = 12.0f;

// ---- how the arms are drawn: a limb from each shoulder to its hand ----
inline constexpr float kArmLimbThickness = 0.12f;

// ---- the player's limits (Player) ----
inline constexpr float kSpeedMin = 0.0f;  // the torso may come to rest
inline constexpr float kSpeedMax = 12.0f;
inline constexpr float kAccelerationToAchieveMinSpeed = 2.0f;
inline constexpr float kAngVelMax = 10.0f;  // radians per second

// ---- the camera rig ----
inline constexpr float kCameraDepth = -15.0f;
inline constexpr float kCameraEaseTimeLinear = 0.15f;  // half-life of the follow, seconds
inline constexpr float kCameraFieldOfView = 50.0f;      // vertical, degrees

// ---- how it looks ----
inline constexpr engine::Color kGeometryColor{0.45f, 0.5f, 0.58f, 1.0f};
inline constexpr engine::Color kCrateColor{0.8f, 0.55f, 0.25f, 1.0f};
inline constexpr engine::Color kBodyColor{0.3f, 0.75f, 0.9f, 1.0f};
inline constexpr engine::Color kHandColor{0.95f, 0.85f, 0.4f, 1.0f};

}  // namespace testlevel
}  // namespace content
