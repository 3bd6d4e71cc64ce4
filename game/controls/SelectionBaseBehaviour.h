#pragma once
// An editor aid: marks the object a click in the editor's scene view selects
// instead of its children. Nothing runs in the game.

#include "engine/object/Script.h"

namespace game {

class SelectionBaseBehaviour : public engine::Script {};

}  // namespace game
