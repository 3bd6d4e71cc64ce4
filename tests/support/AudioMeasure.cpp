/*
 * Generates sine tones and measures rendered samples. SineClip and WriteToneFile produce the
 * input; Channel then picks one side out of interleaved stereo, and the mono result goes to Rms,
 * RmsDb or Goertzel. The level functions return -200 for silence, so callers never meet an
 * infinite logarithm.
 */
#include "tests/support/AudioMeasure.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace testing_support {

std::shared_ptr<engine::AudioClip> SineClip(const std::string& name, float hz, float seconds, float amp) {
    // The cast drops any part of a frame.
    const auto frames = static_cast<std::int64_t>(seconds * kAudioRate);
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (std::int64_t i = 0; i < frames; ++i)
        s[static_cast<std::size_t>(i)] =
            amp * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kAudioRate));
    return engine::AudioClip::Create(name, frames, 1, kAudioRate, s);
}

bool WriteToneFile(const std::string& path, int format, int channels, int rate, int frames, float hz, float amp,
                   std::string& error) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) {
        // No handle exists after a failed open, so the reason is asked for with a null one.
        error = sf_strerror(nullptr);
        return false;
    }
    std::vector<float> s(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    // Dividing by the channel count turns a sample index into a frame index: in stereo, samples 6
    // and 7 both belong to frame 3 and get the same value.
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amp * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz *
                                                 static_cast<double>(i / static_cast<std::size_t>(channels)) / rate));
    // In pieces: the Vorbis encoder does not take a long clip in one write.
    constexpr int kPiece = 4096;
    // The offset counts floats but the length counts frames. 10000 frames go out as 4096, 4096 and
    // 1808.
    for (int at = 0; at < frames; at += kPiece)
        sf_writef_float(f, s.data() + static_cast<std::size_t>(at) * static_cast<std::size_t>(channels),
                        std::min(kPiece, frames - at));
    sf_close(f);
    return true;
}

std::vector<float> Channel(const std::vector<float>& lr, int channel, std::size_t from, std::size_t count) {
    std::vector<float> out;
    const std::size_t frames = lr.size() / 2;
    // Comparing i - from with count, rather than i with from + count, keeps the default SIZE_MAX
    // from overflowing. A start past the end yields an empty result.
    for (std::size_t i = from; i < frames && i - from < count; ++i) out.push_back(lr[2 * i + static_cast<std::size_t>(channel)]);
    return out;
}

double Rms(const std::vector<float>& mono) {
    if (mono.empty()) return 0.0;
    double sum = 0.0;
    for (float v : mono) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(mono.size()));
}

double RelativeDb(double rms, double referenceRms) {
    if (rms <= 0.0 || referenceRms <= 0.0) return -200.0;
    // Half the reference level gives about -6.02.
    return 20.0 * std::log10(rms / referenceRms);
}

double RmsDb(const std::vector<float>& mono) {
    const double r = Rms(mono);
    return r > 0.0 ? 20.0 * std::log10(r) : -200.0;
}

double Goertzel(const std::vector<float>& mono, double hz) {
    if (mono.empty()) return 0.0;
    const double w = 2.0 * std::numbers::pi * hz / kAudioRate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (float x : mono) {
        const double s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // Squared magnitude from the last two filter states; rounding can push it just below zero,
    // hence the clamp before the root.
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    // A sine of amplitude A over whole cycles sums to A * N / 2, so 2 / N restores A: 0.5 over
    // 4800 samples gives 1200, then 0.5 again.
    return 2.0 * std::sqrt(std::max(0.0, power)) / static_cast<double>(mono.size());
}

}  // namespace testing_support
