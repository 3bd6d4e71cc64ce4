#pragma once
// Plays the game's effects when something happens in play, by watching state
// as the trace does (no game code changes): a level button pressed, a door
// switched, a hand taking hold, a slingshot launch, a popup opening, a UI
// button clicked, a lever's pull beginning, a power-core receiver firing. It also toggles the user mute of MASTER on the M key. It
// lives on the sound facade's object, so it is kept across scene loads.

#include <cstddef>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Script.h"

namespace game {
class Arm;
class Lever;
class Toggleable;
class UIKestrixControl;
}  // namespace game

namespace engine {
class Button;
}

namespace content {

class GameSoundCues : public engine::Script {
protected:
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    struct Piece {
        engine::Ref<game::Toggleable> piece;
        bool state;
        engine::Ref<game::Lever> lever;  // the piece again when it is a lever
        bool pulling;
    };
    struct Hand {
        engine::Ref<game::Arm> arm;
        bool holding;
    };
    void Scan();

    int _scene = -1;
    std::vector<Piece> _pieces;
    std::vector<Hand> _hands;
    std::vector<engine::Ref<engine::Button>> _buttons;
    // Reused by each scan, so watching allocates nothing once the lists stand.
    std::vector<game::Toggleable*> _foundPieces;
    std::vector<game::Arm*> _foundArms;
    std::vector<engine::Button*> _foundButtons;
    engine::Ref<game::UIKestrixControl> _control;
    bool _aiming = false;
    std::size_t _flows = 0;
};

}  // namespace content
