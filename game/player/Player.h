#pragma once
// The player: a torso, two arms and two legs, each a rigid body, with a
// visual model on top. Keeps the torso's speed and spin within limits, and
// leans and turns the model after the arms' reach. The controls steer the
// body only through the operations here and on the arms.

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/physics/Collider.h"
#include "game/player/eLeftOrRight.h"

namespace game {

class Arm;
class Leg;
class Torso;

class Player : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[Player] ";
    // How far the model is pushed back in depth when the arms are not spread.
    static constexpr float MAX_LEAN_BACK_DIST = 0.2f;
    // Half-life of the model's turn towards its lean, seconds.
    static constexpr float MODEL_TURN_HALF_LIFE = 0.1f;
    // Tag of the objects that draw colliders for debugging.
    static constexpr const char* COLLIDER_DEBUG_RENDERER_TAG = "ColliderDebugRenderer";

    // The one player (reads null once it is destroyed); the newest one created.
    static Player* _pInstance();

    // ---- editor values and links ----
    engine::Ref<Torso> _torso;
    engine::Ref<Arm> _armLeft;
    engine::Ref<Arm> _armRight;
    engine::Ref<Leg> _legLeft;
    engine::Ref<Leg> _legRight;
    engine::Ref<engine::GameObject> _model;
    bool _showColliders = false;  // editor only
    float _speedMin = 0.0f;       // kept while no wall is held; 0 or less: off
    float _speedMax = 0.0f;       // 0 or less: off
    float _accelerationToAchieveMinSpeed = 0.0f;
    float _angVelMax = 0.0f;      // radians per second; 0 or less: off

    Torso* _pTorso() const { return _torso.get(); }
    Arm* _pArmLeft() const { return _armLeft.get(); }
    Arm* _pArmRight() const { return _armRight.get(); }
    // The left arm if it holds a wall, else the right arm if it does, else none.
    Arm* _pArmHoldingWall() const;
    bool _pIsHoldingWall() const { return _pArmHoldingWall() != nullptr; }

    Arm* GetArm(eLeftOrRight leftOrRight) const;
    // The left arm only when strictly nearer.
    Arm* GetArmWithClosestShoulderToPoint(engine::Vector2 point) const;
    Arm* GetArmHoldingObject(const engine::Component* obj) const;
    // Turns the torso towards angle (degrees) with an inertia-free torque.
    void RotateTowardsAngle(float angle, float speed, float damping = 0.5f);
    // Brings the torso's planar velocity towards vel at accel; its depth speed becomes 0.
    void EnsureMinVelocity(engine::Vector2 vel, float accel);
    // The same on the torso, both arms and both legs, in that order.
    void SetCollisionsEnabledWith(const std::vector<engine::Collider*>& others, bool enabled);
    // Shows or hides every object tagged as a collider debug renderer below the player.
    void SetDebugColliderRenderersEnabled(bool enabled);

    // The torso's roll against the game camera, degrees (not wrapped).
    float GetAngleRelativeToCam() const;
    engine::Quaternion GetRotationRelativeToCam() const;

protected:
    void Awake() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
};

}  // namespace game
