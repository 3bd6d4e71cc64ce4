#pragma once
// Frame clocks. deltaTime reads as the fixed step inside physics callbacks.
// The loop (World) writes these; everyone else reads them.

#include <cstdint>

namespace engine {

class FrameClock;

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void fixedDeltaTime(float v);
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float fixedTime();
    // Real seconds since start-up at the beginning of this frame.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    // Real seconds since start-up now: moves within a frame (the frame clock's own reading).
    static double realtimeNow();
    static std::int64_t frameCount();
    static float timeScale();
    static void timeScale(float v);
    static float maximumDeltaTime();
    static void maximumDeltaTime(float v);
    static bool inFixedTimeStep();

    static void ResetForTests();

private:
    friend class World;
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float fixedDeltaTime = 0.02f;
        double time = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        double realtime = 0.0;
        std::int64_t frameCount = 0;
        float timeScale = 1.0f;
        float maximumDeltaTime = 1.0f / 3.0f;
        bool inFixedStep = false;
        const FrameClock* clock = nullptr;  // the world's, for realtimeNow
    };
    static State& S();
};

}  // namespace engine
