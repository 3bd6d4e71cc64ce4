#pragma once
// Audio clips: decoded samples with their frequency and channel count.
//
//   auto clip = engine::AudioClip::FromFile(path);          // WAV, FLAC, Ogg Vorbis
//   if (clip) source->clip(clip);
//   auto tone = engine::AudioClip::Create("Tone", frames, 1, 48000, samples);
//
// Files and bytes are outside input: they are decoded with libsndfile and
// refused (logged error, null) when they are larger than kMaxFileBytes, decode
// to more than kMaxDecodedBytes of samples, carry more than two channels, end
// before the length their header announces, or are no audio at all. A clip is
// a named asset (Resources::RegisterAsset) whose byte size is its samples.
// The samples stay in memory as 32-bit floats, interleaved; the device copy is
// made on first play and again after the device reopens.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/detail/AlDevice.h"
#include "engine/resources/Asset.h"

namespace engine {

enum class AudioClipLoadType : std::uint8_t { DecompressOnLoad, CompressedInMemory, Streaming };
const char* AudioClipLoadTypeName(AudioClipLoadType t);

class AudioClip final : public Asset {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    static constexpr std::size_t kMaxFileBytes = 32u << 20;
    static constexpr std::size_t kMaxDecodedBytes = 128u << 20;
    static constexpr int kMaxFrequency = 192000;

    // A clip from interleaved samples (frames x channels floats); null with an error on bad sizes.
    static std::shared_ptr<AudioClip> Create(std::string name, std::int64_t frames, int channels, int frequency,
                                             const std::vector<float>& interleaved);
    // Named after the file's stem unless `name` is given.
    static std::shared_ptr<AudioClip> FromFile(const std::string& path, std::string name = {});
    static std::shared_ptr<AudioClip> FromBytes(const std::uint8_t* data, std::size_t size, std::string name);

    AudioClip(PassKey, std::string name, int channels, int frequency, std::vector<float> samples);
    ~AudioClip() override;

    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames per channel.
    std::int64_t samples() const { return frames_; }
    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0.0f; }
    AudioClipLoadType loadType() const { return AudioClipLoadType::DecompressOnLoad; }
    std::int64_t memoryBytes() const override {
        return static_cast<std::int64_t>(data_.size() * sizeof(float));
    }
    // Interleaved samples.
    const std::vector<float>& data() const { return data_; }

    // The device buffer, made on demand (audio module use).
    audio_detail::AlId DeviceBuffer();

private:
    int channels_;
    int frequency_;
    std::int64_t frames_;
    std::vector<float> data_;
    audio_detail::AlId buffer_;
};

}  // namespace engine
