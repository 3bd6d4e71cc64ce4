#pragma once
// Root of everything placed in a level that the game treats as part of the
// level: switchable pieces, geometry markers, loose debris, task volumes.
// It carries nothing; it lets code find "a level piece" by type.

#include "engine/object/Script.h"

namespace game {

class LevelElement : public engine::Script {};

}  // namespace game
