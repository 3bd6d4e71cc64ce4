#pragma once
// A fixed set of pre-created sound-effect players: a stack of free indices and
// the indices in use, in order of acquisition. When exhausted it takes over
// the in-use player of lowest priority below the request's.
//
// The pool is given its parent (every player is a child object of it) and the
// clock its delays run on. Acquiring and returning move integers between two
// fixed arrays; nothing is created per played sound.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/sound/SoundFacadePooledElement.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace TrelkEngine {

class SoundFacadePool {
public:
    // Players named nameIdentifier + "SFXPool" + i, children of `parent`; the last made is handed out first.
    SoundFacadePool(int32_t size, std::string_view nameIdentifier, engine::Transform* parent,
                    SoundFacadePooledElement::DRealTime realTime);
    SoundFacadePool(const SoundFacadePool&) = delete;
    SoundFacadePool& operator=(const SoundFacadePool&) = delete;

    SoundFacadePooledElement* GetFreeElement(int32_t priority);
    void ReturnToPool(SoundFacadePooledElement* elem);
    SoundFacadePooledElement* GetExistingElementByGroupName(std::string_view soundGroupName) const;
    SoundFacadePooledElement* FindActiveAudioElementByTransform(const engine::Transform* tf) const;

    void UpdateUsedElements();
    void LateUpdateUsedElements();

    void StopAll();
    void StopAllByGroupName(std::string_view groupName);
    void StopAllByTag(std::string_view tagName);
    void StopAllByClipName(std::string_view clipName);
    void StopAllByTransform(const engine::Transform* trackedTransform);

    engine::AudioSource* FindActiveAudioSourceByTag(std::string_view tagName) const;
    engine::AudioSource* FindActiveAudioSource(std::string_view clipName) const;
    void FindActiveAudioSourcesByTag(std::string_view tagName, std::vector<engine::AudioSource*>& list,
                                     bool shouldFlush = true) const;
    void FindActiveAudioSources(std::string_view clipName, std::vector<engine::AudioSource*>& list) const;

    const std::string& ReportPools();

    int32_t _pPoolSize() const { return _poolSize; }
    int32_t _pUsedCount() const { return _usedElementHead + 1; }
    SoundFacadePooledElement* ElementAt(int32_t index) const { return _poolElements[static_cast<std::size_t>(index)]; }
    // The pool's completion callback, as elements are loaded with it.
    SoundFacadePooledElement::DOnCompleted CompletionHandler() { return {&OnCompleted, this}; }

private:
    static void OnCompleted(void* pool, SoundFacadePooledElement* elem);
    SoundFacadePooledElement* Used(int32_t i) const {
        return _poolElements[static_cast<std::size_t>(_usedElements[static_cast<std::size_t>(i)])];
    }
    template <typename Pred>
    void StopWhere(Pred pred);

    std::vector<SoundFacadePooledElement*> _poolElements;
    std::vector<int32_t> _unusedElements;
    int32_t _unusedElementHead = -1;
    std::vector<int32_t> _usedElements;
    int32_t _usedElementHead = -1;
    int32_t _poolSize = 0;
    std::string _dummySB;
};

}  // namespace TrelkEngine
