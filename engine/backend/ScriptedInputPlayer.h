#pragma once
// Plays a scripted-input file into a run, whatever the backend: each frame's
// touches and keys go to Input, its application events to the World.

#include <string>

#include "engine/input/InputScript.h"

namespace engine {

class ScriptedInputPlayer {
public:
    // An empty path plays nothing. False, with the bad line logged, when the file cannot be used.
    bool Load(const std::string& path);
    // Queues the events of the frame about to run (Input applies them as the frame begins).
    void PlayNextFrame();

private:
    InputScript script_;
};

}  // namespace engine
