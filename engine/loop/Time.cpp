/*
 * Holds one shared set of clock values that World advances at the start of each step and the rest
 * of the engine reads. While World runs a fixed step, the scaled time and both deltas answer with
 * the fixed clock instead, so the same script code works in either callback. Setters silently keep
 * the old value when given one out of range.
 */
#include "engine/loop/Time.h"

#include <cmath>

#include "engine/loop/World.h"

namespace engine {

Time::State& Time::S() {
    static State s;
    return s;
}

float Time::deltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
float Time::unscaledDeltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
void Time::fixedDeltaTime(float v) {
    // Zero must stay out: World subtracts this value in a loop until the accumulated time is used
    // up, and would not finish.
    if (std::isfinite(v) && v > 0.0f) S().fixedDeltaTime = v;
}
float Time::time() { return static_cast<float>(S().inFixedStep ? S().fixedTime : S().time); }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
double Time::timeAsDouble() { return S().inFixedStep ? S().fixedTime : S().time; }
double Time::unscaledTimeAsDouble() { return S().unscaledTime; }
float Time::fixedTime() { return static_cast<float>(S().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(S().realtime); }
double Time::realtimeSinceStartupAsDouble() { return S().realtime; }
double Time::realtimeNow() { return S().realtime + (S().clock ? S().clock->SinceFrameStart() : 0.0); }
std::int64_t Time::frameCount() { return S().frameCount; }
float Time::timeScale() { return S().timeScale; }
void Time::timeScale(float v) {
    // Zero is allowed and freezes scaled time while real time goes on.
    if (std::isfinite(v) && v >= 0.0f) S().timeScale = v;
}
float Time::maximumDeltaTime() { return S().maximumDeltaTime; }
void Time::maximumDeltaTime(float v) {
    if (std::isfinite(v) && v > 0.0f) S().maximumDeltaTime = v;
}
bool Time::inFixedTimeStep() { return S().inFixedStep; }
void Time::ResetForTests() { S() = State{}; }

}  // namespace engine
