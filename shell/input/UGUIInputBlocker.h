#pragma once
// Switches off the UI's current event system (no control reacts to pointers)
// while at least one source asks for input to be blocked. Only the system that
// was current when blocking began is switched off and later back on; one that
// became current meanwhile, or one destroyed meanwhile, is never touched.
//
// Every request wants "blocked", so priorities never matter here. Without a
// current event system a block is logged and stays filed; it takes effect when
// the standing requests next change.

#include <cstdint>
#include <memory>

#include "engine/object/Object.h"
#include "shell/state/BooleanStateRequests.h"

namespace engine {
class EventSystem;
}

namespace TrelkEngine {

class UGUIInputBlocker {
public:
    static constexpr const char* LOG_TAG = "[UGUIInputBlocker] ";

    static void RequestInputBlocked(bool wantBlocked, const engine::Object* requester, int32_t priority);
    static void RequestInputBlocked(bool wantBlocked, const BooleanStateRequests::Context* requester,
                                    int32_t priority);
    // True while the event system this service switched off is still alive.
    static bool _pIsInputBlocked();
    static engine::EventSystem* _pBlockedEventSystem();

private:
    static void Request(bool wantBlocked, const BooleanStateRequests::Source& source, const std::string& text,
                        int32_t priority);
    static void SetInputBlocked(bool wantBlocked);
};

}  // namespace TrelkEngine
