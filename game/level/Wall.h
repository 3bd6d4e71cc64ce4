#pragma once
// Marks an object as level wall geometry (what a hand pins the player to is
// decided by its Holdable, not by this marker).

#include "game/level/LevelElement.h"

namespace game {

class Wall : public LevelElement {};

}  // namespace game
