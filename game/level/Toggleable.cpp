#include "game/level/Toggleable.h"

#include "engine/transform/Transform.h"
#include "game/camera/CameraController.h"
#include "game/level/detail/LevelRendering.h"

namespace game {

void Toggleable::Awake() { SetState(_initialState, false); }

void Toggleable::SetState(bool state, bool doAnimate) {
    _state = state;
    if (!doAnimate) return;
    // A level without a game camera (a test scene, a menu backdrop) just changes.
    CameraController* rig = CameraController::_pInstance();
    if (rig == nullptr) return;
    if (!detail::IsInViewOfCameraOn(rig->gameObject(), transform()->position()))
        rig->TemporarilyLookAt(transform(), LOOK_AT_DURATION);
}

}  // namespace game
