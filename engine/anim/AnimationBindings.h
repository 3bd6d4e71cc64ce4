#pragma once
// What players animate and whom their events call.
//
// AnimationBindings maps property names (the names clips key their curves by)
// to setters on live objects. AnimationEventHandlers maps event names to
// handlers, the way an event's function name reaches the matching method of
// the scripts beside the player.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/event/Event.h"

namespace engine {

class Object;

class AnimationBindings {
public:
    using Setter = std::function<void(float)>;

    // Binds (or rebinds) a property name to a setter.
    void Bind(const std::string& property, Setter setter);
    void Unbind(const std::string& property);
    void Clear();
    // Index of the property's binding, -1 when unbound.
    int Find(const std::string& property) const;
    int count() const { return static_cast<int>(entries_.size()); }
    void Set(int index, float value) const;
    // Changes with every Bind and Unbind, so cached lookups know when to refresh.
    std::uint32_t version() const { return version_; }

private:
    struct Entry {
        std::string property;
        Setter setter;
    };
    std::vector<Entry> entries_;
    std::uint32_t version_ = 1;
};

class AnimationEventHandlers {
public:
    using Handler = std::function<void(const AnimationEvent&)>;

    // Several handlers may share a name; they run in the order they were added.
    EventHandle Add(const std::string& functionName, Handler handler);
    EventHandle Add(const std::string& functionName, std::function<void()> handler);
    // Bound to an engine object (the script whose method it calls): once that
    // object is destroyed the handler is skipped, so it never reaches freed memory.
    EventHandle Add(const std::string& functionName, const Object* owner, std::function<void()> handler);
    bool Remove(EventHandle handle);
    void Clear();
    bool Has(const std::string& functionName) const;

    // Runs the handlers of the event's function name. An event nobody handles
    // is an authoring fault: a warning naming the event and its clip is logged
    // once per name, and false is returned.
    bool Dispatch(const AnimationEvent& event, const std::string& clipName);

private:
    struct Entry {
        std::string name;
        std::unique_ptr<Event<const AnimationEvent&>> handlers;
    };
    Entry* FindEntry(const std::string& name);
    std::vector<Entry> entries_;
    std::vector<std::string> warned_;
};

namespace detail {

// Clip curve -> binding index, refreshed only when the clip or the bindings change.
struct ClipBindingCache {
    const AnimationClip* clip = nullptr;
    std::uint32_t clipVersion = 0;
    std::uint32_t bindingsVersion = 0;
    std::vector<int> slots;

    void Refresh(const AnimationClip* c, const AnimationBindings& bindings);
};

// Calls f(event) -> bool (false stops) for each event of `clip` whose time lies in (from, to] of
// the clip's unwrapped play time (also at `from` itself when includeFrom);
// looping clips repeat their events every length. Backwards play fires none.
template <typename F>
void ForEachCrossedEvent(const AnimationClip& clip, double from, double to, bool includeFrom, F&& f) {
    const auto& events = clip.events();
    if (events.empty() || to < from || (to == from && !includeFrom)) return;
    auto crossed = [&](double t) { return (t > from || (includeFrom && t >= from)) && t <= to; };
    const double len = clip.length();
    if (!clip.isLooping() || !(len > 0.0)) {
        for (std::size_t i = 0; i < clip.events().size(); ++i)
            if (crossed(clip.events()[i].time) && !f(clip.events()[i])) return;
        return;
    }
    const double k0 = std::floor(from / len);
    // A frame that spans many loops fires at most a few rounds of events.
    const double k1 = std::min(std::floor(to / len), k0 + 4.0);
    for (double k = k0; k <= k1; k += 1.0)
        for (std::size_t i = 0; i < clip.events().size(); ++i)
            if (crossed(k * len + clip.events()[i].time) && !f(clip.events()[i])) return;
}

// Local clip time for an unwrapped play time under the clip's wrap mode.
double WrapClipTime(const AnimationClip& clip, double time);

}  // namespace detail
}  // namespace engine
