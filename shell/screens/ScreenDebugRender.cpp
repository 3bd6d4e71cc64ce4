// The immediate-mode debug views of flows and the facade (drawn from an OnGUI).
#include <string>

#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"
#include "shell/screens/ScreenBase.h"
#include "shell/screens/ScreenFacade.h"
#include "shell/screens/ScreenFlow.h"

namespace TrelkEngine {

namespace {
// A missing screen gives an empty string, so its box is still drawn, without text.
std::string NameOf(const ScreenBase* screen) { return screen ? screen->_pScreenName() : std::string(); }
}  // namespace

// With lineHeight 25 a move draws the incoming screen at y 12 (25 / 2 in integers) and the
// outgoing one at 37, while a resting flow draws one box at 25. History rows start at 75 in both
// cases.
void ScreenFlow::DebugRender(int leftX, int topY, int columnWidth, int lineHeight) {
    // topY only seeds the rectangle: the rows below sit at fixed heights.
    engine::Rect r{static_cast<float>(leftX), static_cast<float>(topY), static_cast<float>(columnWidth),
                   static_cast<float>(lineHeight)};
    if (_pIsTransitioning()) {
        r.y = static_cast<float>(lineHeight / 2);
        engine::GUI::Box(r, NameOf(_screenTransition._pScreenIn()));
        r.y += static_cast<float>(lineHeight);
        engine::GUI::Box(r, NameOf(_screenTransition._pScreenOut()));
    } else {
        r.y = static_cast<float>(lineHeight);
        engine::GUI::Box(r, NameOf(_currentScreen.get()));
    }
    r.y = static_cast<float>(3 * lineHeight);
    // Counts down from the end, so the screen that going back returns to comes first.
    for (std::size_t i = _screenHistory.size(); i-- > 0;) {
        const ScreenBase* s = _screenHistory[i].get();
        engine::GUI::Box(r, s ? s->_pScreenName() : std::string("null"));
        r.y += static_cast<float>(lineHeight);
    }
}

// Each active flow gets a 180-wide column in depth order: x 25, 205, 385. A null entry takes up no
// column.
void ScreenFacade::DebugRender() {
    int leftX = 25;
    for (ScreenFlow* flow : _activeScreenFlows) {
        if (!flow) continue;
        flow->DebugRender(leftX, 25, 180, 25);
        leftX += 180;
    }
}

}  // namespace TrelkEngine
