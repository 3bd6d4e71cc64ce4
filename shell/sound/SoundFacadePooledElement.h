#pragma once
// One pooled sound-effect player: a component beside its own audio source.
// It loads a sound group, waits out a start delay (real time), plays, follows
// a transform after the frame's updates, and reports its completion: first
// the caller's callback, then the pool's, which takes it back.
//
// Completion callbacks may play and stop sounds. When the caller's callback
// reloads this very element (a retrigger of its own group), the element stays
// in use for the new sound and the pool is not told.
//
// Playing allocates nothing: the pool's callback is a function and a context
// pointer, and a caller's callback that captures no more than two pointers
// fits inside std::function without a heap block.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "shell/sound/SoundFacadeInfo.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace TrelkEngine {

class SoundSpawnBehaviourBase;

class SoundFacadePooledElement : public engine::Component {
public:
    struct DOnCompleted {
        void (*fn)(void* context, SoundFacadePooledElement* element) = nullptr;
        void* context = nullptr;
    };
    using DOnCompletedBespoke = std::function<void(const SoundFacadeSoundEffectInfo&)>;
    using DRealTime = float (*)();

    engine::AudioSource* _pAudioSource() const { return _audioSource; }
    void _pAudioSource(engine::AudioSource* source) { _audioSource = source; }
    const SoundFacadeSoundEffectInfo* _pSoundEffectInfo() const { return _soundEffectInfo; }
    const std::string& _pTag() const { return _tag; }
    void _pTag(std::string_view tag) { _tag.assign(tag); }
    engine::Transform* _pTrackableTransform() const { return _trackableTransform.get(); }
    int32_t _pPriority() const { return _soundEffectInfo ? _soundEffectInfo->poolPriority : 0; }
    bool _pStartedPlaying() const { return _startedPlaying; }
    float _pStartTime() const { return _startTime; }

    // The clock of start delays (the sound facade's real time).
    void SetClock(DRealTime realTime) { _realTime = realTime; }

    engine::AudioSource* LoadAudio(const SoundFacadeSoundEffectInfo& src, float delay, DOnCompleted onCompleted,
                                   const DOnCompletedBespoke& onCompletedBespoke, std::string_view tagName,
                                   SoundSpawnBehaviourBase* soundSpawnBehaviour,
                                   const engine::Vector3& position = engine::Vector3::zero(),
                                   engine::Transform* tf = nullptr, bool isModified = false, bool isLoop = false);
    void UpdateElement();
    void LateUpdateElement();
    void Stop();
    // Taken over by a sound of higher priority: stopped, and its caller is never told.
    void OnHijack();

private:
    float Now() const { return _realTime ? _realTime() : 0.0f; }
    void StartPlaying();
    void Complete();

    engine::AudioSource* _audioSource = nullptr;
    const SoundFacadeSoundEffectInfo* _soundEffectInfo = nullptr;
    DOnCompleted _onCompleted;
    DOnCompletedBespoke _onCompletedBespoke;
    std::string _tag;
    float _startTime = 0.0f;  // -1: a delayed sound stopped before it started
    bool _startedPlaying = false;
    engine::Ref<engine::Transform> _trackableTransform;
    SoundSpawnBehaviourBase* _spawnBehaviour = nullptr;
    DRealTime _realTime = nullptr;
    std::uint32_t _loads = 0;  // tells a reload inside a completion callback apart
};

}  // namespace TrelkEngine
