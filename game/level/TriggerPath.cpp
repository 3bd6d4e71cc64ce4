/*
 * Records the state through the base, then gives the line the material that matches it.
 */
#include "game/level/TriggerPath.h"

#include "game/level/detail/LevelRendering.h"

namespace game {

void TriggerPath::SetState(bool state, bool doAnimate) {
    Toggleable::SetState(state, doAnimate);
    detail::SetSharedMaterial(_lineRenderer.get(), state ? _materialOn : _materialOff);
}

}  // namespace game
