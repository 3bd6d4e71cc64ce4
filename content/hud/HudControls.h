#pragma once
// The HUD's touch controls: a full-screen flight and slingshot control with
// its stick, wall indicator and launch arrow, built under a parent in the
// HUD's canvas (the HUD's controls container). Sizes are local UI units of
// that canvas; every tuning value is a named constant below.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

namespace hud {

// ---- flight and slingshot feel (UIKestrixControl) ----
// Torso speed at a full-length drag, metres per second.
inline constexpr float kPlayerSpeed = 6.0f;
// How fast the torso's velocity approaches that speed, metres per second squared.
inline constexpr float kPlayerSpeedAccel = 15.0f;
// Turning strength toward the drag; about 16 is critically damped with the
// control's damping of 0.5, so the torso turns briskly without wobbling.
inline constexpr float kPlayerRotationSpeed = 80.0f;
// Speed change of a full-pull slingshot, metres per second.
inline constexpr float kSlingshotVel = 12.0f;
// The stick's centre follows a finger that runs past its rim, so a long
// drag never loses the stick (kind to a mouse too).
inline constexpr bool kDragStickAroundScreen = true;

// ---- layout ----
// Stick diameter: its radius is what a full-length drag measures.
inline constexpr float kStickDiameter = 220.0f;
inline constexpr float kKnobDiameter = 90.0f;
// The wall indicator: a mark just outside the stick's rim, turned about the
// stick's centre toward the wall side.
inline constexpr engine::Vector2 kWallIndicatorSize{34.0f, 44.0f};
inline constexpr float kWallIndicatorGap = 10.0f;
// The launch arrow at a full pull, and the label beyond its tip.
inline constexpr engine::Vector2 kArrowSize{36.0f, 230.0f};
inline constexpr float kArrowLabelGap = 22.0f;
inline constexpr int kArrowLabelFontSize = 30;
inline constexpr const char* kArrowLabelText = "JUMP";

// ---- shapes: white textures painted once and shared as named assets ----
// The stick's ring (a bright rim round a faint fill) and the knob's disc.
inline constexpr const char* kRingSpriteName = "HudStickRing";
inline constexpr const char* kDiscSpriteName = "HudStickDisc";
inline constexpr int kDiscTexturePixels = 128;
// Rim width as a fraction of the radius, and the fill's opacity inside it.
inline constexpr float kRingRimFraction = 0.08f;
inline constexpr float kRingFillAlpha = 0.35f;
// The launch arrow: a shaft with a head, pointing up the texture.
inline constexpr const char* kArrowSpriteName = "HudLaunchArrow";
inline constexpr int kArrowTextureWidth = 64;
inline constexpr int kArrowTextureHeight = 256;
inline constexpr float kArrowShaftWidthFraction = 0.36f;
inline constexpr float kArrowHeadLengthFraction = 0.28f;
// The wall mark: a wedge pointing along +x.
inline constexpr const char* kWallMarkSpriteName = "HudWallMark";
inline constexpr int kWallMarkTexturePixels = 64;

// ---- colours (the control tints knob, indicator and arrow itself) ----
inline constexpr engine::Color kStickBackgroundColor{1.0f, 1.0f, 1.0f, 0.45f};
inline constexpr engine::Color kKnobColor{1.0f, 1.0f, 1.0f, 0.85f};
inline constexpr engine::Color kWallIndicatorColor{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr engine::Color kArrowColor{0.0f, 1.0f, 0.0f, 0.9f};
inline constexpr engine::Color kArrowLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
// The control's own full-screen image only catches the finger: it draws nothing.
inline constexpr engine::Color kTouchAreaColor{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace hud

struct TouchControlsTuning {
    float playerSpeed = hud::kPlayerSpeed;
    float playerSpeedAccel = hud::kPlayerSpeedAccel;
    float playerRotationSpeed = hud::kPlayerRotationSpeed;
    float slingshotVel = hud::kSlingshotVel;
    bool dragStickAroundScreen = hud::kDragStickAroundScreen;
    float stickDiameter = hud::kStickDiameter;
};

// Builds "TouchControl" (a full-screen rectangle carrying the UIKestrixControl,
// its pointer handlers bound through an EventTrigger) with its "AnalogueStick"
// (background, "WallIndicator", "Knob") and "LaunchArrow" ("Arrow", "Label")
// below it. The parent must be inside a canvas with a GraphicRaycaster, and an
// event system must exist, for touches to reach it. Returns the control's object.
engine::GameObject* MakeTouchControls(engine::Transform* parent, const TouchControlsTuning& tuning = {});

}  // namespace content
