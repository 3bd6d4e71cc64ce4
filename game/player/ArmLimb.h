#pragma once
// Draws an arm as a limb from its shoulder to its hand, so the hands read as
// part of the body rather than floating beside the torso. The limb is a
// drawn piece whose mesh runs along its local y from -1 to 1 and is 1 wide
// (the unit cylinder); it is stretched, turned and placed after every frame's
// physics. A hand on its shoulder shows no limb.

#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/transform/Transform.h"

namespace game {

class Arm;

class ArmLimb : public engine::Script {
public:
    // Below this length (metres) the limb is hidden rather than turned along nothing.
    static constexpr float MIN_LENGTH = 1e-3f;

    // ---- editor values and links ----
    engine::Ref<Arm> _arm;
    engine::Ref<engine::Transform> _limb;  // not a child of the hand: it must not turn with it
    float _thickness = 0.1f;               // metres

protected:
    void OnLateUpdate() override;
};

}  // namespace game
