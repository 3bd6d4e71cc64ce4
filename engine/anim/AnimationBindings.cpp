/*
 * Connects clips to live objects: property names lead to setters, and event names lead to
 * handlers. ClipBindingCache resolves each curve's property to a binding index once, and Set then
 * writes through that index without comparing strings. The indices are positions in a vector, so
 * the version counter has to move with every change to the bindings, or cached slots would address
 * the wrong setter. WrapClipTime turns a running play time into a time inside the clip.
 */
#include "engine/anim/AnimationBindings.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/Object.h"

namespace engine {

void AnimationBindings::Bind(const std::string& property, Setter setter) {
    ++version_;
    for (auto& e : entries_) {
        if (e.property == property) {
            // Rebinding replaces the setter in place, so the indices of all bindings stay as they
            // were.
            e.setter = std::move(setter);
            return;
        }
    }
    entries_.push_back(Entry{property, std::move(setter)});
}

void AnimationBindings::Unbind(const std::string& property) {
    ++version_;
    // Erasing shifts later bindings down: with A, B, C bound, removing A moves C from index 2 to
    // 1. The version bump above makes caches look their indices up again.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return e.property == property; }),
                   entries_.end());
}

void AnimationBindings::Clear() {
    ++version_;
    entries_.clear();
}

int AnimationBindings::Find(const std::string& property) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].property == property) return static_cast<int>(i);
    return -1;
}

void AnimationBindings::Set(int index, float value) const {
    // The -1 that Find gives for an unbound property may be passed straight in and is ignored
    // here.
    if (index < 0 || index >= count()) return;
    const Setter& s = entries_[static_cast<std::size_t>(index)].setter;
    if (s) s(value);
}

AnimationEventHandlers::Entry* AnimationEventHandlers::FindEntry(const std::string& name) {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

EventHandle AnimationEventHandlers::Add(const std::string& functionName, Handler handler) {
    Entry* e = FindEntry(functionName);
    if (!e) {
        // The Event lives on the heap, so its address holds when entries_ grows. A handler that
        // registers a new name during Dispatch therefore does not move the Event being invoked.
        entries_.push_back(Entry{functionName, std::make_unique<Event<const AnimationEvent&>>()});
        e = &entries_.back();
    }
    return e->handlers->Add(std::move(handler));
}

EventHandle AnimationEventHandlers::Add(const std::string& functionName, std::function<void()> handler) {
    return Add(functionName, Handler([h = std::move(handler)](const AnimationEvent&) {
                   // Calling an empty std::function throws, so an empty handler is registered but
                   // does nothing.
                   if (h) h();
               }));
}

EventHandle AnimationEventHandlers::Add(const std::string& functionName, const Object* owner,
                                        std::function<void()> handler) {
    if (!owner) return Add(functionName, std::move(handler));
    // The lambda captures the liveness record and not the owner, so the check at dispatch never
    // dereferences owner. A skipped handler still counts as registered until it is removed, so it
    // alone keeps Has true.
    return Add(functionName, Handler([life = owner->liveness(), h = std::move(handler)](const AnimationEvent&) {
                   if (life->alive && h) h();
               }));
}

bool AnimationEventHandlers::Remove(EventHandle handle) {
    for (auto& e : entries_)
        if (e.handlers->Remove(handle)) return true;
    return false;
}

void AnimationEventHandlers::Clear() {
    // Only the handlers go. The entries and their Events stay, so clearing from inside a handler
    // does not destroy the Event that is running.
    for (auto& e : entries_) e.handlers->Clear();
}

bool AnimationEventHandlers::Has(const std::string& functionName) const {
    for (const auto& e : entries_)
        if (e.name == functionName) return !e.handlers->Empty();
    return false;
}

bool AnimationEventHandlers::Dispatch(const AnimationEvent& event, const std::string& clipName) {
    Entry* e = FindEntry(event.functionName);
    if (e && !e->handlers->Empty()) {
        // The Event walks a snapshot, so handlers may add and remove handlers.
        e->handlers->Invoke(event);
        return true;
    }
    if (std::find(warned_.begin(), warned_.end(), event.functionName) == warned_.end()) {
        warned_.push_back(event.functionName);
        Log::Warning("[Animation] AnimationEvent '" + event.functionName + "' of clip '" + clipName +
                     "' has no handler");
    }
    return false;
}

namespace detail {

void ClipBindingCache::Refresh(const AnimationClip* c, const AnimationBindings& bindings) {
    // A null clip never matches, so it always falls through and leaves slots empty.
    if (c == clip && c && c->version() == clipVersion && bindings.version() == bindingsVersion) return;
    clip = c;
    clipVersion = c ? c->version() : 0;
    bindingsVersion = bindings.version();
    slots.clear();
    if (!c) return;
    // slots runs parallel to the clip's curves: slots[i] is the binding of curves()[i], or -1 when
    // that property is unbound.
    for (const auto& curve : c->curves()) slots.push_back(bindings.Find(curve.property));
}

double WrapClipTime(const AnimationClip& clip, double time) {
    const double len = clip.length();
    // Written as a negated comparison so that NaN is caught too; fmod by a zero length would give
    // NaN.
    if (!(len > 0.0)) return 0.0;
    switch (clip.wrapMode()) {
        case WrapMode::Loop: {
            // fmod keeps the sign of its first argument. With length 2, a time of -0.5 gives -0.5
            // and is lifted to 1.5, while a time of 4 gives 0 and is returned as 2.
            double t = std::fmod(time, len);
            if (t < 0.0) t += len;
            // The loop's last frame shows the end, not the start again.
            return (t == 0.0 && time > 0.0) ? len : t;
        }
        case WrapMode::PingPong: {
            // One period is a run forwards and a run back. With length 2, time 3 lies in the
            // backward half and maps to 4 - 3 = 1.
            double t = std::fmod(time, 2.0 * len);
            if (t < 0.0) t += 2.0 * len;
            return t <= len ? t : 2.0 * len - t;
        }
        default: return std::clamp(time, 0.0, len);
    }
}

}  // namespace detail
}  // namespace engine
