/*
 * Turns block requests from many sources into one switch on the UI's event system. Both public
 * overloads build a Source and go through Request, which files it in a shared
 * BooleanStateRequests; that object gets SetInputBlocked to apply a state and _pIsInputBlocked to
 * read it. All state is static and is replaced as a whole by the static reset.
 */
#include "shell/input/UGUIInputBlocker.h"

#include <string>

#include "core/extensions/ExtensionsEngineObjects.h"
#include "devtools/menu/TrelkDebugMenu.h"
#include "devtools/menu/TrelkDebugMenuManager.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventSystem.h"

namespace TrelkEngine {

namespace {

struct State {
    // Doubles as the blocked flag: input counts as blocked exactly while this reference resolves
    // to a live system.
    engine::Ref<engine::EventSystem> blockedEventSystem;
    std::unique_ptr<BooleanStateRequests> blockRequests;
    bool isDebugMenuAdded = false;
};

State& S() {
    static State s;
    // Assigning a fresh State also clears isDebugMenuAdded, so the first request after a reset
    // builds new requests and registers their menu again.
    KELVO_REGISTER_STATIC_RESET("UGUIInputBlocker.state", [] { S() = State{}; });
    return s;
}

const char* BoolText(bool b) { return b ? "True" : "False"; }

}  // namespace

bool UGUIInputBlocker::_pIsInputBlocked() { return S().blockedEventSystem.get() != nullptr; }

engine::EventSystem* UGUIInputBlocker::_pBlockedEventSystem() { return S().blockedEventSystem.get(); }

void UGUIInputBlocker::RequestInputBlocked(bool wantBlocked, const engine::Object* requester, int32_t priority) {
    Request(wantBlocked, BooleanStateRequests::Source(requester), requester ? requester->ToString() : "null",
            priority);
}

void UGUIInputBlocker::RequestInputBlocked(bool wantBlocked, const BooleanStateRequests::Context* requester,
                                           int32_t priority) {
    // A null requester is filed under the default Source; the text "null" goes only to the log.
    Request(wantBlocked,
            requester ? BooleanStateRequests::Source(static_cast<const void*>(requester), requester->ToString())
                      : BooleanStateRequests::Source(),
            requester ? requester->ToString() : "null", priority);
}

void UGUIInputBlocker::Request(bool wantBlocked, const BooleanStateRequests::Source& source,
                               const std::string& text, int32_t priority) {
    engine::Log::Info(std::string(LOG_TAG) + "RequestInputBlocked: " + BoolText(wantBlocked) + " from: " + text +
                      ", priority: " + std::to_string(priority));
    State& s = S();
    // Created on the first request, because the object needs the two callbacks and the static
    // reset may have dropped an earlier one.
    if (!s.blockRequests)
        s.blockRequests = std::make_unique<BooleanStateRequests>([](bool v) { SetInputBlocked(v); },
                                                                 [] { return _pIsInputBlocked(); }, false,
                                                                 BooleanStateRequests::ERequestField::SOURCE);
    s.blockRequests->RequestState(wantBlocked, source, priority, true);
    if (!s.isDebugMenuAdded) {
        s.isDebugMenuAdded = true;
        TrelkDebugMenuManager::RegisterRootDebugMenu(s.blockRequests->CreateDebugMenu("INPUT BLOCKER"));
    }
}

void UGUIInputBlocker::SetInputBlocked(bool wantBlocked) {
    engine::Log::Info(std::string(LOG_TAG) + "SetInputBlocked: " + BoolText(wantBlocked));
    State& s = S();
    if (wantBlocked) {
        // Returning here leaves blockedEventSystem as it was, so _pIsInputBlocked does not report
        // a block that was not applied.
        engine::EventSystem* current = engine::EventSystem::current();
        if (!current) {
            engine::Log::Error(std::string(LOG_TAG) + "SetInputBlocked: No current EventSystem");
            return;
        }
        engine::Log::Info(std::string(LOG_TAG) + "SetInputBlocked: Blocking EventSystem: " +
                          Extensions::GetFullName(current, '/'));
        // Remembered so that unblocking switches on this same system, whatever current() returns
        // by then.
        s.blockedEventSystem = current;
        current->enabled(false);
        return;
    }
    // Null when nothing was blocked or when the blocked system has been destroyed; in both cases
    // there is nothing to switch back on.
    engine::EventSystem* blocked = s.blockedEventSystem.get();
    if (!blocked) {
        engine::Log::Error(std::string(LOG_TAG) + "SetInputBlocked: No blocked EventSystem");
        return;
    }
    engine::Log::Info(std::string(LOG_TAG) + "SetInputBlocked: Unblocking EventSystem: " +
                      Extensions::GetFullName(blocked, '/'));
    // Cleared before enabling, so code that runs as a result of enabling already sees input as
    // unblocked.
    s.blockedEventSystem.Reset();
    blocked->enabled(true);
}

}  // namespace TrelkEngine
