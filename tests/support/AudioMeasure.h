#pragma once
// Measuring what the loopback device rendered: test tones, RMS levels in
// decibels, and a Goertzel filter that tells apart tones of known frequency.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace testing_support {

// A mono sine clip at 48 kHz, amplitude `amp`.
std::shared_ptr<engine::AudioClip> SineClip(const std::string& name, float hz, float seconds, float amp = 0.5f);
// Writes `frames` of a sine tone (the same on every channel) as a file in the
// given libsndfile format; false, with the library's reason in `error`, when
// it cannot be written.
bool WriteToneFile(const std::string& path, int format, int channels, int rate, int frames, float hz, float amp,
                   std::string& error);

// One channel (0 left, 1 right) of interleaved stereo, frames [from, from + count).
std::vector<float> Channel(const std::vector<float>& lr, int channel, std::size_t from = 0, std::size_t count = SIZE_MAX);

double Rms(const std::vector<float>& mono);
// 20 log10(rms / reference rms); -200 for silence.
double RelativeDb(double rms, double referenceRms);
double RmsDb(const std::vector<float>& mono);

// Amplitude of the component at `hz` (48 kHz samples): a sine of amplitude A reads ~A.
double Goertzel(const std::vector<float>& mono, double hz);

// Sample frames per second of the loopback device.
constexpr int kAudioRate = 48000;

}  // namespace testing_support
