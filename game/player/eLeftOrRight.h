#pragma once
// Side of an arm, a leg or a control stick.

#include <cstdint>

namespace game {

enum class eLeftOrRight : std::int32_t { LEFT = 0, RIGHT = 1 };

}  // namespace game
