#pragma once
// Internal to persistence/: a no-argument event whose Add first makes sure
// its owner's instance exists, and whose raise runs every listener guarded
// (one that throws is logged and the others still run).

#include <functional>
#include <string_view>

#include "engine/event/Event.h"
#include "engine/loop/detail/Guarded.h"

namespace TrelkEngine::detail {

// Runs every listener of event guarded, in subscription order.
inline void RaiseGuarded(const engine::Event<>& event, std::string_view logTag) {
    event.InvokeEach([logTag](const std::function<void()>& listener) {
        engine::detail::Guarded(nullptr, listener, logTag);
    });
}

class EnsuringEvent {
public:
    explicit EnsuringEvent(void (*ensureInstance)()) : ensureInstance_(ensureInstance) {}

    engine::EventHandle Add(std::function<void()> listener, const void* owner = nullptr, const void* tag = nullptr) {
        if (ensureInstance_) ensureInstance_();
        return event_.Add(std::move(listener), owner, tag);
    }
    bool Remove(engine::EventHandle handle) { return event_.Remove(handle); }
    bool Remove(const void* owner, const void* tag) { return event_.Remove(owner, tag); }
    std::size_t Count() const { return event_.Count(); }
    void Clear() { event_.Clear(); }

    void RaiseGuarded(std::string_view logTag) const { detail::RaiseGuarded(event_, logTag); }

private:
    void (*ensureInstance_)();
    engine::Event<> event_;
};

}  // namespace TrelkEngine::detail
