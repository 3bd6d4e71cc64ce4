#pragma once
// Authored float curves: keyframes with tangents, evaluated by cubic Hermite
// interpolation between neighbouring keys.
//
// A key's tangents are slopes (value per second) on either side of it; an
// infinite tangent makes the segment a step that holds the left key's value.
// Outside the keys' time range the curve repeats by its wrap modes. An empty
// curve evaluates to 0, a curve of one key to that key's value. Curves are
// plain values: copying one copies its keys.

#include <initializer_list>
#include <vector>

namespace engine {

// How a curve or clip continues past its ends. Clamp and Once are the same for
// a curve; a clip played Once stops at its end, ClampForever holds its end.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever, Clamp = Once };

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    Keyframe() = default;
    Keyframe(float t, float v) : time(t), value(v) {}
    Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // A straight line between two points (tangents equal to its slope).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: starts and ends at rest.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // The same value between two times.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // The curve's value at `time`. Allocates nothing; NaN reads as the first key's time.
    float Evaluate(float time) const;

    // Adds a key at `time` with tangents smoothed from its neighbours (flat
    // at the ends). Returns its index, or -1 when a key already sits at that time.
    int AddKey(float time, float value);
    // Adds a key with its own tangents; -1 when a key already sits at its time.
    int AddKey(const Keyframe& key);
    // Replaces key `index` by `key` and returns its new index (keys stay
    // sorted); a time taken by another key keeps the old time. -1 for a bad index.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }
    // Sets both tangents of key `index` from its neighbours (flat at the ends).
    void SmoothTangents(int index);

    // Keys sorted by time. Setting replaces them all (sorted; later duplicates of a time dropped).
    const std::vector<Keyframe>& keys() const { return keys_; }
    void keys(std::vector<Keyframe> value);
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

    WrapMode preWrapMode() const { return preWrap_; }
    void preWrapMode(WrapMode mode) { preWrap_ = mode; }
    WrapMode postWrapMode() const { return postWrap_; }
    void postWrapMode(WrapMode mode) { postWrap_ = mode; }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    float WrapTime(float time) const;

    std::vector<Keyframe> keys_;
    WrapMode preWrap_ = WrapMode::ClampForever;
    WrapMode postWrap_ = WrapMode::ClampForever;
};

}  // namespace engine
