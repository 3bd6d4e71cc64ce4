#pragma once
// Anything a hand can hold. An object with no body, or a kinematic one, is a
// wall: holding it pins the player.

#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class Holdable : public engine::Script {
public:
    bool _pIsWall() const { return isWall_; }
    engine::Rigidbody* _pRigidbody() const { return rigidbody_.get(); }
    // The colliders found when created that still exist.
    std::vector<engine::Collider*> _pColliders() const;

protected:
    void Awake() override;

private:
    bool isWall_ = true;
    engine::Ref<engine::Rigidbody> rigidbody_;
    std::vector<engine::Ref<engine::Collider>> colliders_;
};

}  // namespace game
