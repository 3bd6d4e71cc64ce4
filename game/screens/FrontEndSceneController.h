#pragma once
// Turns the front-end scene's camera rig slowly about world up, so the scene
// behind the title screen is never still.

#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/transform/Transform.h"

namespace game {

class FrontEndSceneController : public engine::Script {
public:
    // Degrees per second of game time.
    static constexpr float CAM_ROTATE_SPEED = 2.0f;

    // ---- editor values ----
    engine::Ref<engine::Transform> _cameraRig;

protected:
    void OnUpdate() override;
};

}  // namespace game
