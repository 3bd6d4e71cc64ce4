/*
 * Draws in a ball that touches the volume and tries to fire once the ball is seated. Contact leads
 * to AttractBall, whose callback calls TryToTrigger. SetState swaps the indicator material, while
 * OnTriggered adds the pop to the base behaviour.
 */
#include "game/level/PowerCoreReceiver.h"

#include <vector>

#include "core/components/ScalePopper.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/level/PowerCoreBall.h"

namespace game {

void PowerCoreReceiver::AttractBall(PowerCoreBall* ball) {
    if (!engine::IsAlive(ball)) return;
    // The callback runs later, from the ball's coroutine, so it tests a Ref instead of relying on
    // a bare this.
    engine::Ref<PowerCoreReceiver> self = this;
    ball->AttractToReceiver(this, [self] {
        if (self) self->TryToTrigger();
    });
}

void PowerCoreReceiver::OnTriggerEnter(engine::Collider* other) {
    if (!_pCanBeTriggered() || !engine::IsAlive(other)) return;
    if (auto* ball = other->GetComponent<PowerCoreBall>()) AttractBall(ball);
}

void PowerCoreReceiver::OnTriggered() {
    Trigger::OnTriggered();
    TrelkEngine::ScalePopper::Pop(gameObject(), FIRE_POP_SCALE, FIRE_POP_TIME, FIRE_UNPOP_TIME);
}

void PowerCoreReceiver::SetState(bool state, bool doAnimate) {
    Trigger::SetState(state, doAnimate);
    engine::Renderer* renderer = _renderer.get();
    if (renderer == nullptr) return;
    std::vector<std::shared_ptr<engine::Material>> materials = renderer->sharedMaterials();
    // A renderer with fewer than two materials has no index 1 to swap and keeps its look.
    if (static_cast<int>(materials.size()) <= LIGHT_MATERIAL_INDEX) return;
    materials[LIGHT_MATERIAL_INDEX] = state ? _lightMaterialOn : _lightMaterialOff;
    renderer->sharedMaterials(std::move(materials));
}

}  // namespace game
