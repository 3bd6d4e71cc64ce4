// The OpenAL device: opening playback or loopback, voices, buffers, rendering.
// Only this file includes OpenAL.
//
//   1. Module state
//   2. Opening and closing
//   3. Buffers and voices
//   4. Listener and loopback rendering

#include "engine/audio/detail/AlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

namespace engine::audio_detail {
namespace {

constexpr const char* LOG_TAG = "[Audio] ";

// ---------------------------------------------------------------------------
// 1. Module state
// ---------------------------------------------------------------------------

struct AlState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    DeviceKind kind = DeviceKind::None;
    DeviceKind wanted = DeviceKind::Loopback;
    int generation = 0;
    bool failed = false;  // the loopback device itself could not open: stay silent
    bool perSourceModel = false;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    // A loopback device being opened on a thread of its own (OpenInBackground):
    // while `opening`, only that thread touches the fields above.
    std::thread opener;
    bool opening = false;
    std::atomic<bool> openerDone{false};  // set by the opening thread as its last step
    // Device copies asked for while opening: queued until the opening thread takes
    // them (under earlyLock), then its own until the open completes.
    std::mutex earlyLock;
    std::vector<std::shared_ptr<EarlyBuffer>> early;
    bool earlyTaken = false;
    std::vector<std::shared_ptr<EarlyBuffer>> earlyMade;
    bool openerOk = false;
    bool openerNoExtension = false;
    void (*onOpened)() = nullptr;
    ~AlState() {
        if (opener.joinable()) opener.join();
    }
};

AlState& Raw() {
    static AlState s;
    return s;
}

void FinishOpen(AlState& s);

// The state, on the caller's (main) thread: a background open is joined first.
AlState& S() {
    AlState& s = Raw();
    if (s.opening) FinishOpen(s);
    return s;
}

bool Current(AlId id) { return id.generation == S().generation && S().context != nullptr && id.id != 0; }

// Our space is left-handed with +z forward; OpenAL's is right-handed.
void ToAl(const Vector3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// ---------------------------------------------------------------------------
// 2. Opening and closing
// ---------------------------------------------------------------------------

void LogNoLoopback() { Log::Error(std::string(LOG_TAG) + "The OpenAL library has no loopback device; sound is off"); }

// Touches only `s` and OpenAL, so it may run on the opening thread; noExtension
// tells the caller to log the missing loopback device.
bool OpenLoopbackInto(AlState& s, bool& noExtension) {
    noExtension = false;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        noExtension = true;
        return false;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    s.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !s.render) return false;
    s.device = open(nullptr);
    if (!s.device) return false;
    if (!supported(s.device, kLoopbackFrequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(s.device);
        s.device = nullptr;
        return false;
    }
    // Float stereo at 48 kHz, no limiter and no HRTF, so what is rendered is the plain mix.
    const ALCint attrs[] = {ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                            ALC_FREQUENCY, kLoopbackFrequency, ALC_HRTF_SOFT, ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, ALC_MONO_SOURCES, 240, ALC_STEREO_SOURCES, 16, 0};
    s.context = alcCreateContext(s.device, attrs);
    s.kind = DeviceKind::Loopback;
    return s.context != nullptr;
}

bool OpenLoopback() {
    bool noExtension = false;
    const bool ok = OpenLoopbackInto(S(), noExtension);
    if (noExtension) LogNoLoopback();
    return ok;
}

bool OpenPlayback() {
    AlState& s = S();
    s.device = alcOpenDevice(nullptr);
    if (!s.device) return false;
    const ALCint attrs[] = {ALC_HRTF_SOFT, ALC_FALSE, ALC_MONO_SOURCES, 240, ALC_STEREO_SOURCES, 16, 0};
    s.context = alcCreateContext(s.device, attrs);
    if (!s.context) {
        alcCloseDevice(s.device);
        s.device = nullptr;
        return false;
    }
    s.kind = DeviceKind::Playback;
    return true;
}

// The part of opening that follows the device and context: on the main thread.
void CompleteOpen(AlState& s, bool ok) {
    if (!ok || !alcMakeContextCurrent(s.context)) {
        Log::Error(std::string(LOG_TAG) + "No audio device could be opened; sound is off");
        Close();
        s.failed = true;
        return;
    }
    ++s.generation;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    s.perSourceModel = alIsExtensionPresent("AL_EXT_source_distance_model");
    if (s.perSourceModel) alEnable(AL_SOURCE_DISTANCE_MODEL);
    alGetError();
}

// A new device buffer holding the samples, through the context current on
// this thread; 0 when the device refuses it.
ALuint UploadSamples(const float* interleaved, std::int64_t frames, int channels, int frequency) {
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    const ALenum format = channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
    alBufferData(id, format, interleaved, static_cast<ALsizei>(frames * channels * sizeof(float)), frequency);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return 0;
    }
    return id;
}

// On the opening thread, once its context exists: the copies whose samples
// are all in place, through a context current on this thread alone.
void MakeEarlyBuffers(AlState& s, const std::vector<std::shared_ptr<EarlyBuffer>>& work) {
    if (work.empty() || !alcIsExtensionPresent(s.device, "ALC_EXT_thread_local_context")) return;
    auto setThreadContext =
        reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(alcGetProcAddress(s.device, "alcSetThreadContext"));
    if (!setThreadContext || !setThreadContext(s.context)) return;
    // A decode still running is waited for a little: the copy is worth more than the wait.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    for (const auto& b : work) {
        std::unique_lock<std::mutex> hold(b->lock);
        auto state = [&b] { return b->state ? b->state() : SamplesState::Ready; };
        while (b->samples && state() == SamplesState::Writing && std::chrono::steady_clock::now() < giveUp) {
            hold.unlock();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            hold.lock();
        }
        if (!b->samples || b->abandoned || b->frames <= 0 || state() != SamplesState::Ready) continue;
        b->madeId = UploadSamples(b->samples, b->frames, b->channels, b->frequency);
    }
    setThreadContext(nullptr);
}

