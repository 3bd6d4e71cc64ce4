#pragma once
// What an inspector shows of the game's components: one registration block
// per class in GameTypes.cpp. The program's start-up calls this once.

namespace game {

void RegisterReflectedTypes();

}  // namespace game
