#pragma once
// A keyboard flyer for a rigid body: W/A/S/D push it up, left, down and right
// as the game camera sees it, Q and E turn it about its own z (Q counter-
// clockwise as the camera sees the plane), and Space stops it dead, winning
// over every other key. Keys are read every physics step through the
// engine's input, so a scripted run flies the same way as the window. The
// pushes are accelerations: a key changes the velocity by _force x step
// whatever the body's mass.
//
// Without a body on its object the component reports it and switches off.
// Without a game camera it pushes along the world's axes (and says so once).

#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class Jetpack : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[Jetpack] ";

    // ---- editor values ----
    float _force = 1.0f;   // metres per second squared while a thrust key is held
    float _torque = 1.0f;  // radians per second squared while a turn key is held

    engine::Ref<engine::Rigidbody> _rb;  // found on the same object when created

protected:
    void Awake() override;
    void OnFixedUpdate() override;

private:
    bool warnedNoCamera_ = false;
};

}  // namespace game
