// Registration blocks of the game's components (player body, arms, legs,
// controls, camera, level pieces), kept apart from their headers.

#include "game/GameTypes.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "game/camera/CameraController.h"
#include "game/controls/Jetpack.h"
#include "game/controls/SelectionBaseBehaviour.h"
#include "game/controls/SetLineRendererPointsZ.h"
#include "game/controls/UIAnalogueStick.h"
#include "game/controls/UIArmAnalogueStick.h"
#include "game/controls/UIKestrixControl.h"
#include "game/controls/UILaunchArrow.h"
#include "game/controls/UITouchScreenControl.h"
#include "game/level/Button.h"
#include "game/level/Door.h"
#include "game/level/LevelElement.h"
#include "game/level/PlayerTrigger.h"
#include "game/level/Toggleable.h"
#include "game/level/Trigger.h"
#include "game/player/Arm.h"
#include "game/player/ArmLimb.h"
#include "game/player/Holdable.h"
#include "game/player/IKControl.h"
#include "game/player/KeepRigidbodyAtZeroZ.h"
#include "game/player/Leg.h"
#include "game/player/Player.h"
#include "game/player/Torso.h"

using namespace game;

// Each entry pairs a string with a member pointer. The compiler checks the pointer, so renaming or
// removing the member stops the build here. Nothing checks the string, which has to be kept in
// step by hand.
KELVO_REFLECT(Player) {
    r.Base<engine::Script>();
    r.Field("_torso", &Player::_torso);
    r.Field("_armLeft", &Player::_armLeft);
    r.Field("_armRight", &Player::_armRight);
    r.Field("_legLeft", &Player::_legLeft);
    r.Field("_legRight", &Player::_legRight);
    r.Field("_model", &Player::_model);
    r.Field("_showColliders", &Player::_showColliders);
    r.Field("_speedMin", &Player::_speedMin);
    r.Field("_speedMax", &Player::_speedMax);
    r.Field("_accelerationToAchieveMinSpeed", &Player::_accelerationToAchieveMinSpeed);
    r.Field("_angVelMax", &Player::_angVelMax);
}

KELVO_REFLECT(Torso) {
    r.Base<engine::Script>();
    r.Field("_rigidbody", &Torso::_rigidbody);
    r.Field("_collider", &Torso::_collider);
    r.Field("_velocityCalculator", &Torso::_velocityCalculator);
    r.Field("_isLocked", &Torso::_isLocked);
}

KELVO_REFLECT(Arm) {
    r.Base<engine::Script>();
    r.Field("_leftOrRight", &Arm::_leftOrRight);
    r.Field("_player", &Arm::_player);
    r.Field("_rigidbody", &Arm::_rigidbody);
    r.Field("_bodyJoint", &Arm::_bodyJoint);
    r.Field("_length", &Arm::_length);
    r.Field("_collider", &Arm::_collider);
    r.Field("_velocityCalculator", &Arm::_velocityCalculator);
    r.Field("_otherArm", &Arm::_otherArm);
    r.Field("_ikControl", &Arm::_ikControl);
    r.Field("_heldObjectJoint", &Arm::_heldObjectJoint);
    r.Field("_heldObject", &Arm::_heldObject);
    r.Field("_wasGrabbingLastFixedUpdate", &Arm::_wasGrabbingLastFixedUpdate);
    r.Field("_connectedAnchorOrigin", &Arm::_connectedAnchorOrigin);
}

KELVO_REFLECT(Leg) {
    r.Base<engine::Script>();
    r.Field("_leftOrRight", &Leg::_leftOrRight);
    r.Field("_rigidbody", &Leg::_rigidbody);
    r.Field("_collider", &Leg::_collider);
}

// No member is listed, so the block records only the base. The type still has its own Register
// line at the end, like the types with fields.
KELVO_REFLECT(Holdable) { r.Base<engine::Script>(); }

KELVO_REFLECT(KeepRigidbodyAtZeroZ) {
    r.Base<engine::Script>();
    r.Field("_rigidbody", &KeepRigidbodyAtZeroZ::_rigidbody);
}

