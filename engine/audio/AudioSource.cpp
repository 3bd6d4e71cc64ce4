/*
 * Keeps a source's settings in plain fields and drives one device voice from them. Setters such as
 * volume and pitch only store; Sync hands the stored values over as one VoiceParams, both when
 * Play starts the voice and in the frame's pass. Device ids go stale when the device closes, so
 * Play renews the voice through EnsureVoice and rebinds the buffer if its id changed. heldByApp_
 * tells a pause by the application from one by the caller, and decides what resumes.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/detail/AudioRegistry.h"
#include "engine/loop/World.h"
#include "engine/transform/Transform.h"

namespace engine {
namespace {
// NaN and infinities keep the fallback, here the setting's present value: volume(2) stores 1,
// volume(NaN) changes nothing.
float Clamp(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }
// Waits for a device still opening, so a voice the opened hook makes is seen before
// voice_ is read.
void Settle() {
    if (audio_detail::OpenPending()) audio_detail::Ensure();
}
}  // namespace

AudioSource::~AudioSource() {
    if (registered_) audio_detail::RemoveSource(this);
    audio_detail::DeleteSource(voice_);
}

void AudioSource::OnAttached() {
    // Template copies never play; live sources get their voice now, so playing allocates
    // nothing (or, while the device is still opening, as soon as it is open).
    if (World::Get().buildingTemplate()) return;
    AudioSystem::Use();
    audio_detail::AddSource(this);
    registered_ = true;
    // EnsureVoice would block until the opening thread ends. The opened hook walks the registry
    // instead, so AddSource has to come first.
    if (!audio_detail::OpenPending()) EnsureVoice();
}

void AudioSource::OnDetaching() {
    if (registered_) audio_detail::RemoveSource(this);
    registered_ = false;
    audio_detail::DeleteSource(voice_);
}

void AudioSource::OnEnabledChanged() {
    if (!enabled()) Stop();
}

void AudioSource::OnHierarchyActiveChanged(bool active) {
    if (!active) Stop();
}

bool AudioSource::EnsureVoice() {
    Settle();
    // An id from an earlier device fails on its generation and is replaced here.
    if (!audio_detail::Valid(voice_)) {
        voice_ = audio_detail::NewSource();
        // A new voice has no buffer; forgetting the old id makes Play attach the clip again.
        boundBuffer_ = {};
    }
    return audio_detail::Valid(voice_);
}

void AudioSource::clip(std::shared_ptr<AudioClip> c) {
    Settle();
    // Setting the same clip again must not reach SourceBuffer, which stops the voice.
    if (c == clip_) return;
    clip_ = std::move(c);
    heldByApp_ = false;
    if (audio_detail::Valid(voice_)) {
        boundBuffer_ = clip_ ? clip_->DeviceBuffer() : audio_detail::AlId{};
        audio_detail::SourceBuffer(voice_, boundBuffer_);
    }
}

void AudioSource::volume(float v) { volume_ = Clamp(v, 0.0f, 1.0f, volume_); }
void AudioSource::pitch(float v) { pitch_ = Clamp(v, 0.01f, 3.0f, pitch_); }
void AudioSource::panStereo(float v) { pan_ = Clamp(v, -1.0f, 1.0f, pan_); }
void AudioSource::spatialBlend(float v) { spatialBlend_ = Clamp(v, 0.0f, 1.0f, spatialBlend_); }
void AudioSource::minDistance(float v) { minDistance_ = Clamp(v, 0.0f, 1e9f, minDistance_); }
void AudioSource::maxDistance(float v) { maxDistance_ = Clamp(v, 0.0f, 1e9f, maxDistance_); }

float AudioSource::time() const {
    Settle();
    return audio_detail::SourceOffset(voice_);
}
void AudioSource::time(float seconds) {
    Settle();
    if (std::isfinite(seconds) && seconds >= 0.0f) audio_detail::SourceSetOffset(voice_, seconds);
}

float AudioSource::effectiveGain() const {
    return volume_ * (output_ ? output_->chainGain() : 1.0f);
}

void AudioSource::Sync() {
    Settle();
    if (!audio_detail::Valid(voice_)) return;
    audio_detail::VoiceParams p;
    p.gain = effectiveGain();
    p.pitch = pitch_;
    p.loop = loop_;
    p.positional = spatialBlend_ >= 0.5f;
    p.pan = pan_;
    if (p.positional) p.position = transform()->position();
    // Custom has no curve here and plays like Logarithmic.
    p.model = rolloff_ == AudioRolloffMode::Linear ? audio_detail::DistanceModel::Linear
                                                   : audio_detail::DistanceModel::Inverse;
    p.minDistance = minDistance_;
    // The setters don't check each other: min 10 with max 5 goes out as 10 and 10.
    p.maxDistance = std::max(maxDistance_, minDistance_);
    audio_detail::SourceApply(voice_, p);
}

void AudioSource::Play() {
    if (!registered_ || !EnsureVoice()) return;
    heldByApp_ = false;
    if (!clip_) {
        audio_detail::SourceStop(voice_);
        return;
    }
    const audio_detail::AlId buf = clip_->DeviceBuffer();
    // The generation is compared too, since a reopened device may hand out the same id number
    // again.
    if (buf.id != boundBuffer_.id || buf.generation != boundBuffer_.generation) {
        boundBuffer_ = buf;
        audio_detail::SourceBuffer(voice_, boundBuffer_);
    }
    Sync();
    audio_detail::SourcePlay(voice_);
    // Starting and then pausing leaves the voice in the Paused state, from which AppPaused(false)
    // resumes it.
    if (audio_detail::AppPaused()) {
        audio_detail::SourcePause(voice_);
        heldByApp_ = true;
    }
}

void AudioSource::Stop() {
    Settle();
    heldByApp_ = false;
    audio_detail::SourceStop(voice_);
}

void AudioSource::Pause() {
    Settle();
    // During an application pause the voice is already paused, so clearing the flag is what keeps
    // it silent on resume.
    heldByApp_ = false;
    if (audio_detail::SourceState(voice_) == audio_detail::VoiceState::Playing) audio_detail::SourcePause(voice_);
}

void AudioSource::UnPause() {
    Settle();
    if (audio_detail::SourceState(voice_) != audio_detail::VoiceState::Paused) return;
    if (audio_detail::AppPaused()) {
        heldByApp_ = true;
        return;
    }
    audio_detail::SourcePlay(voice_);
}

bool AudioSource::isPlaying() const {
    Settle();
    const auto st = audio_detail::SourceState(voice_);
    return st == audio_detail::VoiceState::Playing || (st == audio_detail::VoiceState::Paused && heldByApp_);
}

void AudioSource::AppPaused(bool paused) {
    Settle();
    if (paused) {
        // Voices the caller had paused are not marked, so they stay paused on resume.
        if (audio_detail::SourceState(voice_) == audio_detail::VoiceState::Playing) {
            audio_detail::SourcePause(voice_);
            heldByApp_ = true;
        }
    } else if (heldByApp_) {
        heldByApp_ = false;
        audio_detail::SourcePlay(voice_);
    }
}

}  // namespace engine
