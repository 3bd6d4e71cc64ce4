#pragma once
// Rates the device's processor count, system memory and graphics memory
// against fixed benchmark tiers: below the first tier in proportion to it,
// between tiers a linear blend, above the last in proportion to it (so
// better devices score above 1000). The overall score is the mean of the three.

#include <cstdint>
#include <vector>

namespace TrelkEngine {

class DeviceAnalyser {
public:
    class Benchmark {
    public:
        Benchmark(int benchmarkScore, int numProcessors, int systemMemory, int graphicsMemory)
            : _benchmarkScore(benchmarkScore),
              _numProcessors(numProcessors),
              _systemMemory(systemMemory),
              _graphicsMemory(graphicsMemory) {}
        int _benchmarkScore;
        int _numProcessors;
        int _systemMemory;    // MB
        int _graphicsMemory;  // MB
    };

    // Ascending tiers; this platform rates against the Android table.
    static const std::vector<Benchmark>& ANDROID_BENCHMARKS();
    static const std::vector<Benchmark>& IOS_BENCHMARKS();

    // Reads the device and sets the four scores.
    void CalculateScores();
    // The same against a given table (an empty one changes nothing).
    void CalculateScores(const std::vector<Benchmark>& tiers, int processors, int systemMemoryMB, int graphicsMemoryMB);

    float _pOverallScore() const { return _overallScore; }
    float _pProcessorScore() const { return _processorScore; }
    float _pRAMScore() const { return _ramScore; }
    float _pGraphicsRAMScore() const { return _graphicsRamScore; }

private:
    float _overallScore = 0.0f;
    float _processorScore = 0.0f;
    float _ramScore = 0.0f;
    float _graphicsRamScore = 0.0f;
};

}  // namespace TrelkEngine
