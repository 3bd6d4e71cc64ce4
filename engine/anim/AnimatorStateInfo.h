#pragma once
// Snapshots of an animator layer: the state it plays and the transition it is in.
// Read them at once: they point into the animator's controller.

#include <cstdint>
#include <string>

namespace engine {

struct AnimatorState;

struct AnimatorStateInfo {
    const AnimatorState* state = nullptr;
    const std::string* layerName = nullptr;
    std::int32_t shortNameHash = 0;
    std::int32_t fullPathHash = 0;  // "Layer.State"
    std::int32_t tagHash = 0;
    // Play-throughs so far: the integer part counts loops, the fraction is the position.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one play-through
    float speed = 1.0f;
    bool loop = false;

    // The state's name, or "Layer.State".
    bool IsName(const std::string& name) const;
    bool IsTag(const std::string& tag) const;
};

struct AnimatorTransitionInfo {
    float normalizedTime = 0.0f;  // 0 at its start, 1 at its end
    float duration = 0.0f;        // seconds
    bool anyState = false;
};

}  // namespace engine
