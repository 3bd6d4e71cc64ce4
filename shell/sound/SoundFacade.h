/*
 * Gives the rest of the program one object through which to set mixer levels, play music and start
 * effects. Channel settings live in MixerGroupVolume objects that hold no reference to the mixer,
 * so a change there is heard only once it has been applied to the mixer as a decibel level.
 * Playback starts from a group name, which is looked up in a name-sorted table to reach the
 * editor-set group data. Fades are kept as a start time, a duration and starting levels, which the
 * per-frame callbacks need in order to move the sound on. Pointers handed out are raw and
 * borrowed, so callers must not delete them.
 */
#pragma once
// The sound service: five mixer volume channels with user mutes and mute
// requests (stored in the preference store as "sfv_<n>" and "sfm_<n>"), two
// music tracks that alternate with a cut or a cross-fade, a fade-out of the
// game sound effects, and two pools of effect players (one-shot, looping).
//
//   SoundFacade::_pInstance()->PlayMusic("FrontEnd", 2.0f);
//   SoundFacade::_pInstance()->PlayOneShotSFX("Click");
//   SoundFacade::UserMuteChannel(SoundFacade::eVolumeChannels::MASTER, true);
//
// It is a start-up step placed in the first scene and kept across loads; it
// finishes within its own start. Static volume and mute operations do nothing
// (answer 0 or false) while no live instance with a mixer exists;
// _pInstance() reads null once the instance is destroyed.
//
// With _saveLevels, levels and user mutes are read at start-up and written to
// the preference store when the app pauses, quits, or the facade goes; a
// stored level that is not a number reads as 1. Playing a sound allocates
// nothing (see SoundFacadePooledElement for the callbacks). An unknown group
// or spawn-behaviour name logs an error and plays nothing.
// ResetGameSFXFade applies the SFX_GAME channel again, so a user mute holds.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "shell/sound/SoundFacadeInfo.h"
#include "shell/sound/SoundFacadePool.h"
#include "shell/startup/InitialisationObject.h"
#include "shell/state/BooleanStateRequests.h"

namespace engine {
class AudioListener;
class AudioSource;
class Scene;
class Transform;
}  // namespace engine

namespace TrelkEngine {

class SoundFacade : public InitialisationObject {
public:
    static constexpr const char* LOG_TAG = "[SoundFacade] ";
    static constexpr float VOLUME_DB_MIN = -80.0f;
    static constexpr float VOLUME_DB_MAX = 0.0f;
    // Not zero, because the logarithm of zero has no finite value. On the usual 20 * log10(v)
    // scale 0.0001 gives -80 and 1 gives 0, so the scalar limits and the decibel limits describe
    // the same range.
    static constexpr float VOLUME_SCALAR_MIN = 0.0001f;
    static constexpr float VOLUME_SCALAR_MAX = 1.0f;
    // The two track parameters have no entry in eVolumeChannels. A cross-fade can therefore move
    // each track without disturbing the level held for MUSIC_MASTER.
    static constexpr const char* MIXER_PARAM_VOL_MUSIC1 = "Music1Volume";
    static constexpr const char* MIXER_PARAM_VOL_MUSIC2 = "Music2Volume";
    static constexpr const char* MIXER_PARAM_VOL_MUSIC_MASTER = "MusicMasterVolume";
    static constexpr const char* MIXER_PARAM_VOL_SFX_MASTER = "SFXMaster";
    // Shared by the SFX_GAME channel and the game effects fade, unlike music, where the tracks
    // have parameters of their own. That is why ending the fade means restoring the channel's
    // level.
    static constexpr const char* MIXER_PARAM_VOL_SFX_GAME = "SFXGameVolume";
    static constexpr const char* MIXER_PARAM_VOL_SFX_GUI = "SFXGUIVolume";
    static constexpr const char* MIXER_PARAM_VOL_MASTER = "MasterVolume";
    // Changing either prefix makes values already in the preference store unreachable under the
    // new keys.
    static constexpr const char* PREFS_KEY_PREFIX_MUTE = "sfm_";
    static constexpr const char* PREFS_KEY_PREFIX_VOLUME = "sfv_";

    // NUM_CHANNELS is a count and not a channel: the valid values 0 to 4 match the five slots of
    // _volumes, and 5 would be one past the end. A new channel needs the literal array size there
    // raised too.
    enum class eVolumeChannels : int32_t { MASTER = 0, MUSIC_MASTER = 1, SFX_MASTER = 2, SFX_GUI = 3, SFX_GAME = 4, NUM_CHANNELS = 5 };
    enum class eMusicState : int32_t { NONE = 0, TRACK1 = 1, TRACK2 = 2 };

