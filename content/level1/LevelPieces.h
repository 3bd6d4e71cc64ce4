#pragma once
// Factory helpers for authoring levels: each builds one level piece (its
// objects, colliders, look and game component) under `parent` and returns
// the game component, so the caller can wire targets or move it afterwards.
// Pieces are built inactive and switched on at the end, so they wake with
// every field set, inside a scene builder or at run time alike.
//
// The game lives in the plane z = 0. Positions are world positions when
// parent is null, else local to parent; angles are degrees about z.

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace game {
class Button;
class Debris;
class Door;
class Floor;
class Lever;
class PlayerTrigger;
class PowerCoreBall;
class PowerCoreReceiver;
class Toggleable;
class TriggerPath;
class Wall;
}  // namespace game

namespace content::level1 {

// ---- tuning ----

// Depth (z extent) of floors, walls and doors: much deeper than the body, so
// nothing that drifts a little off the plane slips past them.
inline constexpr float kGeometryDepth = 2.0f;

// A door slab, width x height. When open it rises into the wall above it.
inline constexpr engine::Vector2 kDoorSize{0.4f, 3.0f};
// How far an open door rises, as a share of its height (past 1: clear of the doorway).
inline constexpr float kDoorClearance = 1.05f;
// The door's depth as a share of the walls' depth.
inline constexpr float kDoorDepthShare = 0.9f;

// A button: the plate it sits on, the cap that moves, and the volume over
// the plate in which anything presses it (height above the plate's centre).
inline constexpr engine::Vector3 kButtonBaseSize{1.2f, 0.1f, 1.2f};
inline constexpr engine::Vector3 kButtonCapSize{0.8f, 0.1f, 0.8f};
inline constexpr engine::Vector3 kButtonVolumeSize{1.0f, 0.5f, kGeometryDepth};

// Loose debris: mass of a piece of size 1 x 1 x 1 (scaled by volume), and the
// spin it starts with (radians per second about a random axis).
inline constexpr float kDebrisDensity = 0.4f;
inline constexpr float kDebrisRandomTorque = 2.0f;

// Width of a trigger path's line (world units).
inline constexpr float kTriggerPathWidth = 0.08f;

// A lever: the plate it is fixed to, the handle bar (swinging between the
// lever's HANDLE_Y_OFF and HANDLE_Y_ON) and the knob the hand takes.
inline constexpr engine::Vector3 kLeverPlateSize{0.5f, 0.8f, 0.5f};
inline constexpr engine::Vector3 kLeverBarSize{0.08f, 0.08f, 0.5f};
inline constexpr float kLeverKnobDiameter = 0.18f;

// A power-core ball: its size and mass, the glow's intensity, and the halo
// drawn round it (its diameter and its opacity at full glow).
inline constexpr float kPowerCoreDiameter = 0.45f;
inline constexpr float kPowerCoreMass = 0.5f;
inline constexpr float kPowerCoreLightIntensity = 1.0f;
inline constexpr float kPowerCoreHaloDiameter = 0.8f;
inline constexpr float kPowerCoreHaloAlpha = 0.35f;

// A power-core receiver: the socket block, the indicator light across its
// front (the renderer's second material), the volume a ball must enter (in
// front of the socket) and where the seated ball sits.
inline constexpr engine::Vector3 kReceiverSize{1.0f, 0.6f, 1.0f};
inline constexpr engine::Vector3 kReceiverLightSize{0.7f, 0.12f, 1.02f};
inline constexpr engine::Vector3 kReceiverVolumeSize{1.4f, 1.4f, kGeometryDepth};
inline constexpr float kReceiverAnchorHeight = 0.6f;

// Colours of the pieces.
inline constexpr engine::Color kFloorColor{0.42f, 0.40f, 0.38f, 1.0f};
inline constexpr engine::Color kWallColor{0.55f, 0.58f, 0.62f, 1.0f};
inline constexpr engine::Color kDoorColor{0.80f, 0.52f, 0.20f, 1.0f};
inline constexpr engine::Color kButtonBaseColor{0.25f, 0.25f, 0.28f, 1.0f};
inline constexpr engine::Color kStateOffColor{0.85f, 0.18f, 0.15f, 1.0f};
inline constexpr engine::Color kStateOnColor{0.20f, 0.80f, 0.30f, 1.0f};
inline constexpr engine::Color kDebrisColor{0.60f, 0.45f, 0.30f, 1.0f};
inline constexpr engine::Color kLeverBarColor{0.70f, 0.70f, 0.72f, 1.0f};
inline constexpr engine::Color kPowerCoreColor{0.35f, 0.85f, 1.0f, 1.0f};

// ---- pieces ----

// A floor slab centred on `center`, size.x wide and size.y high.
game::Floor* MakeFloor(engine::Transform* parent, const engine::Vector3& center, const engine::Vector2& size);

// A wall slab the hands can hold (a static Holdable): the slingshot's anchor.
game::Wall* MakeWall(engine::Transform* parent, const engine::Vector3& center, const engine::Vector2& size);

// A door centred on `center`; closed unless `open`. Wire it as a trigger's target.
game::Door* MakeDoor(engine::Transform* parent, const engine::Vector3& center, bool open = false,
                     const engine::Vector2& size = kDoorSize);

// A button whose plate is centred on `position`, turned by angleZ (0: on a
// floor, facing up; 180: on a ceiling). Anything entering its volume presses
// it; `reusable` false makes it single-use.
game::Button* MakeButton(engine::Transform* parent, const engine::Vector3& position, float angleZ,
                         std::vector<game::Toggleable*> targets, bool reusable = true);

// A player volume: a box (size.x wide, size.y high) fired by the torso or a
// hand entering it. Single-use unless `reusable`.
game::PlayerTrigger* MakePlayerVolume(engine::Transform* parent, const engine::Vector3& center,
                                      const engine::Vector2& size, std::vector<game::Toggleable*> targets,
                                      bool reusable = false);

// A line through `points` (in the piece's space) that lights up with the
// trigger it is a target of.
game::TriggerPath* MakeTriggerPath(engine::Transform* parent, std::vector<engine::Vector3> points, bool on = false);

// A loose box of the given size that the hands can grab and throw. It starts
// in a random pose with a random spin; `initialVelocity` and `randomPush`
// (m/s, random direction in the plane) give it a push at start.
game::Debris* MakeDebris(engine::Transform* parent, const engine::Vector3& center, const engine::Vector3& size,
                         const engine::Vector3& initialVelocity = engine::Vector3{}, float randomPush = 0.0f);

// A lever on a wall: its plate centred on `position`, turned by angleZ (0:
// the handle swings along the lever's local y, the plate on a wall to its
// left or right). A shoulder coming within its box pulls it.
game::Lever* MakeLever(engine::Transform* parent, const engine::Vector3& position, float angleZ,
                       std::vector<game::Toggleable*> targets, bool reusable = false);

// A glowing ball the hands can carry to a receiver; it falls under gravity.
game::PowerCoreBall* MakePowerCoreBall(engine::Transform* parent, const engine::Vector3& center);

// A receiver whose socket sits on `position`, turned by angleZ (0: on a
// floor, the ball seated above it). A single-use receiver unless `reusable`.
game::PowerCoreReceiver* MakePowerCoreReceiver(engine::Transform* parent, const engine::Vector3& position,
                                               float angleZ, std::vector<game::Toggleable*> targets,
                                               bool reusable = false);

}  // namespace content::level1
