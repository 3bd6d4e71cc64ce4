#pragma once
// The network clock's developer page "TIME": the cached device/server pair
// and both "now"s (with "Refresh Info"), "Use Internet [X]" / "Use Internet
// [  ]" switching the clock between the server and the device clock, and
// "Force Sync", which asks for a sync at the clock's next frame (periodic and
// forced syncs run only once the first sync has ended).
//
// Each clock registers its own page when it wakes and unregisters it when it
// is destroyed; the page reaches its clock weakly and shows nothing once the
// clock is gone.

#include <string>

#include "devtools/menu/TrelkDebugMenu.h"
#include "engine/object/Ref.h"

namespace TrelkEngine {

class InternetTime;

class InternetTimeDebugMenu : public TrelkDebugMenu {
public:
    static constexpr const char* MENU_NAME = "TIME";

    explicit InternetTimeDebugMenu(InternetTime& clock);

    // "Cached:\n\tDevice: ...\n\tInternet: ...\nNow:\n\tDevice: ...\n\tInternet: ...".
    std::string GetInfoText() const;

private:
    engine::Ref<InternetTime> _clock;
};

}  // namespace TrelkEngine
