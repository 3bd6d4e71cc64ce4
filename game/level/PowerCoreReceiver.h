#pragma once
// A trigger fired by a power-core ball brought into its volume: the ball is
// drawn onto _ballAnchor, and when it is seated the receiver fires. Its
// renderer's second material is the indicator light, swapped for the on or
// off look with the state; firing pops the receiver's scale once.
//
// Only a ball is attracted, and only while the receiver can be triggered;
// two balls arriving together are both seated, the first seating fires it.

#include <memory>

#include "engine/object/Ref.h"
#include "game/level/Trigger.h"

namespace engine {
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class PowerCoreBall;

class PowerCoreReceiver : public Trigger {
public:
    static constexpr const char* LOG_TAG = "[PowerCoreReceiver] ";
    // The index of the indicator light among the renderer's materials.
    static constexpr int LIGHT_MATERIAL_INDEX = 1;
    // The pop when it fires: peak scale factor, rise and fall in seconds.
    static constexpr float FIRE_POP_SCALE = 1.25f;
    static constexpr float FIRE_POP_TIME = 0.08f;
    static constexpr float FIRE_UNPOP_TIME = 0.3f;

    // ---- editor links ----
    engine::Ref<engine::Renderer> _renderer;
    std::shared_ptr<engine::Material> _lightMaterialOff;
    std::shared_ptr<engine::Material> _lightMaterialOn;
    engine::Ref<engine::Transform> _ballAnchor;

    engine::Transform* _pBallAnchor() const { return _ballAnchor.get(); }

    void AttractBall(PowerCoreBall* ball);

    void SetState(bool state, bool doAnimate) override;

protected:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggered() override;
};

}  // namespace game
