#pragma once
// Boolean requests that show an overlay screen as a popup while the winning
// request wants it, and end its flow when none does. Sources show or hide the
// overlay by filing requests (RequestState).

#include "engine/object/Ref.h"
#include "shell/state/BooleanStateRequests.h"

namespace TrelkEngine {

class ScreenBase;

class ScreenOverlayRequests : public BooleanStateRequests {
public:
    // Default state false; the state is the overlay's showing flag.
    explicit ScreenOverlayRequests(ScreenBase* overlay, ERequestField requestIdFields = ERequestField::SOURCE);
    ScreenOverlayRequests(DSetState setState, DGetState getState, bool defaultState,
                          ERequestField requestIdFields = ERequestField::SOURCE)
        : BooleanStateRequests(std::move(setState), std::move(getState), defaultState, requestIdFields) {}

    // Wanted and not showing: a popup through the registered facade; not wanted and showing: its flow ends.
    static void SetOverlayState(ScreenBase* overlay, bool wantShowing);
    static bool GetOverlayState(const ScreenBase* overlay);
};

}  // namespace TrelkEngine
