// libFuzzer harness for the audio clip reader (AudioClip::FromBytes): any
// bytes either are refused or give a clip that keeps its contract (mono or
// stereo, a sane rate, samples that fill the clip, all finite), and a clip's
// samples written out as WAV decode back to the same length. Seeds sit in
// corpus/audio_clip/.
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace {

struct Buffer {
    std::vector<std::uint8_t> bytes;
    sf_count_t pos = 0;
};
sf_count_t Len(void* u) { return static_cast<sf_count_t>(static_cast<Buffer*>(u)->bytes.size()); }
sf_count_t Seek(sf_count_t off, int whence, void* u) {
    auto* b = static_cast<Buffer*>(u);
    b->pos = (whence == SEEK_SET ? 0 : whence == SEEK_CUR ? b->pos : Len(u)) + off;
    return b->pos;
}
sf_count_t Read(void* p, sf_count_t n, void* u) {
    auto* b = static_cast<Buffer*>(u);
    const sf_count_t k = std::max<sf_count_t>(0, std::min(n, Len(u) - b->pos));
    std::memcpy(p, b->bytes.data() + b->pos, static_cast<std::size_t>(k));
    b->pos += k;
    return k;
}
sf_count_t Write(const void* p, sf_count_t n, void* u) {
    auto* b = static_cast<Buffer*>(u);
    if (b->bytes.size() < static_cast<std::size_t>(b->pos + n)) b->bytes.resize(static_cast<std::size_t>(b->pos + n));
    std::memcpy(b->bytes.data() + b->pos, p, static_cast<std::size_t>(n));
    b->pos += n;
    return n;
}
sf_count_t Tell(void* u) { return static_cast<Buffer*>(u)->pos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetConsoleEnabled(false);
    auto clip = engine::AudioClip::FromBytes(data, size, "Fuzz");
    if (!clip) return 0;
    if (clip->channels() < 1 || clip->channels() > 2) std::abort();
    if (clip->frequency() < 1 || clip->frequency() > engine::AudioClip::kMaxFrequency) std::abort();
    if (clip->samples() * clip->channels() != static_cast<std::int64_t>(clip->data().size())) std::abort();
    for (float s : clip->data())
        if (!std::isfinite(s)) std::abort();

    Buffer out;
    SF_VIRTUAL_IO io{Len, Seek, Read, Write, Tell};
    SF_INFO info{};
    info.samplerate = clip->frequency();
    info.channels = clip->channels();
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &out);
    if (!f) std::abort();
    sf_writef_float(f, clip->data().data(), clip->samples());
    sf_close(f);
    auto again = engine::AudioClip::FromBytes(out.bytes.data(), out.bytes.size(), "Again");
    if (!again || again->samples() != clip->samples() || again->channels() != clip->channels()) std::abort();
    return 0;
}
