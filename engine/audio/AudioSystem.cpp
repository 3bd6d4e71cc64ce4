// The audio module: the device, the frame's audio pass, capture and recording.
//
//   1. Module state, the frame hook and the reset
//   2. The device, capture and recording
//   3. The frame's pass: sync, render, capture, record

#include "engine/audio/AudioSystem.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/AlDevice.h"
#include "engine/audio/detail/AudioRegistry.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/Time.h"
#include "engine/loop/World.h"
#include "engine/transform/Transform.h"

namespace engine {
namespace {
constexpr const char* LOG_TAG = "[Audio] ";
}

// ---------------------------------------------------------------------------
// 1. Module state, the frame hook and the reset
// ---------------------------------------------------------------------------

namespace audio_detail {

struct AudioState {
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
    bool hooked = false;
    bool paused = false;
    double carry = 0.0;  // sample frames owed to the next render
    std::vector<float> scratch;
    bool capturing = false;
    std::vector<float> capture;
    SNDFILE* recording = nullptr;

    void StopRecording() {
        if (recording) sf_close(recording);
        recording = nullptr;
    }
    void Clear() {
        StopRecording();
        sources.clear();
        listeners.clear();
        hooked = false;
        paused = false;
        carry = 0.0;
        capturing = false;
        capture.clear();
        capture.shrink_to_fit();
        Close();
    }
};

AudioState& A() {
    static AudioState s;
    return s;
}

void AddSource(AudioSource* s) { A().sources.push_back(s); }
void RemoveSource(AudioSource* s) { std::erase(A().sources, s); }
void AddListener(AudioListener* l) { A().listeners.push_back(l); }
void RemoveListener(AudioListener* l) { std::erase(A().listeners, l); }
const std::vector<AudioListener*>& Listeners() { return A().listeners; }
bool AppPaused() { return A().paused; }

}  // namespace audio_detail

using audio_detail::A;

// ---------------------------------------------------------------------------
// 2. The device, capture and recording
// ---------------------------------------------------------------------------

void AudioSystem::Use() {
    KELVO_REGISTER_STATIC_RESET("audio", [] { A().Clear(); });
    // Sources made while the device was still opening get their voices once it is open.
    audio_detail::SetOpenedHook([] {
        auto& sources = A().sources;
        for (std::size_t i = 0; i < sources.size(); ++i) sources[i]->EnsureVoice();
    });
    auto& s = A();
    if (s.hooked) return;
    s.hooked = true;
    World& world = World::Get();
    world.AddHook(FramePhase::EndOfFrame, "audio",
                  [](float) { AudioSystem::SyncAndRender(Time::unscaledDeltaTime()); });
    world.appEvent.Add([](AppEvent ev) {
        if (ev == AppEvent::Pause) AudioSystem::SetPaused(true);
        if (ev == AppEvent::Resume) AudioSystem::SetPaused(false);
    });
}

void AudioSystem::Install(Device device) {
    Use();
    // The loopback device opens on a thread of its own; the first call that needs it waits.
    if (device == Device::Playback) audio_detail::Open(audio_detail::DeviceKind::Playback);
    else audio_detail::OpenInBackground();
}

void AudioSystem::LoopbackOnly() {
    audio_detail::SkipPlaybackDrivers();
    audio_detail::OpenInBackground();
}

void AudioSystem::Uninstall() {
    A().StopRecording();
    audio_detail::Close();
}

bool AudioSystem::loopback() {
    audio_detail::Ensure();
    return audio_detail::IsLoopback();
}

bool AudioSystem::deviceOpen() { return audio_detail::Kind() != audio_detail::DeviceKind::None; }

bool AudioSystem::deviceReady() { return audio_detail::OpenSettled(); }

void AudioSystem::BeginCapture() {
    Use();
    audio_detail::Ensure();
    A().capturing = true;
    A().capture.clear();
}

std::vector<float> AudioSystem::TakeCapture() {
    std::vector<float> out;
    out.swap(A().capture);
    return out;
}

void AudioSystem::EndCapture() {
    A().capturing = false;
    A().capture.clear();
}

bool AudioSystem::RecordTo(const std::string& path) {
    Use();
    auto& s = A();
    s.StopRecording();
    if (!loopback()) {
        Log::Error(std::string(LOG_TAG) + "Only the loopback device can be recorded; run with --headless");
        return false;
    }
    SF_INFO info{};
    info.samplerate = kOutputFrequency;
    info.channels = kOutputChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    s.recording = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!s.recording) {
        Log::Error(std::string(LOG_TAG) + "Cannot write " + path + ": " + sf_strerror(nullptr));
        return false;
    }
    sf_command(s.recording, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return true;
}

void AudioSystem::StopRecording() { A().StopRecording(); }

bool AudioSystem::paused() { return A().paused; }

void AudioSystem::SetPaused(bool paused) {
    auto& s = A();
    if (s.paused == paused) return;
    s.paused = paused;
    for (std::size_t i = 0; i < s.sources.size(); ++i) s.sources[i]->AppPaused(paused);
}

// ---------------------------------------------------------------------------
// 3. The frame's pass: sync, render, capture, record
// ---------------------------------------------------------------------------

void AudioSystem::SyncAndRender(double seconds) {
    auto& s = A();
    // No voice exists before the device is open, so there is nothing to render yet.
    if (!audio_detail::OpenSettled() || !audio_detail::Ensure()) return;
    for (std::size_t i = 0; i < s.sources.size(); ++i) s.sources[i]->Sync();
    if (AudioListener* l = AudioListener::current()) {
        Transform* t = l->transform();
        audio_detail::Listener(t->position(), t->forward(), t->up(), 1.0f);
    } else {
        audio_detail::Listener(Vector3::zero(), Vector3::forward(), Vector3::up(), 1.0f);
    }
    if (!audio_detail::IsLoopback() || !(seconds > 0.0)) return;

    const double want = s.carry + seconds * kOutputFrequency;
    const auto frames = static_cast<std::int64_t>(std::floor(want));
    s.carry = want - static_cast<double>(frames);
    // Long stalls render in pieces, so one buffer of a second serves every frame.
    constexpr std::int64_t kChunk = kOutputFrequency;
    if (s.scratch.size() < static_cast<std::size_t>(kChunk * kOutputChannels))
        s.scratch.resize(static_cast<std::size_t>(kChunk * kOutputChannels));
    for (std::int64_t done = 0; done < frames;) {
        const auto n = static_cast<int>(std::min(kChunk, frames - done));
        audio_detail::Render(s.scratch.data(), n);
        if (s.capturing) s.capture.insert(s.capture.end(), s.scratch.begin(), s.scratch.begin() + n * kOutputChannels);
        if (s.recording) sf_writef_float(s.recording, s.scratch.data(), n);
        done += n;
    }
}

}  // namespace engine
