#include "game/level/Toggleable.h"

#include "engine/math/Vector3.h"
#include "engine/object/Find.h"
#include "engine/transform/Transform.h"
#include "game/level/ILevelCamera.h"

namespace game {

void Toggleable::Awake() { SetState(_initialState, false); }

void Toggleable::SetState(bool state, bool doAnimate) {
    _state = state;
    if (!doAnimate) return;
    // Looked up only for animated changes, which follow an activation: rare
    // enough that nothing needs caching. A level without a game camera (a
    // test scene, a menu backdrop) just changes.
    ILevelCamera* cam = engine::FindObjectOfType<ILevelCamera>();
    if (cam == nullptr) return;
    if (!cam->IsInView(transform()->position())) cam->TemporarilyLookAt(transform(), LOOK_AT_DURATION);
}

}  // namespace game
