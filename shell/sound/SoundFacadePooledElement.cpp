/*
 * Carries one sound from load to completion, with its stage held in _startTime and
 * _startedPlaying. LoadAudio stores the request and then plays at once, leaves a start time to
 * wait for, or lets a running sound continue. UpdateElement starts a waiting sound and calls
 * Complete once a started one falls silent, so a stopped sound is also reported from there.
 */
#include "shell/sound/SoundFacadePooledElement.h"

#include "engine/audio/AudioSource.h"
#include "engine/transform/Transform.h"
#include "shell/sound/SoundSpawnBehaviour.h"

namespace TrelkEngine {

engine::AudioSource* SoundFacadePooledElement::LoadAudio(const SoundFacadeSoundEffectInfo& src, float delay,
                                                         DOnCompleted onCompleted,
                                                         const DOnCompletedBespoke& onCompletedBespoke,
                                                         std::string_view tagName,
                                                         SoundSpawnBehaviourBase* soundSpawnBehaviour,
                                                         const engine::Vector3& position, engine::Transform* tf,
                                                         bool isModified, bool isLoop) {
    ++_loads;
    engine::AudioSource* source = _audioSource;
    source->clip(src.GetClip());
    source->outputAudioMixerGroup(src.mixer);
    source->loop(isLoop);
    // Only the address is kept, and StartPlaying and Complete read through it later, so the group
    // must outlive the sound.
    _soundEffectInfo = &src;
    _onCompleted = onCompleted;
    _onCompletedBespoke = onCompletedBespoke;
    _tag.assign(tagName);
    _spawnBehaviour = soundSpawnBehaviour;

    transform()->position(position);
    _trackableTransform = tf;
    // A live transform overrides the position argument.
    if (engine::IsAlive(tf)) transform()->position(tf->position());

    // A continuing sound keeps its start time and started flag, so a pending delay is not
    // restarted.
    const bool continues = isModified && soundSpawnBehaviour && !soundSpawnBehaviour->_pRetrigger();
    if (!continues) {
        _startTime = Now() + delay;
        _startedPlaying = false;
    }
    if (continues) {
        soundSpawnBehaviour->OnSoundContinue(source);
        return source;
    }
    // With the clock at 10 and a delay of 0.5, the sound waits for the first UpdateElement at 10.5
    // or later.
    if (delay != 0.0f) return source;
    StartPlaying();
    return source;
}

void SoundFacadePooledElement::StartPlaying() {
    const SoundFacadeSoundEffectInfo& g = *_soundEffectInfo;
    engine::AudioSource* source = _audioSource;
    _startedPlaying = true;
    // Rewriting the group's settings undoes what a spawn behaviour changed during an earlier
    // sound. OnSoundPlay comes last so that its own changes survive.
    source->volume(g.volume);
    source->panStereo(g.pan);
    source->spatialBlend(g.space);
    source->dopplerLevel(g.dopplerLevel);
    source->spread(g.spread);
    source->reverbZoneMix(g.reverbZoneMix);
    source->rolloffMode(g.rolloffMode);
    source->minDistance(g.minDistance);
    source->maxDistance(g.maxDistance);
    source->pitch(g.pitch);
    source->time(0.0f);
    source->Play();
    if (_spawnBehaviour) _spawnBehaviour->OnSoundPlay(source);
}

void SoundFacadePooledElement::UpdateElement() {
    if (Now() < _startTime) return;
    if (_startTime < 0.0f || _startedPlaying) {
        if (_audioSource->isPlaying()) return;
        Complete();
        return;
    }
    StartPlaying();
}

void SoundFacadePooledElement::Complete() {
    const std::uint32_t loads = _loads;
    // Taken before it runs: the callback may load this element again.
    DOnCompletedBespoke bespoke = std::move(_onCompletedBespoke);
    _onCompletedBespoke = nullptr;
    if (bespoke && _soundEffectInfo) bespoke(*_soundEffectInfo);
    // A reload inside the callback raises _loads, say from 4 to 5, and returning the player now
    // would free it under its new sound.
    if (loads != _loads) return;
    if (_onCompleted.fn) _onCompleted.fn(_onCompleted.context, this);
}

void SoundFacadePooledElement::LateUpdateElement() {
    if (engine::Transform* tf = _trackableTransform.get()) transform()->position(tf->position());
}

void SoundFacadePooledElement::Stop() {
    _audioSource->Stop();
    // The negative time makes the next UpdateElement complete the sound instead of starting it.
    if (!_startedPlaying) _startTime = -1.0f;
}

void SoundFacadePooledElement::OnHijack() {
    _audioSource->Stop();
    _startedPlaying = false;
    _onCompletedBespoke = nullptr;
}

}  // namespace TrelkEngine
