/*
 * Polls the running game once per late update and logs what differs from the last values seen.
 * Start puts one persistent object in the game, and OnLateUpdate then compares the menu, scene,
 * screen and switchable pieces with copies kept in the members. The scene check must run before
 * the piece loop, because it empties the watch list that ScanPieces refills. The torso report
 * alone goes by elapsed time instead of by change.
 */
#include "content/trace/GameTrace.h"

#include "core/patterns/Facades.h"
#include "devtools/menu/TrelkDebugMenuButton.h"
#include "devtools/menu/TrelkDebugMenuManager.h"
#include "engine/platform/Screen.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/object/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/NumberText.h"
#include "engine/transform/Transform.h"
#include "game/level/Lever.h"
#include "game/level/Toggleable.h"
#include "game/player/Player.h"
#include "game/player/Torso.h"
#include "shell/screens/ScreenFacade.h"

namespace content {

namespace {
constexpr const char* kTagName = "[Trace] ";

// A null pointer or a piece that is not a lever fails the cast and reads as not pulling, so
// callers need no type check.
bool IsPulling(const game::Toggleable* t) {
    const auto* lever = dynamic_cast<const game::Lever*>(t);
    return lever != nullptr && lever->_pIsPulling();
}
constexpr double kTorsoReportSeconds = 1.0;

std::string F2(float v) { return engine::FormatFloat(v, "F2"); }

// "[Trace] <frame> ", so a script author can time input against what happened.
std::string Tag() { return kTagName + std::to_string(engine::Time::frameCount()) + " "; }
}  // namespace

void GameTrace::Start() {
    if (engine::FindObjectOfType<GameTrace>(true)) return;
    auto* go = engine::GameObject::Create("GameTrace");
    engine::Object::DontDestroyOnLoad(go);
    go->AddComponent<GameTrace>();
}

void GameTrace::Awake() { engine::Log::Info(Tag() + "tracing"); }

void GameTrace::ScanPieces() {
    // Pieces of a newly loaded scene join the watch list at their first seen state.
    std::vector<game::Toggleable*> all;
    engine::FindObjectsOfType(all, true);
    for (game::Toggleable* t : all) {
        bool known = false;
        // Compares by address, so rescanning adds no second entry for a piece already watched.
        for (const auto& w : _pieces) known |= w.piece.get() == t;
        if (!known) _pieces.push_back(Watched{t, t->_pState(), IsPulling(t)});
    }
}

void GameTrace::TraceMenu() {
    const TrelkEngine::TrelkDebugMenuManager* menu = TrelkEngine::TrelkDebugMenuManager::_pInstance();
    const TrelkEngine::TrelkDebugMenu* page =
        menu && menu->_pIsShowing() ? menu->_pNavigationStack().back().get() : nullptr;
    const std::size_t buttons = page ? page->_pButtons().size() : 0;
    // The page pointer and button count together decide what is new; a label that changes alone
    // logs nothing.
    if (page == _menuPage && buttons == _menuButtons) return;
    _menuPage = page;
    _menuButtons = buttons;
    if (!page) {
        engine::Log::Info(Tag() + "menu closed");
        return;
    }
    // Centres in script coordinates (pixels from the bottom left), so a script can tap them.
    std::string line = Tag() + "menu " + page->_debugMenuName + ":";
    const engine::Rect area = menu->_menuButtonArea();
    for (std::size_t i = 0; i < buttons; ++i) {
        const engine::Rect cell = menu->GetButtonPosition(static_cast<int>(i), page);
        const float x = area.x + cell.x + cell.width * 0.5f;
        // Flips y, which the menu measures from the top: with height 1080, area.y 100, cell.y 40
        // and cell.height 60, the centre is 1080 - 170 = 910.
        const float y = static_cast<float>(engine::Screen::height()) - (area.y + cell.y + cell.height * 0.5f);
        line += (i ? " | " : " ") + page->_pButtons()[i]->_buttonText + "@" + engine::FormatFloat(x, "F0") + "," +
                engine::FormatFloat(y, "F0");
    }
    engine::Log::Info(line);
}

void GameTrace::OnLateUpdate() {
    TraceMenu();
    const std::string scene = engine::SceneManager::GetActiveScene().name();
    if (scene != _scene) {
        _scene = scene;
        // An empty list makes the scan below run in this same frame.
        _pieces.clear();
        engine::Log::Info(Tag() + "scene " + scene);
    }
    if (auto* facade = TrelkEngine::Facades<TrelkEngine::ScreenFacade>::Instance()) {
        const auto& loc = facade->_pCurrentLocation();
        const std::string location = loc ? *loc : std::string();
        if (location != _location) {
            _location = location;
            engine::Log::Info(Tag() + "screen " + location);
        }
        const std::size_t flows = facade->_pActiveScreenFlows().size();
        // Compares totals, so going from 1 to 3 between updates gives a single "popup opened,
        // flows 3" line.
        if (flows != _flows) {
            engine::Log::Info(Tag() + (flows > _flows ? "popup opened" : "popup closed") + ", flows " +
                              std::to_string(flows));
            _flows = flows;
        }
    }
    // Once something is watched, a piece created later waits for the next frame divisible by 30,
    // and its changes before then go unlogged.
    if (_pieces.empty() || engine::Time::frameCount() % 30 == 0) ScanPieces();
    for (auto& w : _pieces) {
        game::Toggleable* t = w.piece.get();
        if (!t) continue;
        if (const bool pulling = IsPulling(t); pulling != w.pulling) {
            // Stored on release too, so that the next pull counts as a new start.
            w.pulling = pulling;
            if (pulling) engine::Log::Info(Tag() + t->gameObject()->name() + " pulled");
        }
        if (t->_pState() == w.state) continue;
        w.state = t->_pState();
        engine::Log::Info(Tag() + t->gameObject()->name() + (w.state ? " on" : " off"));
    }
    if (engine::Time::timeAsDouble() >= _nextTorsoReport) {
        // Counts from now, not from the missed due time: due at 5.0 but reached at 5.3, the next
        // is 6.3. It advances even without a torso.
        _nextTorsoReport = engine::Time::timeAsDouble() + kTorsoReportSeconds;
        game::Player* player = game::Player::_pInstance();
        game::Torso* torso = player ? player->_pTorso() : nullptr;
        if (torso) {
            const engine::Vector3 p = torso->transform()->position();
            engine::Log::Info(Tag() + "torso " + F2(p.x) + " " + F2(p.y));
        }
    }
}

}  // namespace content