// Lists nothing of its own but serves as the base that UIKestrixControl and UIArmAnalogueStick
// name in their blocks.
KELVO_REFLECT(UITouchScreenControl) { r.Base<engine::Script>(); }

KELVO_REFLECT(UIKestrixControl) {
    // The direct parent goes here, not engine::Script. Script is reached one step further, through
    // the block of UITouchScreenControl.
    r.Base<UITouchScreenControl>();
    r.Field("_playerSpeed", &UIKestrixControl::_playerSpeed);
    r.Field("_playerSpeedAccel", &UIKestrixControl::_playerSpeedAccel);
    r.Field("_playerRotationSpeed", &UIKestrixControl::_playerRotationSpeed);
    r.Field("_slingshotVel", &UIKestrixControl::_slingshotVel);
    r.Field("_slingshotArrow", &UIKestrixControl::_slingshotArrow);
    r.Field("_analogueStick", &UIKestrixControl::_analogueStick);
    r.Field("_dragStickAroundScreen", &UIKestrixControl::_dragStickAroundScreen);
    // Player's block uses the same string. The two entries point into different classes, so a
    // value set on one leaves the other alone.
    r.Field("_speedMin", &UIKestrixControl::_speedMin);
    r.Field("_analogueStickWallIndicator", &UIKestrixControl::_analogueStickWallIndicator);
    r.Field("_radius", &UIKestrixControl::_radius);
    r.Field("_normDragOnLastRelease", &UIKestrixControl::_normDragOnLastRelease);
    r.Field("_slingshotAngleRelativeToPlayer", &UIKestrixControl::_slingshotAngleRelativeToPlayer);
}

KELVO_REFLECT(UILaunchArrow) {
    r.Base<engine::Script>();
    r.Field("_imgArrow", &UILaunchArrow::_imgArrow);
    r.Field("_txtJump", &UILaunchArrow::_txtJump);
}

KELVO_REFLECT(UIAnalogueStick) {
    r.Base<engine::Script>();
    r.Field("_transKnob", &UIAnalogueStick::_transKnob);
    r.Field("_imgKnob", &UIAnalogueStick::_imgKnob);
    r.Field("_imgBackground", &UIAnalogueStick::_imgBackground);
}

// Mixes tuning values with state the rig rewrites while it runs. The followed target and the count
// of pending looks are left out, so neither can be seen or edited through this block.
KELVO_REFLECT(CameraController) {
    r.Base<engine::Script>();
    r.Field("_easeTimeLinear", &CameraController::_easeTimeLinear);
    r.Field("_easeTimeAngular", &CameraController::_easeTimeAngular);
    // Awake replaces this with the camera found on the same object, so a value assigned beforehand
    // does not last.
    r.Field("_camera", &CameraController::_camera);
    // Written on every target change and by SnapToTarget. It decides whether the look-at point is
    // easing: set to 20 when the clock reads 20, it makes the rig ease until 21.
    r.Field("_lastTimeTargetSet", &CameraController::_lastTimeTargetSet);
    // Recomputed in each late update while there is a target, so an edit made during play holds
    // only until the next one.
    r.Field("_targetPos", &CameraController::_targetPos);
    // Read only while an ease is running; outside that second a change to it shows nothing.
    r.Field("_targetPosToLerpFrom", &CameraController::_targetPosToLerpFrom);
}

// Root of the level pieces. Toggleable names it as base, Trigger and Door name Toggleable, and
// Button and PlayerTrigger name Trigger.
KELVO_REFLECT(LevelElement) { r.Base<engine::Script>(); }

KELVO_REFLECT(Toggleable) {
    r.Base<LevelElement>();
    r.Field("_initialState", &Toggleable::_initialState);
    // The one entry in these blocks that goes through Property; the others, _initialState
    // included, use Field.
    r.Property("_pState", &Toggleable::_pState);
}

// Only what Trigger adds is listed. _initialState and _pState belong to Toggleable's block and are
// not repeated here, a rule the other derived types follow too.
KELVO_REFLECT(Trigger) {
    r.Base<Toggleable>();
    r.Field("_canBeTriggeredMultipleTimes", &Trigger::_canBeTriggeredMultipleTimes);
    r.Field("_targets", &Trigger::_targets);
}

