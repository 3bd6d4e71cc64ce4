#pragma once
// The developer key: F2 switches the debug lines on and off, and while they
// show this draws, every frame, through DebugDraw: a line from each trigger
// to each of its targets (green while the trigger is on, red while off), the
// box of every trigger volume (yellow), and each arm's reach, a gizmo line
// from the hand to the shoulder and a circle of the arm's length around the
// shoulder (red for the right arm, green for the left).
//
// Hidden, it costs one key read a frame. The pieces are looked for again
// every SCAN_FRAMES frames while the shapes show, into lists kept between
// scans, so a steady frame allocates nothing.

#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"

namespace engine {
class BoxCollider;
}

namespace game {
class Arm;
class Trigger;
}  // namespace game

namespace content {

class DeveloperShapes : public engine::Script {
public:
    static constexpr engine::KeyCode KEY = engine::KeyCode::F2;
    // Frames between looks for pieces made or destroyed since.
    static constexpr int SCAN_FRAMES = 30;
    // Segment length of the reach circles (metres).
    static constexpr float REACH_ARC_LENGTH = 0.1f;

    // Adds the component on an object of its own to the scene being built.
    static DeveloperShapes* Place();

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Scan();
    void Draw() const;

    int _framesToScan = 0;
    bool _switchedLinesOn = false;  // what to undo when the level goes
    std::vector<engine::Ref<game::Trigger>> _triggers;
    std::vector<engine::Ref<engine::BoxCollider>> _volumes;
    std::vector<engine::Ref<game::Arm>> _arms;
    // Scratch of each scan, kept so the next one allocates nothing.
    std::vector<game::Trigger*> _foundTriggers;
    std::vector<engine::BoxCollider*> _foundBoxes;
    std::vector<game::Arm*> _foundArms;
};

}  // namespace content
