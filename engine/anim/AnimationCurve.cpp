/*
 * Keeps keyframes sorted by time and evaluates the curve between them. Evaluate first folds the
 * time into the key range with WrapTime, then finds the surrounding pair by binary search and
 * blends it with Hermite. The search and the slope divisions rely on keys having strictly
 * increasing times without NaN, so bulk input goes through Normalise and single insertions go
 * through AddKey.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Sorts and drops later keys at a time already taken (and keys at NaN times).
void Normalise(std::vector<Keyframe>& keys) {
    // NaN keys must go before the sort, because NaN comparisons break the ordering
    // std::stable_sort requires.
    keys.erase(std::remove_if(keys.begin(), keys.end(), [](const Keyframe& k) { return std::isnan(k.time); }),
               keys.end());
    // Stability decides which duplicate survives: std::unique keeps the first of each run. Keys
    // (1, 5), (0, 2), (1, 7) become (0, 2), (1, 5).
    std::stable_sort(keys.begin(), keys.end(), ByTime);
    keys.erase(std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
}

float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
    const float dt = k1.time - k0.time;
    if (!(dt > 0.0f)) return k1.value;
    // The basis functions below work on s in 0..1, so slopes per second are scaled by the
    // segment's duration.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    // A step: hold the left value up to the right key.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return time >= k1.time ? k1.value : k0.value;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The four weights belong to the left value, left tangent, right value and right tangent.
    // Between values 0 and 10 with flat tangents, s = 0.25 weighs the right value by 0.15625 and
    // gives 1.5625.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 + (-2.0f * s3 + 3.0f * s2) * k1.value +
           (s3 - s2) * m1;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Normalise(keys_); }

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Normalise(keys_); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope, so the curve shrinks to one key holding
    // valueStart.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // From (0, 0) to (2, 10) the slope is 5 on the two inner sides. The outer tangents stay 0, as
    // no segment uses them.
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return EaseInOut(timeStart, value, timeEnd, value);
}

float AnimationCurve::WrapTime(float time) const {
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    const float span = last - first;
    // A time inside the range, both ends included, takes ClampForever and so passes through
    // unchanged. A looping curve therefore still yields its last key at exactly the last time.
    const WrapMode mode = time < first ? preWrap_ : time > last ? postWrap_ : WrapMode::ClampForever;
    if (!(span > 0.0f)) return first;
    switch (mode) {
        case WrapMode::Loop: {
            // With keys from 1 to 3, time 4.5 gives 1.5 past the first key, so 2.5. Time 0.5 gives
            // -0.5, is lifted to 1.5 and also ends at 2.5.
            float t = std::fmod(time - first, span);
            if (t < 0.0f) t += span;
            return first + t;
        }
        case WrapMode::PingPong: {
            // With keys from 1 to 3 the period is 4: time 4 is 3 into it, on the way back, and
            // maps to 1 + (4 - 3) = 2.
            float t = std::fmod(time - first, 2.0f * span);
            if (t < 0.0f) t += 2.0f * span;
            return first + (t <= span ? t : 2.0f * span - t);
        }
        default: return std::clamp(time, first, last);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    if (std::isnan(time)) time = keys_.front().time;
    // fmod of an infinity is NaN, so infinite times settle on the nearest end key whatever the
    // wrap mode.
    if (!std::isfinite(time)) time = time < 0.0f ? keys_.front().time : keys_.back().time;
    const float t = WrapTime(time);
    // The first key after t; the segment is [it - 1, it].
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (it == keys_.begin()) return keys_.front().value;
    // Reached when t equals the last key's time, which has no key after it.
    if (it == keys_.end()) return keys_.back().value;
    return Hermite(*(it - 1), *it, t);
}

int AnimationCurve::AddKey(float time, float value) {
    const int index = AddKey(Keyframe(time, value));
    // Only the new key is smoothed; its neighbours keep the tangents they had.
    if (index >= 0) SmoothTangents(index);
    return index;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (std::isnan(key.time)) return -1;
    // The insertion point keeps the keys sorted, and it is also the only place where a key of
    // equal time could sit.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    Keyframe moved = key;
    for (int i = 0; i < length(); ++i)
        if (i != index && keys_[static_cast<std::size_t>(i)].time == key.time) moved.time = keys_[static_cast<std::size_t>(index)].time;
    if (std::isnan(moved.time)) moved.time = keys_[static_cast<std::size_t>(index)].time;
    // Erasing first frees the key's own time, so a change of value alone is accepted. With keys at
    // 0, 1 and 2, moving key 0 to 1.5 leaves 1 and 2, inserts between them and returns 1.
    keys_.erase(keys_.begin() + index);
    return AddKey(moved);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index) {
    if (index < 0 || index >= length()) return;
    Keyframe& k = keys_[static_cast<std::size_t>(index)];
    float slope = 0.0f;
    if (index > 0 && index + 1 < length()) {
        const Keyframe& prev = keys_[static_cast<std::size_t>(index - 1)];
        const Keyframe& next = keys_[static_cast<std::size_t>(index + 1)];
        // The slope runs from neighbour to neighbour and ignores the key's own value: (0, 0) and
        // (3, 6) give 2. Times strictly increase, so the divisor is not zero.
        slope = (next.value - prev.value) / (next.time - prev.time);
    }
    k.inTangent = slope;
    k.outTangent = slope;
}

void AnimationCurve::keys(std::vector<Keyframe> value) {
    keys_ = std::move(value);
    Normalise(keys_);
}

}  // namespace engine
