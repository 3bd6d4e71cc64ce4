#pragma once
// A trigger pressed by anything that enters its trigger volume. Its cap sits
// down (BUTTON_Y_ON) and shows the "on" material while on, and stands up
// (BUTTON_Y_OFF) with the "off" material while off.

#include <memory>

#include "engine/object/Ref.h"
#include "game/level/Trigger.h"

namespace engine {
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class Button : public Trigger {
public:
    static constexpr float BUTTON_Y_ON = 0.0f;
    static constexpr float BUTTON_Y_OFF = 0.05f;

    // Editor-set: the cap that moves, the renderer that shows the state, and
    // its two looks.
    engine::Ref<engine::Transform> _buttonTransform;
    engine::Ref<engine::Renderer> _buttonRenderer;
    std::shared_ptr<engine::Material> _buttonMaterialOn;
    std::shared_ptr<engine::Material> _buttonMaterialOff;

    void SetState(bool state, bool doAnimate) override;

protected:
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
