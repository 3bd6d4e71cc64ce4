#pragma once
// Plays a scripted-input file into a run, whatever the backend: each frame's
// touches and keys go to Input, its application events to the World. The first
// finger down while no other is down also drives the GUI pointer, as a touch
// screen does in a window.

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
    void DriveGuiPointer(const ScriptedEvent& e);

    InputScript script_;
    int fingersDown_ = 0;
    int guiFinger_ = -1;
};

}  // namespace engine
