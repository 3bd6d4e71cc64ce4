#pragma once
// The audio device and the frame's audio pass.
//
//   engine::AudioSystem::Install(engine::AudioSystem::Device::Playback);  // window runs
//   engine::AudioSystem::BeginCapture();                                  // tests
//   ... step frames ...
//   std::vector<float> lr = engine::AudioSystem::TakeCapture();
//
// Devices: a window run asks for the system's default output; when none opens
// it logs one info line and renders to the loopback device instead, so a
// machine without a sound card still runs the game. Headless runs and tests
// use the loopback device (48 kHz stereo float, no limiter, no HRTF); it is
// also what first use opens when nothing was installed.
//
// Each frame, at the end (after end-of-frame routines): every source and the
// listener are synced to the device, then the loopback device renders the
// frame's real duration of samples (fractions carried to the next frame), so
// time in the game and rendered sound line up. Rendered samples go to the
// capture buffer (when capturing) and the recording file (when recording).
// While the application is paused every source is held silent.
//
// A headless run opens the loopback device on a thread of its own. Until it
// is open no sound time passes and nothing renders; a call that needs the
// device (playing, capturing, recording) waits for it instead.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioSystem {
public:
    enum class Device : std::uint8_t { Loopback, Playback };
    static constexpr int kOutputFrequency = 48000;
    static constexpr int kOutputChannels = 2;

    // Opens the device now (a playback device falls back to loopback).
    static void Install(Device device);
    // For a run that will only ever use the loopback device (headless): the
    // sound library then skips probing the system's output drivers at its
    // first call, and the loopback device starts opening on a thread of its
    // own. Call it before any other thread starts (it sets the library's
    // driver setting in the environment, unless already set).
    static void LoopbackOnly();
    // Closes the device and stops recording.
    static void Uninstall();
    static bool loopback();
    static bool deviceOpen();
    // Never waits: false while the device is still opening in the background.
    static bool deviceReady();

    // Interleaved stereo samples rendered since BeginCapture (tests).
    static void BeginCapture();
    static std::vector<float> TakeCapture();
    static void EndCapture();

    // Writes every rendered sample to a 16-bit stereo WAV file until StopRecording.
    static bool RecordTo(const std::string& path);
    static void StopRecording();

    static bool paused();
    static void SetPaused(bool paused);

    // The frame's pass (the EndOfFrame hook "audio" calls it with the real frame time).
    static void SyncAndRender(double seconds);

    // Audio module use: joins the frame once per world.
    static void Use();
};

}  // namespace engine
