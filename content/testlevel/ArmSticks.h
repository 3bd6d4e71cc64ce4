#pragma once
// The physics test level's per-arm sticks: a finger on the left half of the
// screen points the left arm, one on the right half the right arm. Each stick
// is invisible until touched and then shows under the finger, matching its
// arm's reach. The halves catch the finger and hand it to their stick. Sizes
// are local units of the sticks' overlay canvas (reference 1280 x 720).

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace content::testlevel {

inline constexpr engine::Vector2 kArmSticksReferenceResolution{1280.0f, 720.0f};
// Below any HUD (order 0), so a level that has one keeps its full-screen control.
inline constexpr int kArmSticksSortingOrder = -1;
// Stick diameter: its radius is the drag that reaches an arm's full length.
inline constexpr float kArmStickDiameter = 200.0f;
inline constexpr float kArmStickKnobDiameter = 80.0f;
// Where each stick waits, from the lower corner of its half (it moves to the finger).
inline constexpr engine::Vector2 kArmStickRestOffset{220.0f, 200.0f};
// The mark on the ring's rim that shows the torso's up axis.
inline constexpr engine::Vector2 kArmStickUpMarkSize{14.0f, 26.0f};
inline constexpr engine::Color kArmStickRingColor{1.0f, 1.0f, 1.0f, 0.45f};
inline constexpr engine::Color kArmStickUpMarkColor{1.0f, 1.0f, 1.0f, 0.9f};
// The knob is tinted by the stick itself (green left, red right).
inline constexpr engine::Color kArmStickKnobColor{1.0f, 1.0f, 1.0f, 1.0f};
// The halves only catch the finger: they draw nothing.
inline constexpr engine::Color kArmStickAreaColor{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr int kArmStickTexturePixels = 128;
inline constexpr float kArmStickRingRimFraction = 0.1f;
inline constexpr float kArmStickRingFillAlpha = 0.3f;

// Builds "ArmSticks" (an overlay canvas) with "StickAreaLeft" and
// "StickAreaRight", each holding its stick. Needs an event system to receive
// touches. Returns the canvas object.
engine::GameObject* BuildArmSticks();

}  // namespace content::testlevel
