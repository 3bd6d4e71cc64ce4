#pragma once
// A voice on a scene object: plays one clip through an output mixer group.
//
//   auto* src = go->AddComponent<engine::AudioSource>();
//   src->clip(clip);
//   src->outputAudioMixerGroup(sfxGroup);
//   src->Play();
//
// Gain = volume x the group chain's gains. Two-dimensional sources (spatial
// blend below 0.5) are placed by their stereo pan beside the listener;
// three-dimensional ones by their transform, attenuated between min and max
// distance (logarithmic: min/distance; linear: falling to 0 at max). A blend
// between 0 and 1 plays as the nearer end. Doppler level, spread and
// reverb-zone mix are kept and read back but not rendered: OpenAL has no
// per-source form of them. Settings reach the device on Play and with the
// frame's audio sync, where 3D sources also take their transform's position.
//
// isPlaying is true from Play until the clip ends (never for a loop) or Stop;
// Pause makes it false. While the application is paused every source is held
// silent and keeps reading as playing.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/detail/AlDevice.h"
#include "engine/object/Component.h"

namespace engine {

enum class AudioRolloffMode : std::uint8_t { Logarithmic, Linear, Custom };

class AudioSource final : public Behaviour {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void clip(std::shared_ptr<AudioClip> c);
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return output_; }
    void outputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> g) { output_ = std::move(g); }

    bool loop() const { return loop_; }
    void loop(bool v) { loop_ = v; }
    float volume() const { return volume_; }
    void volume(float v);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void pitch(float v);   // clamped to [0.01, 3]
    float panStereo() const { return pan_; }
    void panStereo(float v);  // clamped to [-1, 1]
    float spatialBlend() const { return spatialBlend_; }
    void spatialBlend(float v);  // clamped to [0, 1]
    AudioRolloffMode rolloffMode() const { return rolloff_; }
    void rolloffMode(AudioRolloffMode m) { rolloff_ = m; }
    float minDistance() const { return minDistance_; }
    void minDistance(float v);
    float maxDistance() const { return maxDistance_; }
    void maxDistance(float v);
    float dopplerLevel() const { return doppler_; }
    void dopplerLevel(float v) { doppler_ = v; }
    float spread() const { return spread_; }
    void spread(float v) { spread_ = v; }
    float reverbZoneMix() const { return reverbZoneMix_; }
    void reverbZoneMix(float v) { reverbZoneMix_ = v; }

    // Playback position in seconds.
    float time() const;
    void time(float seconds);

    // Starts from the beginning (or from a time set since the last stop); restarts a playing clip.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;

    // The gain the device gets (volume times the output chain).
    float effectiveGain() const;

    // Audio module use: writes the settings to the device; app pause and resume.
    void Sync();
    void AppPaused(bool paused);

protected:
    void OnAttached() override;
    void OnDetaching() override;
    // A source stops when it is disabled or its object deactivates.
    void OnEnabledChanged() override;
    void OnHierarchyActiveChanged(bool active) override;

private:
    friend class AudioSystem;
    bool EnsureVoice();
    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> output_;
    audio_detail::AlId voice_;
    audio_detail::AlId boundBuffer_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float pan_ = 0.0f;
    float spatialBlend_ = 0.0f;
    AudioRolloffMode rolloff_ = AudioRolloffMode::Logarithmic;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    float doppler_ = 1.0f;
    float spread_ = 0.0f;
    float reverbZoneMix_ = 1.0f;
    bool heldByApp_ = false;   // paused by the application pause while playing
    bool registered_ = false;
};

}  // namespace engine
