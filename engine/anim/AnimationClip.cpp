/*
 * Stores a clip's curves and events and derives its length and memory size from them. Edits to
 * curves, events or the explicit length raise the version, which players compare to decide whether
 * their cached curve bindings still fit. Events are put in time order on insertion, so readers
 * need not sort them.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationClip::AnimationClip(std::string name) : Asset(std::move(name)) {}

void AnimationClip::SetCurve(const std::string& property, AnimationCurve curve) {
    ++version_;
    for (std::size_t i = 0; i < curves_.size(); ++i) {
        if (curves_[i].property != property) continue;
        // Erasing moves later curves down one index, which is why slots cached by curve position
        // depend on the version.
        if (curve.length() == 0) curves_.erase(curves_.begin() + static_cast<std::ptrdiff_t>(i));
        else curves_[i].curve = std::move(curve);
        return;
    }
    if (curve.length() > 0) curves_.push_back(AnimationClipCurve{property, std::move(curve)});
}

const AnimationCurve* AnimationClip::GetCurve(const std::string& property) const {
    for (const auto& c : curves_)
        if (c.property == property) return &c.curve;
    return nullptr;
}

void AnimationClip::ClearCurves() {
    ++version_;
    curves_.clear();
}

void AnimationClip::AddEvent(AnimationEvent event) {
    ++version_;
    // A NaN time would break the ordering that the binary search below relies on, so unusable
    // times become 0.
    if (!std::isfinite(event.time) || event.time < 0.0f) event.time = 0.0f;
    // upper_bound lands after equal times: adding 1.0 to events at 0.5, 1.0 and 2.0 inserts at
    // index 2.
    auto it = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(it, std::move(event));
}

float AnimationClip::length() const {
    if (length_ >= 0.0f) return length_;
    // Curves ending at 1.5 with a last event at 2.0 give 2.0. This walks the curves and events on
    // each call, and a clip with neither has length 0.
    float end = 0.0f;
    for (const auto& c : curves_)
        if (c.curve.length() > 0) end = std::max(end, c.curve.keys().back().time);
    for (const auto& e : events_) end = std::max(end, e.time);
    return end;
}

void AnimationClip::length(float seconds) {
    ++version_;
    // A negative or non-finite value returns the clip to its derived length, while 0 counts as an
    // explicit length.
    length_ = std::isfinite(seconds) && seconds >= 0.0f ? seconds : -1.0f;
}

std::int64_t AnimationClip::memoryBytes() const {
    std::int64_t bytes = 0;
    for (const auto& c : curves_)
        bytes += static_cast<std::int64_t>(c.property.size() + sizeof(Keyframe) * c.curve.keys().size());
    for (const auto& e : events_)
        bytes += static_cast<std::int64_t>(sizeof(AnimationEvent) + e.functionName.size() + e.stringParameter.size());
    return bytes;
}

}  // namespace engine
