#pragma once
// A door that slides its model back in depth to open. While closed its
// collider blocks the way; open, the collider is off. An animated change
// slides the model over DOOR_TWEEN_DURATION seconds; any later change first
// stops a slide still running, so the model always ends where the state says.

#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "game/level/Toggleable.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class Door : public Toggleable {
public:
    static constexpr float MODEL_Z_OPEN = -1.1f;
    static constexpr float MODEL_Z_CLOSED = 0.0f;
    static constexpr float DOOR_TWEEN_DURATION = 0.2f;

    // Editor-set: the collider that blocks the way and the sliding model.
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Transform> _model;

    void SetState(bool state, bool doAnimate) override;

protected:
    void OnDestroy() override;

private:
    engine::Tween _modelTween;
};

}  // namespace game