void FinishOpen(AlState& s) {
    s.opener.join();
    s.opening = false;
    if (s.openerNoExtension) LogNoLoopback();
    CompleteOpen(s, s.openerOk);
    // The copies become ids of this device; one whose owner is gone is deleted.
    for (const auto& b : s.earlyMade) {
        std::lock_guard<std::mutex> hold(b->lock);
        if (!b->madeId) continue;
        if (s.context && b->abandoned) alDeleteBuffers(1, &b->madeId);
        else if (s.context) b->made = {b->madeId, s.generation};
        b->madeId = 0;
    }
    s.earlyMade.clear();
    if (s.context && s.onOpened) s.onOpened();
}

}  // namespace

void SkipPlaybackDrivers() {
    // "null" is the library's silent output; the loopback device needs no driver at all.
    ::setenv("ALSOFT_DRIVERS", "null", /*overwrite=*/0);
}

void Open(DeviceKind want) {
    AlState& s = S();
    s.wanted = want == DeviceKind::None ? DeviceKind::Loopback : want;
    if (s.context && s.kind == s.wanted) return;
    Close();
    bool ok = false;
    if (s.wanted == DeviceKind::Playback) {
        ok = OpenPlayback();
        if (!ok) Log::Info(std::string(LOG_TAG) + "No sound device could be opened; the game plays silently");
    }
    if (!ok) ok = OpenLoopback();
    CompleteOpen(s, ok);
}

void OpenInBackground() {
    if (Raw().opening) return;  // already on its way
    AlState& s = S();
    s.wanted = DeviceKind::Loopback;
    if (s.context && s.kind == s.wanted) return;
    Close();
    s.opening = true;
    s.openerDone.store(false, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> hold(s.earlyLock);
        s.early.clear();
        s.earlyTaken = false;
    }
    s.opener = std::thread([&s] {
        s.openerOk = OpenLoopbackInto(s, s.openerNoExtension);
        std::vector<std::shared_ptr<EarlyBuffer>> work;
        {
            std::lock_guard<std::mutex> hold(s.earlyLock);
            work.swap(s.early);
            s.earlyTaken = true;
        }
        if (s.openerOk) MakeEarlyBuffers(s, work);
        s.earlyMade = std::move(work);
        s.openerDone.store(true, std::memory_order_release);
    });
}

bool QueueEarlyBuffer(const std::shared_ptr<EarlyBuffer>& b) {
    AlState& s = Raw();
    if (!s.opening || !b) return false;
    std::lock_guard<std::mutex> hold(s.earlyLock);
    if (s.earlyTaken) return false;
    s.early.push_back(b);
    return true;
}

bool OpenPending() { return Raw().opening; }

bool OpenSettled() {
    AlState& s = Raw();
    if (!s.opening) return true;
    if (!s.openerDone.load(std::memory_order_acquire)) return false;
    FinishOpen(s);
    return true;
}

void SetOpenedHook(void (*hook)()) { Raw().onOpened = hook; }

void Close() {
    AlState& s = S();
    if (s.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
    }
    if (s.device) alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    s.kind = DeviceKind::None;
    s.failed = false;
    ++s.generation;  // every id made so far is stale now
}

DeviceKind Kind() { return S().kind; }

bool Ensure() {
    AlState& s = S();
    if (s.context) return true;
    if (s.failed) return false;
    Open(s.wanted);
    return s.context != nullptr;
}

