// Audio clips decoded with libsndfile.
//
//   1. Limits and the RIFF chunk check
//   2. Decoding through libsndfile's virtual I/O
//   3. Decoding in the background
//   4. Creation and the device buffer

#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/log/Log.h"
#include "engine/platform/PrivateFiles.h"

namespace engine {
namespace {

constexpr const char* LOG_TAG = "[AudioClip] ";

// ---------------------------------------------------------------------------
// 1. Limits and the RIFF chunk check
// ---------------------------------------------------------------------------

std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// libsndfile shortens a WAV whose data chunk runs past the end of the file and
// plays what is there; a cut-off download would then pass for a short clip.
// Walks the chunk list (bounded by the file size) and refuses a chunk that ends
// beyond the bytes we have.
bool RiffChunksComplete(const std::uint8_t* data, std::size_t size) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return true;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint64_t len = Le32(data + pos + 4);
        const std::uint64_t end = pos + 8 + len + (len & 1);
        const bool isData = std::memcmp(data + pos, "data", 4) == 0;
        if (pos + 8 + len > size) return false;
        if (isData) return true;
        pos = static_cast<std::size_t>(end);
    }
    return false;  // no data chunk at all
}

// ---------------------------------------------------------------------------
// 2. Decoding through libsndfile's virtual I/O (C callbacks: nothing throws)
// ---------------------------------------------------------------------------

struct MemoryFile {
    const std::uint8_t* data;
    sf_count_t size;
    sf_count_t pos;
};

sf_count_t VLength(void* user) { return static_cast<MemoryFile*>(user)->size; }
sf_count_t VSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->size : 0;
    const sf_count_t to = base + offset;
    if (to < 0 || to > f->size) return -1;
    f->pos = to;
    return f->pos;
}
sf_count_t VRead(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, f->size - f->pos));
    if (n > 0) std::memcpy(ptr, f->data + f->pos, static_cast<std::size_t>(n));
    f->pos += n;
    return n;
}
sf_count_t VWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t VTell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

std::shared_ptr<AudioClip> Refuse(const std::string& name, const std::string& why) {
    Log::Error(std::string(LOG_TAG) + "Cannot decode \"" + name + "\": " + why);
    return nullptr;
}

// An open libsndfile reader over bytes in memory, closed with it.
struct Reader {
    MemoryFile mem;
    SF_VIRTUAL_IO io{VLength, VSeek, VRead, VWrite, VTell};
    SF_INFO info{};
    SNDFILE* file = nullptr;
    Reader(const std::uint8_t* data, std::size_t size) : mem{data, static_cast<sf_count_t>(size), 0} {
        file = sf_open_virtual(&io, SFM_READ, &info, &mem);
    }
    ~Reader() {
        if (file) sf_close(file);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
};

// Every check made before the samples are read; empty when the bytes pass.
std::string RefusalBeforeSamples(const std::uint8_t* data, std::size_t size, const Reader* reader) {
    if (!data || size == 0) return "no data";
    if (size > AudioClip::kMaxFileBytes) return "larger than " + std::to_string(AudioClip::kMaxFileBytes) + " bytes";
    if (!RiffChunksComplete(data, size)) return "the file is cut short";
    if (!reader) return {};
    if (!reader->file) return sf_strerror(nullptr);
    const SF_INFO& info = reader->info;
    if (info.channels < 1 || info.channels > 2)
        return std::to_string(info.channels) + " channels (mono and stereo only)";
    if (info.samplerate < 1 || info.samplerate > AudioClip::kMaxFrequency)
        return "a sample rate of " + std::to_string(info.samplerate);
    if (info.frames <= 0) return "no samples";
    const auto total = static_cast<std::uint64_t>(info.frames) * static_cast<std::uint64_t>(info.channels);
    if (total > AudioClip::kMaxDecodedBytes / sizeof(float))
        return "more than " + std::to_string(AudioClip::kMaxDecodedBytes) + " bytes of samples";
    return {};
}

// Reads every sample of a checked reader; false when the file ends early.
bool ReadSamples(Reader& r, std::vector<float>& samples) {
    samples.resize(static_cast<std::size_t>(r.info.frames) * static_cast<std::size_t>(r.info.channels));
    const sf_count_t got = sf_readf_float(r.file, samples.data(), r.info.frames);
    if (got != r.info.frames) return false;
    for (float& s : samples)
        if (!std::isfinite(s)) s = 0.0f;
    return true;
}

// The file's bytes, or why they cannot be had (the engine's whole-file reader:
// a regular file, no longer than a clip may be).
std::string ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::string text, error;
    if (!PrivateFiles::ReadAll(path, text, error, AudioClip::kMaxFileBytes)) return error;
    bytes.assign(text.begin(), text.end());
    return {};
}

}  // namespace

