/*
 * Turns the winning boolean request into calls on the overlay screen. The constructor gives the
 * base class two lambdas, one that applies a state and one that reads it back. Since the state is
 * read from the screen itself, an overlay closed by other means reads as not showing.
 */
#include "shell/screens/ScreenOverlayRequests.h"

#include "core/patterns/Facades.h"
#include "engine/log/Log.h"
#include "shell/screens/ScreenBase.h"
#include "shell/screens/ScreenFacade.h"

namespace TrelkEngine {

ScreenOverlayRequests::ScreenOverlayRequests(ScreenBase* overlay, ERequestField requestIdFields)
    : BooleanStateRequests(
          // A handle, so a destroyed overlay reads as missing rather than dangling.
          [ref = engine::Ref<ScreenBase>(overlay)](bool state) { SetOverlayState(ref.get(), state); },
          [ref = engine::Ref<ScreenBase>(overlay)] { return GetOverlayState(ref.get()); }, false, requestIdFields) {}

void ScreenOverlayRequests::SetOverlayState(ScreenBase* overlay, bool wantShowing) {
    if (!engine::IsAlive(overlay)) return;
    const bool showing = overlay->_pIsShowing();
    // Acts only when wish and state differ, so asking twice for a shown overlay opens no second
    // popup.
    if (wantShowing && !showing) {
        ScreenFacade* facade = Facades<ScreenFacade>::Instance();
        if (!facade) {
            engine::Log::Error("[ScreenOverlayRequests] SetOverlayState: No screen facade registered", overlay);
            return;
        }
        facade->ShowPopupOverlay(overlay);
    } else if (!wantShowing && showing) {
        overlay->EndFlow();
    }
}

bool ScreenOverlayRequests::GetOverlayState(const ScreenBase* overlay) {
    return engine::IsAlive(overlay) && overlay->_pIsShowing();
}

}  // namespace TrelkEngine
