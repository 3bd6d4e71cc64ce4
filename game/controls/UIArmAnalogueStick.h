#pragma once
// An on-screen stick that points one arm directly and makes its hand grab.
// The drag (clamped to the stick's radius) is the hand's reach from its
// shoulder, turned into the torso's frame, set at once without smoothing.
// A stick allowed both arms drives the right one while the drag points
// right of the torso's up axis and the left one otherwise; a stick limited
// to one side folds a drag across the body onto the torso's vertical axis,
// unless _allowReachAcrossBody. Lifting the finger ends the drive and the
// grab; the arm keeps its last reach.
//
// With _positionAtFinger the stick is invisible while idle and jumps under
// the finger at touch start, placed so the knob under the finger matches the
// arm's current reach (a touch does not snap the hand).
//
// A radius of 0 or less (a collapsed rectangle) drives nothing. The stick
// does nothing while no player exists; the player is reached only through
// Player::_pInstance.

#include "engine/object/Ref.h"
#include "engine/transform/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/controls/UITouchScreenControl.h"

namespace game {

class Arm;
class Player;

class UIArmAnalogueStick : public UITouchScreenControl {
public:
    static constexpr const char* LOG_TAG = "[UIArmAnalogueStick] ";
    // Knob colours: which hand the stick drives.
    static constexpr engine::Color COLOR_RIGHT_ARM{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color COLOR_LEFT_ARM{0.0f, 1.0f, 0.0f, 1.0f};

    // ---- editor values and links ----
    bool _controlLeftArm = true;
    bool _controlRightArm = true;
    engine::Ref<engine::Transform> _transBg;  // turned with the torso
    engine::Ref<engine::Transform> _transKnob;
    engine::Ref<engine::Image> _imgKnob;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _positionAtFinger = false;
    bool _allowReachAcrossBody = false;

    // ---- state ----
    float _radius = 0.0f;  // half the width of the stick's rectangle, taken when created

    // The idle opacity: 0 for a stick that appears under the finger, else 0.5.
    float _pAlphaNotDragging() const { return _positionAtFinger ? 0.0f : 0.5f; }
    Arm* _pCurrentlyControllingArm() const { return controllingArm_.get(); }
    // A different arm: the old one stops grabbing, the new one starts.
    void _pCurrentlyControllingArm(Arm* value);

protected:
    void Awake() override;
    void OnUpdate() override;
    void OnIsTouchingChanged() override;

private:
    // _radius where it can measure a drag, else 0 (the stick drives nothing).
    float UsableRadius() const;
    void HandleTouch(Player* player, float radius);
    void PlaceUnderFinger(Player* player);
    void SetAlpha(float alpha);

    engine::Ref<Arm> controllingArm_;
};

}  // namespace game
