/*
 * Turns changes of game state into sounds by polling: OnLateUpdate compares what it remembers of
 * each watched object with its present state and plays a cue on the difference. Scan feeds those
 * lists when the active scene changes and on every 30th frame. UI taps work differently: Scan
 * hooks a listener onto each button it finds, and OnDestroy takes the listeners off again. Objects
 * are held by Ref and tested before use, since they may be destroyed between scans.
 */
#include "content/sound/GameSoundCues.h"

#include "content/sound/GameSounds.h"
#include "core/patterns/Facades.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/object/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"
#include "engine/ui/Button.h"
#include "game/controls/UIKestrixControl.h"
#include "game/level/Button.h"
#include "game/level/Door.h"
#include "game/level/Lever.h"
#include "game/level/PowerCoreReceiver.h"
#include "game/player/Arm.h"
#include "game/player/Player.h"
#include "shell/screens/ScreenFacade.h"
#include "shell/sound/SoundFacade.h"

namespace content {

namespace {
// How often (frames) newly made pieces and UI buttons are looked for.
constexpr int kScanFrames = 30;
}  // namespace

void GameSoundCues::OnUpdate() {
    using Ch = TrelkEngine::SoundFacade::eVolumeChannels;
    if (engine::Input::GetKeyDown(engine::KeyCode::M))
        TrelkEngine::SoundFacade::UserMuteChannel(Ch::MASTER, !TrelkEngine::SoundFacade::IsChannelMutedByUser(Ch::MASTER));
}

void GameSoundCues::Scan() {
    // The finder appends: the lists are emptied first, so they keep their room and stop growing.
    _foundPieces.clear();
    _foundArms.clear();
    _foundButtons.clear();
    engine::FindObjectsOfType(_foundPieces, true);
    for (game::Toggleable* t : _foundPieces) {
        bool known = false;
        for (const auto& p : _pieces) known |= p.piece.get() == t;
        if (known) continue;
        auto* lever = dynamic_cast<game::Lever*>(t);
        // The present state is the starting point, so finding a door already open makes no sound.
        // A change between a piece's creation and its first scan is silent for the same reason.
        _pieces.push_back(Piece{t, t->_pState(), lever, lever && lever->_pIsPulling()});
    }
    engine::FindObjectsOfType(_foundArms, true);
    for (game::Arm* a : _foundArms) {
        bool known = false;
        for (const auto& h : _hands) known |= h.arm.get() == a;
        if (!known) _hands.push_back(Hand{a, a->_pHeldObject() != nullptr});
    }
    engine::FindObjectsOfType(_foundButtons, true);
    for (engine::Button* b : _foundButtons) {
        bool known = false;
        for (const auto& r : _buttons) known |= r.get() == b;
        if (known) continue;
        _buttons.emplace_back(b);
        // Passing this as the listener's owner is what lets OnDestroy remove it. The known test
        // above keeps a button from being hooked twice.
        b->onClick.Add([] { GameSounds::Play(GameSounds::kUITap); }, this);
    }
    if (!_control) _control = engine::FindObjectOfType<game::UIKestrixControl>(true);
}

void GameSoundCues::OnLateUpdate() {
    const int scene = engine::SceneManager::GetActiveScene().handle();
    if (scene != _scene) {
        _scene = scene;
        _pieces.clear();
        _hands.clear();
        // Unlike the other lists this one is not cleared: surviving buttons still carry their
        // listener, and forgetting them would make Scan add a second one and double the tap.
        std::erase_if(_buttons, [](const auto& r) { return !r; });
        _control = nullptr;
        Scan();
    } else if (engine::Time::frameCount() % kScanFrames == 0) {
        Scan();
    }

    for (auto& p : _pieces) {
        game::Toggleable* t = p.piece.get();
        if (!t) continue;
        if (const game::Lever* lever = p.lever.get()) {
            const bool pulling = lever->_pIsPulling();
            // Sounds on the frame the pull begins; holding on or letting go only updates the flag.
            if (pulling && !p.pulling) GameSounds::PlayAt(GameSounds::kLeverPull, t->transform()->position());
            p.pulling = pulling;
        }
        if (t->_pState() == p.state) continue;
        // Stored before the type is looked at, so kinds without a cue are kept up to date too.
        p.state = t->_pState();
        const engine::Vector3 at = t->transform()->position();
        if (dynamic_cast<game::Button*>(t)) {
            // A button sounds only when its state turns true, while a door sounds on both changes.
            if (p.state) GameSounds::PlayAt(GameSounds::kButtonClick, at);
        } else if (dynamic_cast<game::Door*>(t)) {
            GameSounds::PlayAt(GameSounds::kDoorSlide, at);
        } else if (dynamic_cast<game::PowerCoreReceiver*>(t)) {
            GameSounds::PlayAt(GameSounds::kReceiverPowerUp, at);
        }
    }
    for (auto& h : _hands) {
        game::Arm* a = h.arm.get();
        if (!a) continue;
        const bool holding = a->_pHeldObject() != nullptr;
        // Swapping one held object for another between two frames stays silent, as the hand is
        // full both times.
        if (holding && !h.holding) GameSounds::PlayAt(GameSounds::kGrab, a->transform()->position());
        h.holding = holding;
    }
    // A launch lets go of the wall as the aim ends; an aim given up keeps the hold.
    if (game::UIKestrixControl* c = _control.get()) {
        const bool aiming = c->_pIsAimingSlingshot();
        game::Player* player = game::Player::_pInstance();
        if (_aiming && !aiming && player && !player->_pIsHoldingWall()) GameSounds::Play(GameSounds::kSlingshotLaunch);
        _aiming = aiming;
    }
    if (auto* facade = TrelkEngine::Facades<TrelkEngine::ScreenFacade>::Instance()) {
        const std::size_t flows = facade->_pActiveScreenFlows().size();
        // Going from 1 flow to 2 chimes; 0 to 1 and 2 to 1 do not. Two flows opened in one frame
        // give one chime.
        if (flows > _flows && flows > 1) GameSounds::Play(GameSounds::kPopupChime);  // the main flow is no popup
        _flows = flows;
    }
}

void GameSoundCues::OnDestroy() {
    // Buttons can outlive this script, so their listeners are removed here; those already
    // destroyed are skipped.
    for (const auto& r : _buttons)
        if (engine::Button* b = r.get()) b->onClick.RemoveAllOf(this);
}

}  // namespace content