int Generation() { return S().generation; }
bool IsLoopback() { return S().kind == DeviceKind::Loopback; }
bool Valid(AlId id) { return Current(id); }

// ---------------------------------------------------------------------------
// 3. Buffers and voices
// ---------------------------------------------------------------------------

AlId NewSource() {
    if (!Ensure()) return {};
    ALuint id = 0;
    alGetError();
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error(std::string(LOG_TAG) + "No more voices can be made");
        return {};
    }
    return {id, S().generation};
}

void DeleteSource(AlId& src) {
    if (Current(src)) {
        alSourceStop(src.id);
        alSourcei(src.id, AL_BUFFER, 0);
        alDeleteSources(1, &src.id);
    }
    src = {};
}

AlId NewBuffer(const float* interleaved, std::int64_t frames, int channels, int frequency) {
    if (!Ensure() || frames <= 0) return {};
    const ALuint id = UploadSamples(interleaved, frames, channels, frequency);
    if (!id) {
        Log::Error(std::string(LOG_TAG) + "A clip could not be handed to the device");
        return {};
    }
    return {id, S().generation};
}

void DeleteBuffer(AlId& buf) {
    if (Current(buf)) alDeleteBuffers(1, &buf.id);
    buf = {};
}

void SourceBuffer(AlId src, AlId buf) {
    if (!Current(src)) return;
    alSourceStop(src.id);
    alSourcei(src.id, AL_BUFFER, Current(buf) ? static_cast<ALint>(buf.id) : 0);
}

void SourceApply(AlId src, const VoiceParams& p) {
    if (!Current(src)) return;
    const ALuint id = src.id;
    alSourcef(id, AL_GAIN, p.gain);
    alSourcef(id, AL_PITCH, p.pitch);
    alSourcei(id, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    if (p.positional) {
        ALfloat pos[3];
        ToAl(p.position, pos);
        alSourcei(id, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcefv(id, AL_POSITION, pos);
        alSourcef(id, AL_REFERENCE_DISTANCE, p.minDistance);
        alSourcef(id, AL_MAX_DISTANCE, p.maxDistance);
        alSourcef(id, AL_ROLLOFF_FACTOR, 1.0f);
        if (S().perSourceModel)
            alSourcei(id, AL_DISTANCE_MODEL,
                      p.model == DistanceModel::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
    } else {
        // Pan as a direction on the unit circle in front of the listener, no distance loss.
        const float pan = std::fmax(-1.0f, std::fmin(1.0f, p.pan));
        const ALfloat pos[3] = {pan, 0.0f, -std::sqrt(1.0f - pan * pan)};
        alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcefv(id, AL_POSITION, pos);
        alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
    }
}

void SourcePlay(AlId src) {
    if (Current(src)) alSourcePlay(src.id);
}
void SourceStop(AlId src) {
    if (Current(src)) alSourceStop(src.id);
}
void SourcePause(AlId src) {
    if (Current(src)) alSourcePause(src.id);
}

VoiceState SourceState(AlId src) {
    if (!Current(src)) return VoiceState::Initial;
    ALint st = AL_INITIAL;
    alGetSourcei(src.id, AL_SOURCE_STATE, &st);
    switch (st) {
        case AL_PLAYING: return VoiceState::Playing;
        case AL_PAUSED: return VoiceState::Paused;
        case AL_STOPPED: return VoiceState::Stopped;
        default: return VoiceState::Initial;
    }
}

float SourceOffset(AlId src) {
    if (!Current(src)) return 0.0f;
    ALfloat t = 0.0f;
    alGetSourcef(src.id, AL_SEC_OFFSET, &t);
    return t;
}

void SourceSetOffset(AlId src, float seconds) {
    if (!Current(src)) return;
    alGetError();
    alSourcef(src.id, AL_SEC_OFFSET, seconds);
    alGetError();  // an offset past the end is refused by OpenAL: the time stays
}

// ---------------------------------------------------------------------------
// 4. Listener and loopback rendering
// ---------------------------------------------------------------------------

void Listener(const Vector3& position, const Vector3& forward, const Vector3& up, float gain) {
    if (!S().context) return;
    ALfloat pos[3];
    ToAl(position, pos);
    ALfloat f[3], u[3];
    ToAl(forward, f);
    ToAl(up, u);
    const ALfloat orientation[6] = {f[0], f[1], f[2], u[0], u[1], u[2]};
    alListenerfv(AL_POSITION, pos);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, gain);
}

void Render(float* out, int frames) {
    AlState& s = S();
    if (frames <= 0) return;
    if (s.kind != DeviceKind::Loopback || !s.render) {
        std::fill(out, out + 2 * frames, 0.0f);
        return;
    }
    s.render(s.device, out, frames);
}

}  // namespace engine::audio_detail
