#pragma once
// Marks an object as level floor geometry.

#include "game/level/LevelElement.h"

namespace game {

class Floor : public LevelElement {};

}  // namespace game
