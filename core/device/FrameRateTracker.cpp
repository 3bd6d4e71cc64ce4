#include "core/device/FrameRateTracker.h"

#include "engine/loop/Time.h"

namespace TrelkEngine {

void FrameRateTracker::Reset() {
    _frameCounter = 0;
    _currentFps = 0.0f;
    _nextMeasureTime = engine::Time::realtimeSinceStartupAsDouble() + _measurePeriod;
}

void FrameRateTracker::Update() {
    ++_frameCounter;
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    if (now > _nextMeasureTime) {
        _currentFps = static_cast<float>(_frameCounter) / _measurePeriod;
        _frameCounter = 0;
        _nextMeasureTime = now + _measurePeriod;
    }
}

}  // namespace TrelkEngine