const char* AudioClipLoadTypeName(AudioClipLoadType t) {
    switch (t) {
        case AudioClipLoadType::DecompressOnLoad: return "DecompressOnLoad";
        case AudioClipLoadType::CompressedInMemory: return "CompressedInMemory";
        case AudioClipLoadType::Streaming: return "Streaming";
    }
    return "DecompressOnLoad";
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::uint8_t* data, std::size_t size, std::string name) {
    if (std::string why = RefusalBeforeSamples(data, size, nullptr); !why.empty()) return Refuse(name, why);
    Reader reader(data, size);
    if (std::string why = RefusalBeforeSamples(data, size, &reader); !why.empty()) return Refuse(name, why);
    std::vector<float> samples;
    if (!ReadSamples(reader, samples)) return Refuse(name, "the file is cut short");
    return std::make_shared<AudioClip>(PassKey{}, std::move(name), reader.info.channels, reader.info.samplerate,
                                       std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path, std::string name) {
    if (name.empty()) name = std::filesystem::path(path).stem().string();
    std::vector<std::uint8_t> bytes;
    if (std::string why = ReadWholeFile(path, bytes); !why.empty()) return Refuse(name, why);
    return FromBytes(bytes.data(), bytes.size(), std::move(name));
}

// ---------------------------------------------------------------------------
// 3. Decoding in the background
// ---------------------------------------------------------------------------

// A long clip is decoded in parts, each by its own reader seeking to where its
// part starts (libsndfile seeks to the exact frame, decoding from before it as
// the format needs), so the parts are the samples one reader would give.
constexpr int kMaxDecodeParts = 4;
constexpr int kSecondsPerPart = 3;

struct AudioClip::Pending {
    std::vector<std::uint8_t> bytes;  // the file, kept for the decoding threads
    std::vector<float> samples;       // sized before the threads start; each writes its own range
    std::vector<char> partOk;
    std::atomic<std::size_t> partsDone{0};  // each part counts itself once its range is written, or has failed
    std::vector<std::thread> workers;
    // Any thread may ask.
    audio_detail::SamplesState State() const {
        if (partsDone.load(std::memory_order_acquire) != partOk.size()) return audio_detail::SamplesState::Writing;
        return std::all_of(partOk.begin(), partOk.end(), [](char ok) { return ok != 0; })
                   ? audio_detail::SamplesState::Ready
                   : audio_detail::SamplesState::Failed;
    }
    ~Pending() {
        for (std::thread& w : workers)
            if (w.joinable()) w.join();
    }
};

struct AudioClip::Prepared {
    std::string name;
    std::string refusal;  // empty when the file and its header passed
    int channels = 0;
    int frequency = 0;
    sf_count_t frames = 0;
    std::unique_ptr<Pending> pending;
};

// Touches no shared state (no asset is made, nothing is logged), so any thread may call it.
AudioClip::PreparedPtr AudioClip::Prepare(const std::string& path, std::string name, bool decodeHere) {
    PreparedPtr prepared(new Prepared);
    prepared->name = name.empty() ? std::filesystem::path(path).stem().string() : std::move(name);
    auto pending = std::make_unique<Pending>();
    std::vector<std::uint8_t>& bytes = pending->bytes;
    if (std::string why = ReadWholeFile(path, bytes); !why.empty()) {
        prepared->refusal = std::move(why);
        return prepared;
    }
    if (std::string why = RefusalBeforeSamples(bytes.data(), bytes.size(), nullptr); !why.empty()) {
        prepared->refusal = std::move(why);
        return prepared;
    }
    int channels = 0, frequency = 0;
    sf_count_t frames = 0;
    {
        Reader header(bytes.data(), bytes.size());
        if (std::string why = RefusalBeforeSamples(bytes.data(), bytes.size(), &header); !why.empty()) {
            prepared->refusal = std::move(why);
            return prepared;
        }
        channels = header.info.channels;
        frequency = header.info.samplerate;
        frames = header.info.frames;
    }
    Pending* p = pending.get();
    p->samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    const auto parts = static_cast<int>(
        std::clamp<sf_count_t>(frames / (static_cast<sf_count_t>(kSecondsPerPart) * frequency), 1, kMaxDecodeParts));
    p->partOk.assign(static_cast<std::size_t>(parts), 0);
    // The threads touch only the pending record; the clip joins them before reading it.
    for (int part = 0; part < parts; ++part) {
        const sf_count_t from = frames * part / parts, to = frames * (part + 1) / parts;
        auto decode = [p, part, from, to, frames, channels] {
            struct Counted {
                Pending* p;
                ~Counted() { p->partsDone.fetch_add(1, std::memory_order_release); }
            } counted{p};
            try {
                Reader r(p->bytes.data(), p->bytes.size());
                if (!r.file || r.info.frames != frames || r.info.channels != channels) return;
                if (from > 0 && sf_seek(r.file, from, SEEK_SET) != from) return;
                float* out = p->samples.data() + from * channels;
                if (sf_readf_float(r.file, out, to - from) != to - from) return;
                for (float* s = out; s != out + (to - from) * channels; ++s)
                    if (!std::isfinite(*s)) *s = 0.0f;
                p->partOk[static_cast<std::size_t>(part)] = 1;
            } catch (...) {
                // Reported by Finish as a failed decode.
            }
        };
        if (decodeHere) {
            decode();
            continue;
        }
        try {
            p->workers.emplace_back(decode);
        } catch (const std::system_error&) {
            // No thread to be had: this part is decoded here and now.
            decode();
        }
    }
    prepared->channels = channels;
    prepared->frequency = frequency;
    prepared->frames = frames;
    prepared->pending = std::move(pending);
    return prepared;
}

void AudioClip::PreparedDeleter::operator()(Prepared* p) const { delete p; }

std::shared_ptr<AudioClip> AudioClip::FromPrepared(PreparedPtr prepared) {
    if (!prepared) return nullptr;
    if (!prepared->refusal.empty()) return Refuse(prepared->name, prepared->refusal);
    auto clip = std::make_shared<AudioClip>(PassKey{}, std::move(prepared->name), prepared->channels,
                                            prepared->frequency, std::vector<float>{});
    clip->frames_ = prepared->frames;
    clip->pending_ = std::move(prepared->pending);
    clip->LendForEarlyCopy();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFileInBackground(const std::string& path, std::string name) {
    return FromPrepared(Prepare(path, std::move(name)));
}

void AudioClip::Finish() const {
    TakeBackSamples(/*abandon=*/false);  // the samples move below
    for (std::thread& w : pending_->workers) w.join();
    if (pending_->State() == audio_detail::SamplesState::Ready) {
        data_ = std::move(pending_->samples);
    } else {
        Log::Error(std::string(LOG_TAG) + "Cannot decode \"" + name() + "\": the file is cut short; it plays as silence");
        data_.assign(static_cast<std::size_t>(frames_ * channels_), 0.0f);
    }
    pending_.reset();
}

// ---------------------------------------------------------------------------
// 4. Creation and the device buffer
// ---------------------------------------------------------------------------

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::int64_t frames, int channels, int frequency,
                                             const std::vector<float>& interleaved) {
    if (frames <= 0 || channels < 1 || channels > 2 || frequency < 1 || frequency > kMaxFrequency ||
        static_cast<std::uint64_t>(frames) * static_cast<std::uint64_t>(channels) > kMaxDecodedBytes / sizeof(float)) {
        Log::Error(std::string(LOG_TAG) + "Create: bad length, channels or frequency for \"" + name + "\"");
        return nullptr;
    }
    std::vector<float> data(static_cast<std::size_t>(frames * channels), 0.0f);
    std::copy_n(interleaved.begin(), std::min(interleaved.size(), data.size()), data.begin());
    return std::make_shared<AudioClip>(PassKey{}, std::move(name), channels, frequency, std::move(data));
}

AudioClip::AudioClip(PassKey, std::string name, int channels, int frequency, std::vector<float> samples)
    : Asset(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(static_cast<std::int64_t>(samples.size()) / channels),
      data_(std::move(samples)) {}

AudioClip::~AudioClip() {
    TakeBackSamples(/*abandon=*/true);
    pending_.reset();  // joins a decode still running
    audio_detail::DeleteBuffer(buffer_);
    if (early_) audio_detail::DeleteBuffer(early_->made);  // made and never used
}

// While the device opens in the background, its opening thread may copy the
// samples to the device as soon as they are all decoded, so first play need not.
void AudioClip::LendForEarlyCopy() {
    if (!audio_detail::OpenPending()) return;
    auto b = std::make_shared<audio_detail::EarlyBuffer>();
    b->frames = frames_;
    b->channels = channels_;
    b->frequency = frequency_;
    if (pending_) {
        const Pending* p = pending_.get();
        b->samples = p->samples.data();
        b->state = [p] { return p->State(); };
    } else {
        b->samples = data_.data();
    }
    if (audio_detail::QueueEarlyBuffer(b)) early_ = std::move(b);
}

void AudioClip::TakeBackSamples(bool abandon) const {
    if (!early_) return;
    std::lock_guard<std::mutex> hold(early_->lock);
    early_->samples = nullptr;
    early_->state = nullptr;
    if (abandon) early_->abandoned = true;
}

audio_detail::AlId AudioClip::DeviceBuffer() {
    if (early_ && audio_detail::Ensure()) {
        // The open has completed: the early copy, if one was made, is this clip's buffer.
        if (!audio_detail::Valid(buffer_)) buffer_ = early_->made;
        else audio_detail::DeleteBuffer(early_->made);
        early_.reset();
    }
    Ready();
    if (!audio_detail::Valid(buffer_)) buffer_ = audio_detail::NewBuffer(data_.data(), frames_, channels_, frequency_);
    return buffer_;
}

}  // namespace engine
