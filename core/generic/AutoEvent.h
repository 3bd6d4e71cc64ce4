#pragma once
// An event with two listener lists: persistent listeners, called on every
// raise until removed, and one-shot listeners, called on the next raise only.
//
//   AutoEvent<int> scored;
//   scored._pOnEvent().Add([](int points) { ... });      // every raise
//   scored._pOnNextEvent().Add([](int points) { ... });  // the next one
//   scored.OnEvent(10);
//
// A raise calls the persistent listeners in subscription order, then takes
// the one-shot list (it is empty before the first of them runs) and calls
// what it took. So a one-shot listener that subscribes again while it runs is
// kept for the following raise, a listener may raise the event again, and a
// listener may destroy the event: what is left of that raise is dropped. A
// listener that throws is logged and the others still run. With no listener
// added or removed, a raise allocates nothing.

#include "engine/event/Event.h"
#include "engine/loop/detail/Guarded.h"

namespace TrelkEngine {

template <typename... TArgs>
class AutoEvent {
public:
    static constexpr const char* LOG_TAG = "[AutoEvent] ";
    using Event = engine::Event<TArgs...>;

    AutoEvent() = default;
    AutoEvent(const AutoEvent&) = delete;
    AutoEvent& operator=(const AutoEvent&) = delete;
    ~AutoEvent() {
        for (Raise* r = _raising; r != nullptr; r = r->outer) r->destroyed = true;
    }

    Event& _pOnEvent() { return _onEvent; }
    Event& _pOnNextEvent() { return _onNextEvent; }

    void OnEvent(TArgs... args) {
        Raise raise{_raising};
        _raising = &raise;
        const RaiseScope scope{this, &raise};
        _onEvent.InvokeEach([&](const auto& listener) {
            if (!raise.destroyed) Call(listener, args...);
        });
        if (raise.destroyed || _onNextEvent.Empty()) return;
        // The walk holds its own snapshot; clearing before the first call is the take.
        bool taken = false;
        _onNextEvent.InvokeEach([&](const auto& listener) {
            if (raise.destroyed) return;
            if (!taken) {
                taken = true;
                _onNextEvent.Clear();
            }
            Call(listener, args...);
        });
    }

private:
    // One raise in progress; raises nest when a listener raises again.
    struct Raise {
        Raise* outer = nullptr;
        bool destroyed = false;
    };
    struct RaiseScope {
        AutoEvent* self;
        Raise* raise;
        ~RaiseScope() {
            if (!raise->destroyed) self->_raising = raise->outer;
        }
    };

    template <typename Listener>
    static void Call(const Listener& listener, TArgs&... args) {
        engine::detail::Guarded(
            nullptr, [&] { listener(args...); }, LOG_TAG);
    }

    Event _onEvent;
    Event _onNextEvent;
    Raise* _raising = nullptr;
};

}  // namespace TrelkEngine
