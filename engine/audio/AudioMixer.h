#pragma once
// A mixer: a tree of groups under "Master", each with a volume in decibels,
// and named exposed parameters that drive those volumes.
//
//   auto mixer = engine::AudioMixer::Create("Project");
//   auto music = mixer->AddGroup("Music", mixer->master());
//   mixer->ExposeVolume("MusicMasterVolume", music);
//   mixer->SetFloat("MusicMasterVolume", -6.0f);
//   source->outputAudioMixerGroup(music);
//
// A source's gain is its volume times the linear gains of its group and every
// group above it. Volumes are clamped to [-80, 20] dB; -80 dB and below is
// silence (the mixer's "off"). An unknown parameter name answers false.
// Changes reach the device with the frame's audio sync, at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Asset.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup final : public Object {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, AudioMixer* mixer)
        : Object(std::move(name)), parent_(std::move(parent)), mixer_(mixer) {}

    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    AudioMixer* audioMixer() const { return mixer_; }
    float volumeDb() const { return volumeDb_; }
    // Linear gain of this group alone.
    float gain() const { return gain_; }
    // Linear gain of this group times every group above it.
    float chainGain() const;

private:
    friend class AudioMixer;
    void SetVolumeDb(float db);
    std::shared_ptr<AudioMixerGroup> parent_;
    AudioMixer* mixer_;
    float volumeDb_ = 0.0f;
    float gain_ = 1.0f;
};

class AudioMixer final : public Asset {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    static constexpr float kMinDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    static std::shared_ptr<AudioMixer> Create(std::string name);
    AudioMixer(PassKey, std::string name);

    const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
    // A new group below `parent` (the master when null).
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name, std::shared_ptr<AudioMixerGroup> parent = nullptr);
    // Groups whose name equals `name` ("" gives all), in creation order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& name) const;

    // Makes `name` drive the volume of `group`; false when the name is taken or the group is not ours.
    bool ExposeVolume(const std::string& name, const std::shared_ptr<AudioMixerGroup>& group);
    // Decibels; false for an unknown name or a value that is not a number.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;

    std::int64_t memoryBytes() const override;

private:
    struct Parameter {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
    };
    const Parameter* Find(std::string_view name) const;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<Parameter> parameters_;
};

// Decibels to a linear gain, with -80 dB and below as silence.
float DecibelsToGain(float db);

}  // namespace engine
