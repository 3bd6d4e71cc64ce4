#pragma once
// A loose piece of the level that starts in a random pose and, optionally,
// tumbling, so no two pieces of debris look placed by hand.

#include "engine/object/Ref.h"
#include "game/level/LevelElement.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Debris : public LevelElement {
public:
    static constexpr const char* LOG_TAG = "[Debris] ";

    // Editor-set: the piece's body, the spin it starts with (radians per
    // second about a random axis; 0 for none) and whether its rotation is
    // randomised when it is created.
    engine::Ref<engine::Rigidbody> _rigidbody;
    float _randomTorque = 0.0f;
    bool _setRandomRotation = false;

protected:
    void Awake() override;
};

}  // namespace game
