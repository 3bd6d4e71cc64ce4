#pragma once
// Counts frames over a fixed period of real time and reports the rate of the
// last finished period: whole frames divided by the period (not the exact
// time taken), so it changes only at period ends. No global state.

namespace TrelkEngine {

class FrameRateTracker {
public:
    static constexpr float MEASURE_PERIOD_DEFAULT = 0.5f;

    FrameRateTracker() = default;
    // A period of 0 or less measures over MEASURE_PERIOD_DEFAULT.
    explicit FrameRateTracker(float measurePeriod)
        : _measurePeriod(measurePeriod > 0.0f ? measurePeriod : MEASURE_PERIOD_DEFAULT) {}

    // Counter and rate to 0; the period ends one period from now.
    void Reset();
    // Once per frame.
    void Update();

    float _pCurrentFps() const { return _currentFps; }
    float _pMeasurePeriod() const { return _measurePeriod; }

private:
    float _measurePeriod = MEASURE_PERIOD_DEFAULT;
    int _frameCounter = 0;
    double _nextMeasureTime = 0.0;
    float _currentFps = 0.0f;
};

}  // namespace TrelkEngine
