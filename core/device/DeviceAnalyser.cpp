#include "core/device/DeviceAnalyser.h"

#include "engine/platform/SystemInfo.h"

namespace TrelkEngine {

namespace {

// One measure against the tiers; value(t) is the tier's figure for that measure.
template <typename Value>
float Rate(const std::vector<DeviceAnalyser::Benchmark>& tiers, float v, Value value) {
    const auto& first = tiers.front();
    const auto& last = tiers.back();
    const float x0 = static_cast<float>(value(first));
    if (v < x0) return v / x0 * static_cast<float>(first._benchmarkScore);
    if (v == x0) return static_cast<float>(first._benchmarkScore);
    for (std::size_t i = 1; i < tiers.size(); ++i) {
        const float lo = static_cast<float>(value(tiers[i - 1])), hi = static_cast<float>(value(tiers[i]));
        if (v > lo && v <= hi) {
            const float s0 = static_cast<float>(tiers[i - 1]._benchmarkScore);
            const float s1 = static_cast<float>(tiers[i]._benchmarkScore);
            return s0 + (v - lo) / (hi - lo) * (s1 - s0);
        }
    }
    return v / static_cast<float>(value(last)) * static_cast<float>(last._benchmarkScore);
}

}  // namespace

const std::vector<DeviceAnalyser::Benchmark>& DeviceAnalyser::ANDROID_BENCHMARKS() {
    static const std::vector<Benchmark> tiers = {{250, 2, 500, 128}, {500, 4, 2000, 512}, {1000, 8, 3000, 1024}};
    return tiers;
}

const std::vector<DeviceAnalyser::Benchmark>& DeviceAnalyser::IOS_BENCHMARKS() {
    static const std::vector<Benchmark> tiers = {{250, 1, 500, 128}, {1000, 2, 1000, 250}};
    return tiers;
}

void DeviceAnalyser::CalculateScores() {
    CalculateScores(ANDROID_BENCHMARKS(), engine::SystemInfo::processorCount(), engine::SystemInfo::systemMemorySize(),
                    engine::SystemInfo::graphicsMemorySize());
}

void DeviceAnalyser::CalculateScores(const std::vector<Benchmark>& tiers, int processors, int systemMemoryMB,
                                     int graphicsMemoryMB) {
    if (tiers.empty()) return;
    _processorScore = Rate(tiers, static_cast<float>(processors), [](const Benchmark& b) { return b._numProcessors; });
    _ramScore = Rate(tiers, static_cast<float>(systemMemoryMB), [](const Benchmark& b) { return b._systemMemory; });
    _graphicsRamScore =
        Rate(tiers, static_cast<float>(graphicsMemoryMB), [](const Benchmark& b) { return b._graphicsMemory; });
    _overallScore = (_processorScore + _ramScore + _graphicsRamScore) / 3.0f;
}

}  // namespace TrelkEngine
