#pragma once
// The showcase scene: a living sample of what the engine does, and a quick
// look at it (kelvo --scene Showcase). Used by the window tests and the render
// benchmark.
//
//   3D      a lit cube that keeps turning, a sphere whose scale pulses (a tween)
//           and that hops when asked (a state-machine animator), a line strip
//   UI      a screen-space canvas scaled from 1280x720 holding a panel image, a
//           rich text label with a link (click it: the pulse pauses or resumes),
//           a button (click it: a log line, a counter, a lamp, a hop), a lamp
//           and a hint whose canvas group alpha pulses; the mouse works as a
//           pointer beside touches
//   GUI     an immediate-mode caption
//
// The values below are where things are, so tests can look for them. Rects
// of the UI are screen pixels with the origin at the bottom left, at the
// reference size (the canvas scaler then maps one canvas unit to one pixel).
// Nothing that moves covers the places the tests sample, and the turning cube
// spins in the plane of the face the screen centre sees, so a frame looks the
// same there whatever time it is taken at.

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace content {

inline constexpr const char* kShowcaseSceneName = "Showcase";

// The screen the positions below are laid out for, and the canvas scaler's reference resolution.
inline constexpr int kShowcaseWidth = 1280;
inline constexpr int kShowcaseHeight = 720;
// Camera clear colour: a dark blue-grey behind everything.
inline constexpr engine::Color kShowcaseBackground = {0.10f, 0.12f, 0.18f, 1.0f};

// ---- 3D ----
// The cube's base colour (lit by one white directional light); it sits in the middle of the screen.
inline constexpr engine::Color kShowcaseCubeColor = {0.90f, 0.35f, 0.20f, 1.0f};
// How fast the cube turns, degrees per second of game time.
inline constexpr float kShowcaseCubeDegreesPerSecond = 30.0f;
// The sphere's pulse: it grows to this scale and back, each way taking this long.
inline constexpr float kShowcasePulseScale = 1.2f;
inline constexpr float kShowcasePulseSeconds = 0.8f;
// The sphere's hop: how high (world units) and how long.
inline constexpr float kShowcaseHopHeight = 1.0f;
inline constexpr float kShowcaseHopSeconds = 0.6f;
// The floating debug label over the sphere: offset in the camera's space (metres) and colour.
inline constexpr engine::Vector3 kShowcaseFloatingLabelOffset = {0.0f, 0.9f, 0.0f};
inline constexpr engine::Color kShowcaseFloatingLabelColor = {1.0f, 0.85f, 0.3f, 1.0f};

// ---- UI (screen pixels, origin bottom-left, upper left part of the screen) ----
inline constexpr engine::Rect kShowcasePanelRect = {40.0f, 500.0f, 360.0f, 180.0f};
inline constexpr engine::Color kShowcasePanelColor = {0.15f, 0.65f, 0.35f, 1.0f};
// A point of the panel that nothing drawn over the panel covers.
inline constexpr engine::Vector2 kShowcasePanelSample = {220.0f, 580.0f};
// The rich text label: two lines along the panel's top, the second holding the link.
inline constexpr engine::Rect kShowcaseLabelRect = {56.0f, 596.0f, 328.0f, 76.0f};
inline constexpr int kShowcaseLabelSize = 24;
inline constexpr engine::Color kShowcaseLabelColor = {0.96f, 0.98f, 0.96f, 1.0f};
// The button and its caption colours.
inline constexpr engine::Rect kShowcaseButtonRect = {56.0f, 516.0f, 150.0f, 44.0f};
inline constexpr engine::Color kShowcaseButtonColor = {0.95f, 0.93f, 0.84f, 1.0f};
inline constexpr engine::Color kShowcaseButtonTextColor = {0.10f, 0.22f, 0.15f, 1.0f};
// The lamp beside the button: lit after an odd number of presses.
inline constexpr engine::Rect kShowcaseLampRect = {222.0f, 526.0f, 24.0f, 24.0f};
inline constexpr engine::Color kShowcaseLampOff = {0.08f, 0.25f, 0.14f, 1.0f};
inline constexpr engine::Color kShowcaseLampOn = {1.0f, 0.82f, 0.25f, 1.0f};
// The hint right of the lamp; its group's alpha pulses between 1 and this.
inline constexpr engine::Rect kShowcaseHintRect = {258.0f, 516.0f, 134.0f, 44.0f};
inline constexpr float kShowcaseHintLowAlpha = 0.3f;

// ---- GUI (GUI pixels, origin top-left, lower right part of the screen) ----
inline constexpr engine::Rect kShowcaseTextRect = {820.0f, 560.0f, 440.0f, 120.0f};
inline constexpr int kShowcaseTextSize = 56;

// Object names, for tests and tools that look the pieces up (GameObject::Find paths).
inline constexpr const char* kShowcaseCubePath = "Cube";
inline constexpr const char* kShowcaseSpherePath = "Sphere";
inline constexpr const char* kShowcaseLabelPath = "Canvas/Panel/Label";
inline constexpr const char* kShowcaseButtonPath = "Canvas/Panel/Button";
inline constexpr const char* kShowcaseButtonCaptionPath = "Canvas/Panel/Button/Caption";
inline constexpr const char* kShowcaseLampPath = "Canvas/Panel/Lamp";
inline constexpr const char* kShowcaseHintPath = "Canvas/Panel/Hint";
// The label's link id.
inline constexpr const char* kShowcasePulseLink = "pulse";

// Adds "Showcase" to the build list.
void RegisterShowcaseScene();

}  // namespace content
