#pragma once
// Pins a body to the game's plane z = 0: freezes its depth and zeroes any
// depth that creeps in, every physics step.

#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class KeepRigidbodyAtZeroZ : public engine::Script {
public:
    engine::Ref<engine::Rigidbody> _rigidbody;  // found on the same object when created

protected:
    void Awake() override;
    void OnFixedUpdate() override;
};

// An editor aid that kept objects at depth zero while placing them; nothing at run time.
class EditorKeepZAtZero : public engine::Script {};

}  // namespace game
