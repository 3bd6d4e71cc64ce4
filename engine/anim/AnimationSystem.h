#pragma once
// The animation pass: every clip player and animator of the running world,
// stepped once per frame after the frame's updates and before rendering.
// Players and animators enrol themselves when attached to an object; the pass
// skips those not active and enabled. Handlers called from the pass may
// create and destroy players freely.

namespace engine {

class AnimationDriver {
public:
    virtual ~AnimationDriver() = default;
    // True when the pass should step it now (alive, active and enabled).
    virtual bool WantsAnimationPass() const = 0;
    virtual void AnimationPass(float scaledDelta, float unscaledDelta) = 0;
};

class AnimationSystem {
public:
    static void Register(AnimationDriver* driver);
    static void Unregister(AnimationDriver* driver);
    // Steps every enrolled driver, in the order they enrolled.
    static void Update(float scaledDelta, float unscaledDelta);
    static int driverCount();
    static void ResetForTests();
};

// Time an animator or player follows.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

}  // namespace engine
