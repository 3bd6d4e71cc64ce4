#pragma once
// The OpenAL device behind engine/audio. Audio module use only: nothing outside
// engine/audio includes this, and this header names no OpenAL type, so only
// AlDevice.cpp sees the library.
//
// Ids handed out carry the device generation they were made in: after the
// device closes (statics reset, shutdown) every old id is stale and is never
// passed to OpenAL again.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/math/Vector3.h"

namespace engine::audio_detail {

struct AlId {
    std::uint32_t id = 0;
    int generation = -1;
};

enum class VoiceState : std::uint8_t { Initial, Playing, Paused, Stopped };
enum class DistanceModel : std::uint8_t { Inverse, Linear };

// Everything the per-frame sync writes to one voice.
struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool positional = false;   // false: placed by pan beside the listener
    float pan = 0.0f;          // -1 left .. 1 right, when not positional
    Vector3 position;          // engine (left-handed) world position
    DistanceModel model = DistanceModel::Inverse;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

// True when a device and context are open (opening one on first use).
bool Ensure();
int Generation();
bool IsLoopback();

AlId NewSource();
void DeleteSource(AlId& src);
AlId NewBuffer(const float* interleaved, std::int64_t frames, int channels, int frequency);
void DeleteBuffer(AlId& buf);

void SourceBuffer(AlId src, AlId buf);  // buf with generation -1 detaches
void SourceApply(AlId src, const VoiceParams& p);
void SourcePlay(AlId src);
void SourceStop(AlId src);
void SourcePause(AlId src);
VoiceState SourceState(AlId src);
float SourceOffset(AlId src);
void SourceSetOffset(AlId src, float seconds);
bool Valid(AlId id);

void Listener(const Vector3& position, const Vector3& forward, const Vector3& up, float gain);

// Loopback only: renders `frames` stereo float frames into out (2 x frames floats).
void Render(float* out, int frames);

// Opens the device: playback (the system's default output) or the loopback
// device. A playback device that cannot open falls back to loopback.
enum class DeviceKind : std::uint8_t { None, Loopback, Playback };
void Open(DeviceKind want);
// Before the library's first call, from a single thread: no output drivers probed.
void SkipPlaybackDrivers();
// Opens the loopback device on a thread of its own; the first call that needs
// the device waits for it (and then runs the opened hook), so a start-up need not.
void OpenInBackground();
bool OpenPending();

// A device copy of samples that the opening thread makes as soon as it has a
// context, so the main thread need not (AudioClip use). The owner lends
// `samples` under `lock`, and takes them back (null) before it moves or frees
// them; `state`, asked under `lock`, tells whether they are still being
// written (null: all in place). When the open completes, `made` holds the
// copy (or nothing); an owner gone by then (`abandoned`) has it deleted.
enum class SamplesState : std::uint8_t { Writing, Ready, Failed };
struct EarlyBuffer {
    std::mutex lock;
    const float* samples = nullptr;
    std::int64_t frames = 0;
    int channels = 0;
    int frequency = 0;
    std::function<SamplesState()> state;
    bool abandoned = false;
    std::uint32_t madeId = 0;  // the opening thread's
    AlId made;                 // main thread, once the open has completed
};
// Hands b to the background open still on its way; false when none will take it.
bool QueueEarlyBuffer(const std::shared_ptr<EarlyBuffer>& b);
// Never waits: true unless a background open is still running (one that has
// finished is completed here, on the main thread).
bool OpenSettled();
// Runs on the main thread once a background open has finished with a device.
void SetOpenedHook(void (*hook)());
void Close();
DeviceKind Kind();

constexpr int kLoopbackFrequency = 48000;

}  // namespace engine::audio_detail
