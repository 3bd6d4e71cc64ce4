#include "game/level/Button.h"

#include "engine/transform/Transform.h"
#include "game/level/detail/LevelRendering.h"

namespace game {

void Button::SetState(bool state, bool doAnimate) {
    Trigger::SetState(state, doAnimate);
    // The whole local position is replaced: the cap moves straight up and down
    // over the button's origin.
    if (engine::Transform* cap = _buttonTransform.get())
        cap->localPosition(engine::Vector3{0.0f, state ? BUTTON_Y_ON : BUTTON_Y_OFF, 0.0f});
    detail::SetSharedMaterial(_buttonRenderer.get(), state ? _buttonMaterialOn : _buttonMaterialOff);
}

void Button::OnTriggerEnter(engine::Collider* /*other*/) { TryToTrigger(); }

}  // namespace game
