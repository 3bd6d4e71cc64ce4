#include "game/level/Door.h"

#include "engine/physics/Collider.h"
#include "engine/transform/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void Door::SetState(bool state, bool doAnimate) {
    Toggleable::SetState(state, doAnimate);
    if (engine::Collider* blocker = _collider.get()) blocker->enabled(!state);

    engine::Transform* model = _model.get();
    if (model == nullptr) return;
    // A slide still running would otherwise keep writing the old target
    // after this change.
    _modelTween.Kill();
    const float z = state ? MODEL_Z_OPEN : MODEL_Z_CLOSED;
    if (doAnimate) {
        // Linked to the model's transform, so the slide dies with the model;
        // the door kills it itself when it goes first.
        _modelTween = engine::Tweens::LocalMoveZ(model, z, DOOR_TWEEN_DURATION);
    } else {
        engine::Vector3 p = model->localPosition();
        p.z = z;
        model->localPosition(p);
    }
}

void Door::OnDestroy() { _modelTween.Kill(); }

}  // namespace game
