#pragma once
// A play trace for scripted runs (`kelvo --trace`): one log line, led by the
// frame number, for each
// milestone a tester would watch for — the active scene, the current screen
// location, popup flows opening and closing, doors and other switchable
// pieces changing state (a receiver firing among them), a lever's pull
// starting, the developer menu's shown page with each button's label and
// centre in script coordinates ("menu PAGE: LABEL@X,Y | ...") — and the
// torso's position once a second.
// Only changes are logged, so a quiet frame writes nothing.

#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Script.h"

namespace game {
class Toggleable;
}
namespace TrelkEngine {
class TrelkDebugMenu;
}

namespace content {

class GameTrace : public engine::Script {
public:
    // Creates the persistent trace object (once).
    static void Start();

protected:
    void Awake() override;
    void OnLateUpdate() override;

private:
    struct Watched {
        engine::Ref<game::Toggleable> piece;
        bool state;
        bool pulling;  // levers only
    };
    void ScanPieces();
    void TraceMenu();

    std::string _scene;
    std::string _location;
    std::size_t _flows = 0;
    std::vector<Watched> _pieces;
    double _nextTorsoReport = 0.0;
    const TrelkEngine::TrelkDebugMenu* _menuPage = nullptr;
    std::size_t _menuButtons = 0;
};

}  // namespace content