    // Settings of one channel. The unique_ptr member makes it movable but not copyable, so there
    // is a single owner of each set of mute requests.
    class MixerGroupVolume {
    public:
        MixerGroupVolume();
        bool _userMute = false;
        float _volume = 1.0f;  // linear
        // Either source is enough to mute. With _userMute true and _requestedMute false the answer
        // is true, so withdrawing the last request cannot undo the user's own choice, and clearing
        // the user mute cannot override a request.
        bool _pMute() const { return _requestedMute || _userMute; }
        void RequestMute(bool wantMute, const BooleanStateRequests::Source& requester, int32_t priority);

    private:
        // Private, unlike the user mute and the level, so outside code can change it only through
        // RequestMute and it cannot drift from the request set by a direct write.
        bool _requestedMute = false;
        std::unique_ptr<BooleanStateRequests> _muteRequests;
    };

    using DOnCompleted = SoundFacadePooledElement::DOnCompletedBespoke;
    static constexpr std::string_view kDefaultSpawnBehaviour = "SoundSpawnBehaviourBase";

    // ---- editor-set ----
    bool _saveLevels = false;
    std::shared_ptr<engine::AudioMixer> _mixerProject;
    std::shared_ptr<engine::AudioMixerGroup> _mixerGroupMusicTrack1;
    std::shared_ptr<engine::AudioMixerGroup> _mixerGroupMusicTrack2;
    int32_t _oneShotPoolSize = 32;
    int32_t _loopingPoolSize = 16;
    // Lookup tables and _currentMusicGroup refer to entries held here, so adding, removing or
    // reordering entries after start-up can leave stale indexes or dangling pointers.
    std::vector<SoundFacadeMusicInfo> _music;
    std::vector<SoundFacadeSoundEffectInfo> _soundEffectGroups;
    bool _debugReportPoolStatus = false;

    // ---- statics ----
    static SoundFacade* _pInstance();
    static bool _pExists();
    static engine::Transform* _pAudioListenerFollowTransform();
    static void SetVolumeLevel(eVolumeChannels channel, float volume);
    // An answer of 0 is ambiguous: it can mean a silent channel or that there is no live instance
    // with a mixer.
    static float GetVolumeLevel(eVolumeChannels channel);
    static void RequestMuteChannel(eVolumeChannels channel, bool mute, const BooleanStateRequests::Source& requester,
                                   int32_t priority);
    static void UserMuteChannel(eVolumeChannels channel, bool mute);
    static bool IsChannelMutedByUser(eVolumeChannels channel);
    static void MakeAudioListenerTrackTransform(engine::Transform* followTarget);
    static std::string GetMizerGroupNameFromChannelType(eVolumeChannels channel);

    // ---- music ----
    float _pRealTime() const;
    void PlayMusic(std::string_view soundGroupID, float crossFadeTime = 0.0f, bool allowRetrigger = false);
    void FadeMusicOut(float fadeTime);
    void FadeGameSFXOut(float fadeTime, bool resetFadeOnActiveSceneChange = true);
    void ResetGameSFXFade();

    // ---- effects ----
    engine::AudioSource* PlayOneShotSFX(std::string_view soundGroupID, float delay = 0.0f,
                                        const DOnCompleted& onCompletedAction = nullptr, std::string_view tagName = {},
                                        std::string_view spawnBehaviour = kDefaultSpawnBehaviour);
    engine::AudioSource* PlayOneShotSFX(std::string_view soundGroupID, const engine::Vector3& location, float delay = 0.0f,
                                        const DOnCompleted& onCompletedAction = nullptr, std::string_view tagName = {},
                                        std::string_view spawnBehaviour = kDefaultSpawnBehaviour);
    engine::AudioSource* PlayOneShotSFX(std::string_view soundGroupID, engine::Transform* followTarget, float delay = 0.0f,
                                        const DOnCompleted& onCompletedAction = nullptr, std::string_view tagName = {},
                                        std::string_view spawnBehaviour = kDefaultSpawnBehaviour);
    engine::AudioSource* PlayLoopingSFX(std::string_view soundGroupID, float delay = 0.0f,
                                        const DOnCompleted& onCompletedAction = nullptr, std::string_view tagName = {},
                                        std::string_view spawnBehaviour = kDefaultSpawnBehaviour);
    engine::AudioSource* PlayLoopingSFX(std::string_view soundGroupID, const engine::Vector3& location, float delay = 0.0f,
                                        const DOnCompleted& onCompletedAction = nullptr, std::string_view tagName = {},
                                        std::string_view spawnBehaviour = kDefaultSpawnBehaviour);
    engine::AudioSource* PlayLoopingSFX(std::string_view soundGroupID, engine::Transform* followTarget, float delay = 0.0f,
                                        const DOnCompleted& onCompletedAction = nullptr, std::string_view tagName = {},
                                        std::string_view spawnBehaviour = kDefaultSpawnBehaviour);

