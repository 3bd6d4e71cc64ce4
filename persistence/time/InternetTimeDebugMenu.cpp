/*
 * Builds the text and two buttons through which a developer watches and steers the network clock.
 * Each lambda looks the clock up again when it runs, so the page can outlive it. The text reads
 * the clock's cached pair, while the buttons only flip its device-time flag or leave a sync
 * request.
 */
#include "persistence/time/InternetTimeDebugMenu.h"

#include "devtools/menu/TrelkDebugMenuButton.h"
#include "engine/text/DateTime.h"
#include "persistence/time/InternetTime.h"

namespace TrelkEngine {

namespace {
constexpr const char* kNone = "<none>";
}  // namespace

InternetTimeDebugMenu::InternetTimeDebugMenu(InternetTime& clock) : TrelkDebugMenu(MENU_NAME, false), _clock(&clock) {
    AddInfoTextFunction([this] { return GetInfoText(); }, true);
    AddButton(std::make_shared<TrelkDebugMenuButton>(
        *this,
        [this] {
            // The label is computed on demand, so it follows the flag after a press; with no clock
            // it reads as "[X]".
            const InternetTime* c = _clock.get();
            return std::string(c && c->_useDeviceTime ? "Use Internet [  ]" : "Use Internet [X]");
        },
        [this] {
            if (InternetTime* c = _clock.get()) c->_useDeviceTime = !c->_useDeviceTime;
        }));
    AddButton(std::make_shared<TrelkDebugMenuButton>(*this, "Force Sync", [this] {
        if (InternetTime* c = _clock.get()) c->RequestServerTimeSync();
    }));
}

std::string InternetTimeDebugMenu::GetInfoText() const {
    const InternetTime* clock = _clock.get();
    if (!clock) return std::string();
    const bool cached = clock->_pHasValidCachedTimeData();
    // Before the first sync the pair is the empty date, as it was never set.
    const std::string cachedDevice =
        cached ? clock->_pCachedDeviceTime().ToString() : engine::DateTime::MinValue().ToString();
    const std::string cachedInternet = cached ? clock->_pCachedServerTime().ToString() : kNone;
    // GetNow(false) logs an error when there is no server time, so it is asked only once a pair is
    // cached.
    const std::string internetNow = cached ? clock->GetNow(false).ToString() : kNone;
    return "Cached:\n\tDevice: " + cachedDevice + "\n\tInternet: " + cachedInternet + "\nNow:\n\tDevice: " +
           InternetTime::_pDeviceNow().ToString() + "\n\tInternet: " + internetNow;
}

}  // namespace TrelkEngine
