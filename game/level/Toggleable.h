#pragma once
// A two-state level piece (off / on). Subclasses show the state (a door
// slides, a path lights up) by overriding SetState and calling the base
// first. An animated change of a piece the game camera cannot see sends the
// camera to look at it for a while, so the player sees what their action did.

#include "game/level/LevelElement.h"

namespace game {

class Toggleable : public LevelElement {
public:
    // How long the camera looks at a piece that changed out of view.
    static constexpr float LOOK_AT_DURATION = 2.0f;

    // Editor-set: the state applied when the piece is created.
    bool _initialState = false;

    bool _pState() const { return _state; }

    // Records the state; when doAnimate and the piece is outside the game
    // camera's view, the camera looks at it for LOOK_AT_DURATION seconds.
    virtual void SetState(bool state, bool doAnimate);

protected:
    // Applies _initialState without animation, through the virtual SetState,
    // so subclasses show their state at once. Overrides call this first.
    void Awake() override;

private:
    bool _state = false;
};

}  // namespace game
