#include "game/screens/FrontEndSceneController.h"

#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

void FrontEndSceneController::OnUpdate() {
    engine::Transform* rig = _cameraRig.get();
    if (!rig) return;
    // A turn about world up applied to the world rotation: the same as adding
    // to the yaw, without the Euler read-back flipping a tilted rig.
    const float degrees = engine::Time::deltaTime() * CAM_ROTATE_SPEED;
    rig->rotation(engine::Quaternion::AngleAxis(degrees, engine::Vector3::up()) * rig->rotation());
}

}  // namespace game
