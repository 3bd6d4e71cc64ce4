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
// made on first play and again after the device reopens. A prepared clip
// (FromPrepared) made while the device opens in the background is copied by
// the opening thread instead, once its samples are all decoded.
//
// FromFileInBackground checks the file the same way and reads its header at
// once, then decodes the samples on threads of their own (a long clip in up to
// four parts, each read from its exact first frame), so a start-up does not
// wait for long music: length, channels, frequency and byte size are known at
// once, and the first use of the samples (data, the device buffer) waits for the
// decode. A file whose samples fail to decode after a good header is logged then,
// on the caller's thread, and plays as silence of its announced length.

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
    // As FromFile, with the samples decoded on a background thread (see above).
    static std::shared_ptr<AudioClip> FromFileInBackground(const std::string& path, std::string name = {});

    // FromFileInBackground in two steps, so the file work can run on a thread
    // other than the caller's: Prepare reads and checks the file and its header
    // and starts the decode, touching nothing shared (it makes no asset and logs
    // nothing), so any thread may call it; FromPrepared, on the thread that owns
    // assets, makes the clip, or logs the refusal and gives null, as
    // FromFileInBackground would. A prepared clip dropped unused joins its decode.
    struct Prepared;
    struct PreparedDeleter {
        void operator()(Prepared* p) const;
    };
    using PreparedPtr = std::unique_ptr<Prepared, PreparedDeleter>;
    // `decodeHere` decodes the samples on the calling thread instead (the same
    // samples; a failure is still reported on first use), for a caller that is
    // itself a background thread.
    static PreparedPtr Prepare(const std::string& path, std::string name = {}, bool decodeHere = false);
    static std::shared_ptr<AudioClip> FromPrepared(PreparedPtr prepared);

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
        return frames_ * channels_ * static_cast<std::int64_t>(sizeof(float));
    }
    // Interleaved samples (waiting for a background decode first).
    const std::vector<float>& data() const {
        Ready();
        return data_;
    }

    // The device buffer, made on demand (audio module use).
    audio_detail::AlId DeviceBuffer();

private:
    struct Pending;
    // Joins a background decode, once; logs its failure.
    void Ready() const { if (pending_) Finish(); }
    void Finish() const;
    void LendForEarlyCopy();
    void TakeBackSamples(bool abandon) const;

    int channels_;
    int frequency_;
    std::int64_t frames_;
    mutable std::vector<float> data_;
    audio_detail::AlId buffer_;
    mutable std::unique_ptr<Pending> pending_;
    std::shared_ptr<audio_detail::EarlyBuffer> early_;  // lent to a device still opening
};

}  // namespace engine
