/*
 * Lends out ready-made sound players by moving their indices between a stack of free ones and a
 * list of busy ones, while the players themselves stay put in _poolElements. GetFreeElement makes
 * a player busy, the caller loads it with CompletionHandler(), and UpdateUsedElements advances it
 * until it completes and OnCompleted brings it back through ReturnToPool. Searches, stops and
 * updates walk the busy list alone. The two lists together hold each index once, so free and busy
 * counts add up to _poolSize.
 */
#include "shell/sound/SoundFacadePool.h"

#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/transform/Transform.h"

namespace TrelkEngine {

SoundFacadePool::SoundFacadePool(int32_t size, std::string_view nameIdentifier, engine::Transform* parent,
                                 SoundFacadePooledElement::DRealTime realTime)
    : _poolSize(size > 0 ? size : 0) {
    const auto n = static_cast<std::size_t>(_poolSize);
    _poolElements.reserve(n);
    // Both arrays get their full length here, so moving an index later is a plain write at a head.
    // A size of zero or less leaves both heads at -1, and GetFreeElement then returns null.
    _unusedElements.assign(n, 0);
    _usedElements.assign(n, 0);
    for (int32_t i = 0; i < _poolSize; ++i) {
        _dummySB.assign(nameIdentifier);
        _dummySB += "SFXPool";
        _dummySB += std::to_string(i);
        engine::GameObject* go = engine::GameObject::Create(_dummySB);
        if (parent) go->transform()->SetParent(parent, false);
        auto* elem = go->AddComponent<SoundFacadePooledElement>();
        elem->_pAudioSource(go->AddComponent<engine::AudioSource>());
        elem->SetClock(realTime);
        _poolElements.push_back(elem);
        _unusedElements[static_cast<std::size_t>(i)] = i;
    }
    // A head is the position of the last valid entry, and -1 means empty. With size 3 the stack
    // holds 0, 1, 2 and the head is 2, so the first request takes index 2 and leaves the head at
    // 1.
    _unusedElementHead = _poolSize - 1;
    _dummySB.reserve(64 * n + 64);
}

// The player still carries the state of its previous load, if it had one. The caller must run
// LoadAudio on it before the next UpdateElement, and must pass the pool's completion handler, or
// the player never comes back.
SoundFacadePooledElement* SoundFacadePool::GetFreeElement(int32_t priority) {
    if (_unusedElementHead >= 0) {
        const int32_t index = _unusedElements[static_cast<std::size_t>(_unusedElementHead--)];
        _usedElements[static_cast<std::size_t>(++_usedElementHead)] = index;
        return _poolElements[static_cast<std::size_t>(index)];
    }
    if (_usedElementHead < 0) return nullptr;
    SoundFacadePooledElement* lowest = nullptr;
    int32_t lowestPriority = std::numeric_limits<int32_t>::max();
    // Both tests are strict: an equal priority is not taken over, and among equal candidates the
    // earliest in the list wins. With busy priorities 5, 2, 2, a request of 3 gets the second
    // player and a request of 2 gets null.
    for (int32_t i = 0; i <= _usedElementHead; ++i) {
        SoundFacadePooledElement* e = Used(i);
        if (e->_pPriority() < priority && e->_pPriority() < lowestPriority) {
            lowest = e;
            lowestPriority = e->_pPriority();
        }
    }
    // The chosen player keeps its place in the busy list, so neither head moves.
    if (lowest) lowest->OnHijack();
    return lowest;
}

// Shifts later entries down instead of swapping in the last one, which keeps the busy order that
// searches and takeover ties depend on. Returning player 1 from busy 2, 1, 0 leaves 2, 0 and puts
// 1 on top of the free stack. A player that is not busy is ignored, so returning it twice changes
// nothing.
void SoundFacadePool::ReturnToPool(SoundFacadePooledElement* elem) {
    for (int32_t i = 0; i <= _usedElementHead; ++i) {
        const int32_t index = _usedElements[static_cast<std::size_t>(i)];
        if (_poolElements[static_cast<std::size_t>(index)] != elem) continue;
        for (int32_t j = i; j < _usedElementHead; ++j)
            _usedElements[static_cast<std::size_t>(j)] = _usedElements[static_cast<std::size_t>(j + 1)];
        --_usedElementHead;
        _unusedElements[static_cast<std::size_t>(++_unusedElementHead)] = index;
        return;
    }
}

void SoundFacadePool::OnCompleted(void* pool, SoundFacadePooledElement* elem) {
    static_cast<SoundFacadePool*>(pool)->ReturnToPool(elem);
}

// The earliest match in busy order wins. A player whose sound has ended still matches until its
// next update returns it to the pool.
SoundFacadePooledElement* SoundFacadePool::GetExistingElementByGroupName(std::string_view soundGroupName) const {
    for (int32_t i = 0; i <= _usedElementHead; ++i) {
        SoundFacadePooledElement* e = Used(i);
        if (e->_pSoundEffectInfo() && e->_pSoundEffectInfo()->soundGroupName == soundGroupName) return e;
    }
    return nullptr;
}

// A null tf matches the first busy player that tracks nothing.
SoundFacadePooledElement* SoundFacadePool::FindActiveAudioElementByTransform(const engine::Transform* tf) const {
    for (int32_t i = 0; i <= _usedElementHead; ++i)
        if (Used(i)->_pTrackableTransform() == tf) return Used(i);
    return nullptr;
}

// Completion callbacks run inside and may play or stop sounds: the head is read
// afresh at every step, and an element that moves into a freed place waits for
// the next frame.
void SoundFacadePool::UpdateUsedElements() {
    for (int32_t i = 0; i <= _usedElementHead; ++i) {
        SoundFacadePooledElement* e = Used(i);
        if (engine::IsAlive(e)) e->UpdateElement();
    }
}

void SoundFacadePool::LateUpdateUsedElements() {
    for (int32_t i = 0; i <= _usedElementHead; ++i) {
        SoundFacadePooledElement* e = Used(i);
        if (engine::IsAlive(e)) e->LateUpdateElement();
    }
}

template <typename Pred>
void SoundFacadePool::StopWhere(Pred pred) {
    // Stop runs no callbacks and leaves the busy list alone, so this walk skips no one. Stopped
    // players leave the list later, when UpdateElement finds them silent and completes them.
    for (int32_t i = 0; i <= _usedElementHead; ++i) {
        SoundFacadePooledElement* e = Used(i);
        if (pred(e)) e->Stop();
    }
}

namespace {
bool ClipNamed(const SoundFacadePooledElement* e, std::string_view clipName) {
    const engine::AudioSource* src = e->_pAudioSource();
    // A group without clips loads a null clip, so the clip is tested before its name is read.
    return src && src->clip() && src->clip()->name() == clipName;
}
}  // namespace

void SoundFacadePool::StopAll() {
    StopWhere([](SoundFacadePooledElement*) { return true; });
}
void SoundFacadePool::StopAllByGroupName(std::string_view groupName) {
    StopWhere([groupName](SoundFacadePooledElement* e) {
        return e->_pSoundEffectInfo() && e->_pSoundEffectInfo()->soundGroupName == groupName;
    });
}
void SoundFacadePool::StopAllByTag(std::string_view tagName) {
    StopWhere([tagName](SoundFacadePooledElement* e) { return e->_pTag() == tagName; });
}
void SoundFacadePool::StopAllByClipName(std::string_view clipName) {
    StopWhere([clipName](SoundFacadePooledElement* e) { return ClipNamed(e, clipName); });
}
void SoundFacadePool::StopAllByTransform(const engine::Transform* trackedTransform) {
    StopWhere([trackedTransform](SoundFacadePooledElement* e) { return e->_pTrackableTransform() == trackedTransform; });
}

engine::AudioSource* SoundFacadePool::FindActiveAudioSourceByTag(std::string_view tagName) const {
    for (int32_t i = 0; i <= _usedElementHead; ++i)
        if (Used(i)->_pTag() == tagName) return Used(i)->_pAudioSource();
    return nullptr;
}

engine::AudioSource* SoundFacadePool::FindActiveAudioSource(std::string_view clipName) const {
    for (int32_t i = 0; i <= _usedElementHead; ++i)
        if (ClipNamed(Used(i), clipName)) return Used(i)->_pAudioSource();
    return nullptr;
}

void SoundFacadePool::FindActiveAudioSourcesByTag(std::string_view tagName, std::vector<engine::AudioSource*>& list,
                                                  bool shouldFlush) const {
    // Without the flush, matches are appended, so one list can gather the results of several
    // calls.
    if (shouldFlush) list.clear();
    for (int32_t i = 0; i <= _usedElementHead; ++i)
        if (Used(i)->_pTag() == tagName) list.push_back(Used(i)->_pAudioSource());
}

void SoundFacadePool::FindActiveAudioSources(std::string_view clipName, std::vector<engine::AudioSource*>& list) const {
    list.clear();
    for (int32_t i = 0; i <= _usedElementHead; ++i)
        if (ClipNamed(Used(i), clipName)) list.push_back(Used(i)->_pAudioSource());
}

// The result refers to the pool's own buffer, and the next call overwrites it. Free players are
// listed from the bottom of the stack, so the last one named is the next to be handed out.
const std::string& SoundFacadePool::ReportPools() {
    _dummySB.clear();
    _dummySB += "Unused Elements\n";
    for (int32_t i = 0; i <= _unusedElementHead; ++i) {
        _dummySB += _poolElements[static_cast<std::size_t>(_unusedElements[static_cast<std::size_t>(i)])]->gameObject()->name();
        _dummySB += "\n";
    }
    _dummySB += "\n\nUsed Elements\n";
    for (int32_t i = 0; i <= _usedElementHead; ++i) {
        _dummySB += Used(i)->gameObject()->name();
        _dummySB += "\n";
    }
    return _dummySB;
}

}  // namespace TrelkEngine
