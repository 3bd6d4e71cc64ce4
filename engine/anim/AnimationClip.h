#pragma once
// An animation clip: float curves keyed by property name, plus timed events.
//
// A clip is data; it knows nothing of the objects it animates. A player binds
// property names to setters (see AnimationBindings) and samples the clip's
// curves through them. Events name a handler; the player that crosses an
// event's time calls the handlers registered under that name.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/resources/Asset.h"

namespace engine {

struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
};

struct AnimationClipCurve {
    std::string property;
    AnimationCurve curve;
};

class AnimationClip : public Asset {
public:
    explicit AnimationClip(std::string name = {});

    // Sets the curve of a property (replacing an earlier one); an empty curve removes it.
    void SetCurve(const std::string& property, AnimationCurve curve);
    const AnimationCurve* GetCurve(const std::string& property) const;
    void ClearCurves();
    const std::vector<AnimationClipCurve>& curves() const { return curves_; }

    // Events stay sorted by time (equal times keep the order they were added in).
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Seconds: the explicit length when one was set, else the last key or event time.
    float length() const;
    void length(float seconds);

    // Default behaves as Once.
    WrapMode wrapMode() const { return wrapMode_; }
    void wrapMode(WrapMode mode) { wrapMode_ = mode; }
    bool isLooping() const { return wrapMode_ == WrapMode::Loop || wrapMode_ == WrapMode::PingPong; }

    float frameRate() const { return frameRate_; }
    void frameRate(float fps) { frameRate_ = fps; }

    // Changes with every edit of curves or events, so players can cache bindings.
    std::uint32_t version() const { return version_; }

    std::int64_t memoryBytes() const override;

private:
    std::vector<AnimationClipCurve> curves_;
    std::vector<AnimationEvent> events_;
    float length_ = -1.0f;  // < 0: derived
    WrapMode wrapMode_ = WrapMode::Default;
    float frameRate_ = 60.0f;
    std::uint32_t version_ = 0;
};

}  // namespace engine
