#pragma once
// A trigger pulled with the body: when one of the player's shoulders comes
// within the lever's box (0.5 either side along its local x, 0.25 along y),
// the torso is held in place, the nearer hand is put on the handle, the
// handle swings over (0.2 s pause, then 0.75 s), and the lever fires.
//
// The proximity check runs every CHECK_FOR_PLAYER_INTERACTION_INTERVAL
// seconds of real time and only while the lever can be triggered and no pull
// runs. A lever switched off or destroyed mid-pull (a scene change) kills the
// pull without firing, puts the handle back where its state shows it, takes
// the hand off and withdraws its torso lock.

#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "game/level/Trigger.h"

namespace engine {
class Transform;
}

namespace game {

class Arm;

class Lever : public Trigger {
public:
    static constexpr const char* LOG_TAG = "[Lever] ";
    static constexpr float HANDLE_Y_OFF = 0.27f;
    static constexpr float HANDLE_Y_ON = -0.27f;
    // The box round the lever a shoulder must be in, half sizes along its local x and y.
    static constexpr float INTERACTION_HALF_WIDTH = 0.5f;
    static constexpr float INTERACTION_HALF_HEIGHT = 0.25f;
    // The pull: a pause with the hand on the handle, then the swing (quintic ease-in).
    static constexpr float PULL_PAUSE = 0.2f;
    static constexpr float PULL_SWING_DURATION = 0.75f;

    // Seconds of real time between proximity checks.
    float CHECK_FOR_PLAYER_INTERACTION_INTERVAL = 0.2f;

    // ---- editor links ----
    engine::Ref<engine::Transform> _handle;
    engine::Ref<engine::Transform> _handleHandAnchor;

    Arm* _pAnchoredArm() const { return _anchoredArm.get(); }
    bool _pIsPulling() const { return _switchSequence.IsActive(); }

    // Puts arm's hand on the handle and locks the torso (an arm already
    // anchored is let go first).
    void AnchorArm(Arm* arm);
    void UnanchorArm();

    void SetState(bool state, bool doAnimate) override;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void CheckForPlayerInteraction();
    void BeginPull();
    void ShowHandle(bool state);

    float _lastTimePlayerInteractionChecked = 0.0f;
    engine::Ref<Arm> _anchoredArm;
    engine::Sequence _switchSequence;
};

}  // namespace game
