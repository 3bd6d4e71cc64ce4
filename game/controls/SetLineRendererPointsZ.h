#pragma once
// An editor aid: while a level was laid out it put every point of a line
// renderer on one depth and rounded x and y. Nothing runs in the game; the
// values are kept so scenes that carry it still describe what it was set to.

#include "engine/object/Script.h"

namespace game {

class SetLineRendererPointsZ : public engine::Script {
public:
    float _z = 0.0f;             // the depth the points were put on
    float _xyRounding = 0.01f;   // the step x and y were rounded to
};

}  // namespace game