// Branches off at Toggleable, beside Trigger, so _targets and _canBeTriggeredMultipleTimes are not
// among a door's entries.
KELVO_REFLECT(Door) {
    r.Base<Toggleable>();
    r.Field("_collider", &Door::_collider);
    r.Field("_model", &Door::_model);
}

KELVO_REFLECT(Button) {
    r.Base<Trigger>();
    r.Field("_buttonTransform", &Button::_buttonTransform);
    r.Field("_buttonRenderer", &Button::_buttonRenderer);
}

// Adds no entry of its own; its settings are those in the blocks of Trigger and Toggleable.
KELVO_REFLECT(PlayerTrigger) { r.Base<Trigger>(); }

// Its base is UITouchScreenControl and not UIAnalogueStick, despite the similar knob entries.
// _transKnob and _imgKnob are therefore listed in both blocks, and a change to one block does not
// carry over to the other.
KELVO_REFLECT(UIArmAnalogueStick) {
    r.Base<UITouchScreenControl>();
    r.Field("_controlLeftArm", &UIArmAnalogueStick::_controlLeftArm);
    r.Field("_controlRightArm", &UIArmAnalogueStick::_controlRightArm);
    r.Field("_transBg", &UIArmAnalogueStick::_transBg);
    r.Field("_transKnob", &UIArmAnalogueStick::_transKnob);
    r.Field("_imgKnob", &UIArmAnalogueStick::_imgKnob);
    r.Field("_canvasGroup", &UIArmAnalogueStick::_canvasGroup);
    r.Field("_positionAtFinger", &UIArmAnalogueStick::_positionAtFinger);
    r.Field("_allowReachAcrossBody", &UIArmAnalogueStick::_allowReachAcrossBody);
    r.Field("_radius", &UIArmAnalogueStick::_radius);
}

KELVO_REFLECT(Jetpack) {
    r.Base<engine::Script>();
    r.Field("_force", &Jetpack::_force);
    r.Field("_torque", &Jetpack::_torque);
    r.Field("_rb", &Jetpack::_rb);
}

KELVO_REFLECT(SetLineRendererPointsZ) {
    r.Base<engine::Script>();
    r.Field("_z", &SetLineRendererPointsZ::_z);
    r.Field("_xyRounding", &SetLineRendererPointsZ::_xyRounding);
}

KELVO_REFLECT(SelectionBaseBehaviour) { r.Base<engine::Script>(); }

KELVO_REFLECT(ArmLimb) {
    r.Base<engine::Script>();
    r.Field("_arm", &ArmLimb::_arm);
    r.Field("_limb", &ArmLimb::_limb);
    r.Field("_thickness", &ArmLimb::_thickness);
}

// Hands each type with a block above to Register, in the order of the blocks. A new component
// needs both its block and a line here. The game:: qualifier matters because this file only has a
// using directive: without it, this would define a separate global function and leave the declared
// one undefined.
void game::RegisterReflectedTypes() {
    using engine::reflect::Register;
    Register<Player>();
    Register<Torso>();
    Register<Arm>();
    Register<Leg>();
    Register<Holdable>();
    Register<KeepRigidbodyAtZeroZ>();
    // Comes ahead of UIKestrixControl and UIArmAnalogueStick, which name it as base. The whole
    // list keeps bases before the types derived from them.
    Register<UITouchScreenControl>();
    Register<UIKestrixControl>();
    Register<UILaunchArrow>();
    Register<UIAnalogueStick>();
    Register<CameraController>();
    // The level pieces run from the root down: LevelElement, Toggleable, then Trigger and Door,
    // then Button and PlayerTrigger. Insert a new piece after its base to keep that order.
    Register<LevelElement>();
    Register<Toggleable>();
    Register<Trigger>();
    Register<Door>();
    Register<Button>();
    Register<PlayerTrigger>();
    Register<UIArmAnalogueStick>();
    Register<Jetpack>();
    Register<SetLineRendererPointsZ>();
    Register<SelectionBaseBehaviour>();
    Register<ArmLimb>();
}
