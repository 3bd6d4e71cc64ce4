#pragma once
// The screen shown while the app starts and the first scene loads. It has no
// behaviour of its own; the screen start-up shows and hides it.

#include "shell/screens/ScreenBaseProjectT.h"

namespace game {

class ScreenInitialLoading : public TrelkEngine::ScreenBaseProjectT<ScreenInitialLoading> {};

}  // namespace game
