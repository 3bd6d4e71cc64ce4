#pragma once
// The main flight control: one finger on a full-screen control.
//
// A press puts the stick under the finger and makes both hands grab what they
// touch. In free flight the drag turns the torso toward it and pushes it up to
// a speed in proportion to the drag, with the arms reaching along it. While a
// hand holds a wall the drag no longer steers: a drag into the half-plane of
// the wall arm's side (less than 90 degrees from that side's axis, measured
// from the torso) aims the slingshot, and lifting the finger fires the torso
// opposite to the drag with a speed change in proportion to the pull. After a
// release the last drag is remembered, so the next touch continues it.
//
// The frame update owns the aim state and the displays; the physics step owns
// the forces and the arm targets, reading the aim angle the last frame stored.
// A launch lets the wall hand go at once, before the speed change: letting go
// resets the torso to its recent (pinned) velocity, which done at the next
// physics step would cancel the launch.
// The player is reached only through Player::_pInstance.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "game/controls/UIAnalogueStick.h"
#include "game/controls/UILaunchArrow.h"
#include "game/controls/UITouchScreenControl.h"

namespace game {

class Arm;
class Player;

class UIKestrixControl : public UITouchScreenControl {
public:
    static constexpr const char* LOG_TAG = "[UIKestrixControl] ";

    // Strength colours of the slingshot pull.
    static constexpr engine::Color COLOR_GREEN{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color COLOR_YELLOW{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr engine::Color COLOR_RED{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color COLOR_WHITE{1.0f, 1.0f, 1.0f, 1.0f};

    // Turning of the torso toward the drag (damping) and toward its flight
    // when no finger is down (speed per unit of torso speed, damping).
    static constexpr float DRAG_TURN_DAMPING = 0.5f;
    static constexpr float FLIGHT_TURN_SPEED_PER_SPEED = 5.0f;
    static constexpr float FLIGHT_TURN_DAMPING = 0.25f;
    // Below this squared speed the torso does not turn to face its flight.
    static constexpr float FLIGHT_TURN_MIN_SQR_SPEED = 0.01f;
    // Half-lives of the arms' approach to their targets, seconds.
    static constexpr float WALL_ARM_HALF_LIFE = 0.25f;
    static constexpr float FREE_ARM_HALF_LIFE = 0.05f;

    // ---- editor values and links ----
    float _playerSpeed = 0.0f;          // target speed at a full-length drag
    float _playerSpeedAccel = 0.0f;     // units per second squared toward that speed
    float _playerRotationSpeed = 0.0f;  // turning strength toward the drag
    float _slingshotVel = 0.0f;         // speed change of a full-pull slingshot
    engine::Ref<UILaunchArrow> _slingshotArrow;
    engine::Ref<UIAnalogueStick> _analogueStick;
    bool _dragStickAroundScreen = false;  // the stick's centre follows a finger that leaves its radius
    float _speedMin = 0.0f;               // no behaviour reads it
    engine::Ref<engine::Image> _analogueStickWallIndicator;

    // ---- state ----
    float _radius = 0.0f;  // stick radius in local UI units, taken when enabled
    engine::Vector2 _normDragOnLastRelease;
    float _slingshotAngleRelativeToPlayer = 0.0f;  // aim angle S of the last frame, degrees

    // Below 0.5 green toward yellow, from 0.5 yellow toward red.
    static engine::Color GetSlingshotColor(float normPullbackAmount);

    // Adds the launch to the torso and turns the drag along the launch direction.
    void FireSlingshot();

    bool _pIsAimingSlingshot() const { return isAiming_; }
    // A change shows or hides the arrow.
    void _pIsAimingSlingshot(bool value);
    // The drag over the radius, length at most 1; zero when the radius is 0 or less.
    engine::Vector2 _pNormDrag() const;
    // The drag's angle clockwise from the torso's up axis, in [-180, 180).
    float _pDragAngleRelativeToPlayer() const;

protected:
    void OnEnable() override;
    void OnIsTouchingChanged() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    // _radius where it can measure a drag, else 0 (a zero drag everywhere).
    float UsableRadius() const;
    void OnTouchBegan(Player* player);
    void OnTouchEnded(Player* player);
    void UpdateAimState(Player* player);
    void UpdateDisplays(Player* player);
    // m: the pull, d: the drag's angle from the torso's up axis.
    void UpdateArm(Arm* arm, float m, float d, float dt);
    void SetStickShown(bool shown);

    bool isAiming_ = false;
};

}  // namespace game