    void StopAllLoopingAudio();
    void StopAllLoopingAudioByGroupName(std::string_view soundGroupID);
    void StopAllLoopingAudioByClipName(std::string_view clipName);
    void StopAllLoopingAudioByTag(std::string_view tagName);
    void StopAllLoopingAudioByTrackedTransform(const engine::Transform* followTarget);
    void StopLoopingAudioByAudioSource(engine::AudioSource* source);
    // Several players can share a tag, yet this returns one source and does not say which; use the
    // list form when all of them matter.
    engine::AudioSource* GetPlayingAudioSourceByTag(std::string_view tagName) const;
    engine::AudioSource* GetPlayingAudioSourceByClipName(std::string_view clipName) const;
    // The caller supplies the vector, so its capacity can be reused from one query to the next.
    void GetAllPlayingAudioSourcesByTag(std::string_view tagName, std::vector<engine::AudioSource*>& list) const;
    void GetAllPlayingAudioSourcesByClipName(std::string_view clipName, std::vector<engine::AudioSource*>& list) const;

    // ---- state, for the developer pages and tests ----
    eMusicState _pCurrentMusicState() const { return _currentMusicState; }
    // Null until a music group has been chosen.
    const SoundFacadeMusicInfo* _pCurrentMusicGroup() const { return _currentMusicGroup; }
    bool _pIsMusicFading() const { return _isMusicFading; }
    bool _pIsGameSfxFading() const { return _isGameSfxFading; }
    engine::AudioSource* _pMusicTrack1() const { return _asMusic1; }
    engine::AudioSource* _pMusicTrack2() const { return _asMusic2; }
    engine::AudioListener* _pListener() const { return _listener; }
    // Null until the pool has been created. The facade keeps ownership, so the pointer must not
    // outlive it.
    SoundFacadePool* _pOneShotPool() const { return _oneShotPool.get(); }
    SoundFacadePool* _pLoopingPool() const { return _loopingPool.get(); }
    bool _pInitialised() const { return _initialised; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void startInitialising() override;

private:
    void Initialise();
    void SaveData();
    void LoadData();
    void ApplyChannelVolume(eVolumeChannels channel);
    // Returns a pointer because a slot of _volumes can be empty, so check it before use.
    MixerGroupVolume* Channel(eVolumeChannels channel);
    void UpdateMusicFade();
    void UpdateGameSFXFade();
    void FollowListener();
    // Scene is only forward-declared here. That suffices to declare by-value parameters, but the
    // source file defining this needs the full type.
    void OnActiveSceneChanged(engine::Scene from, engine::Scene to);
    float GetDb(const char* param) const;
    void SetDb(const char* param, float db);
    // Takes everything the six public overloads can supply: the flag separates one-shot from
    // looping, and location and followTarget both have a place although each overload offers at
    // most one.
    engine::AudioSource* PlaySFX(bool looping, std::string_view soundGroupID, const engine::Vector3& location,
                                 engine::Transform* followTarget, float delay, const DOnCompleted& onCompletedAction,
                                 std::string_view tagName, std::string_view spawnBehaviour);
    engine::Coroutine FrameEndListener();

    // Pairs a name with a position, so the table can be sorted for searching while the editor's
    // lists keep their own order.
    struct Lookup {
        std::string name;
        std::size_t index;
    };
    std::vector<Lookup> _musicLookup;  // sorted by name
    std::vector<Lookup> _sfxLookup;    // sorted by name
    const SoundFacadeMusicInfo* FindMusic(std::string_view id) const;
    const SoundFacadeSoundEffectInfo* FindSfx(std::string_view id) const;

    // Starts as five null pointers, indexed by the numeric value of eVolumeChannels.
    std::array<std::unique_ptr<MixerGroupVolume>, 5> _volumes;
    eMusicState _currentMusicState = eMusicState::NONE;
    engine::AudioSource* _asMusic1 = nullptr;
    engine::AudioSource* _asMusic2 = nullptr;
    const SoundFacadeMusicInfo* _currentMusicGroup = nullptr;
    engine::AudioListener* _listener = nullptr;
    bool _isMusicFading = false;
    float _musicFadeStartTime = 0.0f;
    float _musicFadeDuration = 0.0f;
    // Both tracks need a starting level because a new fade may begin while an earlier one is still
    // under way, with neither track at an end of its range.
    float _music1FadeStartDB = 0.0f;
    float _music2FadeStartDB = 0.0f;
    bool _isGameSfxFading = false;
    float _gameSfxFadeStartTime = 0.0f;
    float _gameSfxFadeDuration = 0.0f;
    float _gameSfxFadeStartDB = 0.0f;
    bool _initialised = false;
    // Members are destroyed in reverse order of declaration, so both pools go before the channel
    // settings, the group lists and this object's references to the mixer groups. Keep them
    // declared last.
    std::unique_ptr<SoundFacadePool> _oneShotPool;
    std::unique_ptr<SoundFacadePool> _loopingPool;
};

}  // namespace TrelkEngine
