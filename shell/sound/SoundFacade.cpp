// The sound facade.
//
//   1. Statics: the instance, the listener target, channels
//   2. Life cycle and start-up
//   3. Saving and loading levels
//   4. Music: cuts, cross-fades and fade-outs
//   5. The game sound-effect fade
//   6. Sound effects and the pools
//   7. The listener

#include "shell/sound/SoundFacade.h"

#include <algorithm>
#include <cmath>

#include "core/extensions/ExtensionsEngineObjects.h"
#include "core/maths/Easing.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"
#include "shell/sound/SoundSpawnBehaviour.h"

namespace TrelkEngine {

// ---------------------------------------------------------------------------
// 1. Statics: the instance, the listener target, channels
// ---------------------------------------------------------------------------

namespace {

// Holds the facade that the static volume functions act on. Initialise fills it, so until then
// they find no instance and do nothing.
engine::Ref<SoundFacade>& InstanceSlot() {
    static engine::Ref<SoundFacade> slot;
    KELVO_REGISTER_STATIC_RESET("SoundFacade._instance", [] { slot.Reset(); });
    return slot;
}

// Kept apart from the instance, so a follow target can be set before a facade exists and is picked
// up once one runs.
engine::Ref<engine::Transform>& FollowSlot() {
    static engine::Ref<engine::Transform> slot;
    KELVO_REGISTER_STATIC_RESET("SoundFacade._audioListenerFollowTransform", [] { slot.Reset(); });
    return slot;
}

// One clock for the music fades, the game sound-effect fade and both pools, which get this
// function as a pointer.
float RealTime() { return engine::Time::realtimeSinceStartup(); }

float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Maps a channel to the mixer parameter that carries its level. A channel added to the enum needs
// a case here as well, or ApplyChannelVolume has no parameter name for it.
const char* ChannelParam(SoundFacade::eVolumeChannels channel) {
    switch (channel) {
        case SoundFacade::eVolumeChannels::MASTER: return SoundFacade::MIXER_PARAM_VOL_MASTER;
        case SoundFacade::eVolumeChannels::MUSIC_MASTER: return SoundFacade::MIXER_PARAM_VOL_MUSIC_MASTER;
        case SoundFacade::eVolumeChannels::SFX_MASTER: return SoundFacade::MIXER_PARAM_VOL_SFX_MASTER;
        case SoundFacade::eVolumeChannels::SFX_GUI: return SoundFacade::MIXER_PARAM_VOL_SFX_GUI;
        case SoundFacade::eVolumeChannels::SFX_GAME: return SoundFacade::MIXER_PARAM_VOL_SFX_GAME;
        default: return "";
    }
}

// Builds a preference key from a prefix and the channel's number, so n = 3 gives the prefix
// followed by "3".
std::string Key(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

// The request list writes its result to _requestedMute through lambdas that capture this, so the
// object must keep its address. The facade holds each one through a unique_ptr, which keeps it in
// place.
SoundFacade::MixerGroupVolume::MixerGroupVolume()
    : _muteRequests(std::make_unique<BooleanStateRequests>([this](bool v) { _requestedMute = v; },
                                                           [this] { return _requestedMute; }, false,
                                                           BooleanStateRequests::ERequestField::SOURCE)) {}

void SoundFacade::MixerGroupVolume::RequestMute(bool wantMute, const BooleanStateRequests::Source& requester,
                                                int32_t priority) {
    // This changes only the stored mute. The mixer hears of it when ApplyChannelVolume runs, as
    // RequestMuteChannel does right after.
    _muteRequests->RequestState(wantMute, requester, priority, true);
}

SoundFacade* SoundFacade::_pInstance() { return InstanceSlot().get(); }
bool SoundFacade::_pExists() { return InstanceSlot().get() != nullptr; }
engine::Transform* SoundFacade::_pAudioListenerFollowTransform() { return FollowSlot().get(); }
void SoundFacade::MakeAudioListenerTrackTransform(engine::Transform* followTarget) { FollowSlot() = followTarget; }

std::string SoundFacade::GetMizerGroupNameFromChannelType(eVolumeChannels channel) { return ChannelParam(channel); }

SoundFacade::MixerGroupVolume* SoundFacade::Channel(eVolumeChannels channel) {
    const auto i = static_cast<int32_t>(channel);
    // Refuses NUM_CHANNELS and values outside the enum before they index the array. The result is
    // also null before Awake has created the entries, so callers check it.
    if (i < 0 || i >= static_cast<int32_t>(eVolumeChannels::NUM_CHANNELS)) return nullptr;
    return _volumes[static_cast<std::size_t>(i)].get();
}

namespace {
// The instance when volume control can act (live, with a mixer), else null.
SoundFacade* ControlInstance() {
    SoundFacade* f = SoundFacade::_pInstance();
    return f && f->_mixerProject ? f : nullptr;
}
}  // namespace

void SoundFacade::SetVolumeLevel(eVolumeChannels channel, float volume) {
    SoundFacade* f = ControlInstance();
    MixerGroupVolume* ch = f ? f->Channel(channel) : nullptr;
    if (!ch) return;
    // NaN would pass the clamp and reach the mixer: it reads as full level.
    ch->_volume = std::isnan(volume) ? VOLUME_SCALAR_MAX : std::clamp(volume, VOLUME_SCALAR_MIN, VOLUME_SCALAR_MAX);
    // The level is stored even while the channel is muted. The mixer then stays at VOLUME_DB_MIN,
    // and the new level is heard once the mute is gone.
    f->ApplyChannelVolume(channel);
}

float SoundFacade::GetVolumeLevel(eVolumeChannels channel) {
    SoundFacade* f = ControlInstance();
    MixerGroupVolume* ch = f ? f->Channel(channel) : nullptr;
    // Gives the stored level, not the audible one: a muted channel still reports its volume.
    // Without an instance, a mixer or a valid channel the answer is 0, the same as for a level of
    // 0.
    return ch ? ch->_volume : 0.0f;
}

void SoundFacade::RequestMuteChannel(eVolumeChannels channel, bool mute, const BooleanStateRequests::Source& requester,
                                     int32_t priority) {
    SoundFacade* f = ControlInstance();
    MixerGroupVolume* ch = f ? f->Channel(channel) : nullptr;
    if (!ch) return;
    // Unlike UserMuteChannel, which sets one saved flag, this files a request under its source and
    // priority, so several systems can ask for a mute without overwriting each other's wish.
    ch->RequestMute(mute, requester, priority);
    f->ApplyChannelVolume(channel);
}

void SoundFacade::UserMuteChannel(eVolumeChannels channel, bool mute) {
    SoundFacade* f = ControlInstance();
    MixerGroupVolume* ch = f ? f->Channel(channel) : nullptr;
    if (!ch) return;
    ch->_userMute = mute;
    f->ApplyChannelVolume(channel);
}

bool SoundFacade::IsChannelMutedByUser(eVolumeChannels channel) {
    SoundFacade* f = ControlInstance();
    MixerGroupVolume* ch = f ? f->Channel(channel) : nullptr;
    return ch && ch->_userMute;
}

void SoundFacade::ApplyChannelVolume(eVolumeChannels channel) {
    MixerGroupVolume* ch = Channel(channel);
    if (!ch) return;
    // Converts the linear level to decibels: 1.0 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB.
    // A mute writes the minimum to the mixer but leaves _volume alone, so unmuting brings the old
    // level back without storing it elsewhere.
    SetDb(ChannelParam(channel), ch->_pMute() ? VOLUME_DB_MIN : 20.0f * std::log10(ch->_volume));
}

float SoundFacade::GetDb(const char* param) const {
    // Starts at the minimum, so without a mixer a parameter reads as silent.
    float v = VOLUME_DB_MIN;
    if (_mixerProject) _mixerProject->GetFloat(param, v);
    return v;
}

void SoundFacade::SetDb(const char* param, float db) {
    if (_mixerProject) _mixerProject->SetFloat(param, db);
}

// ---------------------------------------------------------------------------
// 2. Life cycle and start-up
// ---------------------------------------------------------------------------

void SoundFacade::Awake() {
    InitialisationObject::Awake();
    // LoadData dereferences these entries, so they must exist before Initialise runs.
    for (auto& v : _volumes) v = std::make_unique<MixerGroupVolume>();
    engine::Object::DontDestroyOnLoad(gameObject());
    StartCoroutine(FrameEndListener());
}

void SoundFacade::OnDestroy() {
    InitialisationObject::OnDestroy();
    // A scene-change reset asked for by FadeGameSFXOut may still be pending; removing it keeps the
    // event from calling a destroyed facade.
    engine::SceneManager::activeSceneChanged().Remove(this, &SoundFacade::OnActiveSceneChanged);
    SaveData();
}

void SoundFacade::OnApplicationPause(bool paused) {
    // Saves on pause too, because a mobile system may end a paused application without a quit
    // call.
    if (paused) SaveData();
}

void SoundFacade::OnApplicationQuit() { SaveData(); }

void SoundFacade::startInitialising() {
    // The state changes before Initialise runs, so a call that comes back in during start-up
    // returns here instead of building the pools twice.
    if (_currentState == InitialisationState::INITIALISING) return;
    _currentState = InitialisationState::INITIALISING;
    Initialise();
    _currentState = InitialisationState::FINISHED;
}

void SoundFacade::Initialise() {
    engine::Log::Info(std::string(LOG_TAG) + "Initialising Sound Facade", this);
    // Must come before LoadData: that method applies levels through the static setters, which look
    // the facade up in this slot.
    InstanceSlot() = this;
    SoundSpawnBehaviourRegistrar::Register();

    _oneShotPool = std::make_unique<SoundFacadePool>(_oneShotPoolSize, "OneShot", transform(), &RealTime);
    _loopingPool = std::make_unique<SoundFacadePool>(_loopingPoolSize, "Looping", transform(), &RealTime);

    // The music sources are children of the facade, looping and with no spatial blend, so the
    // listener's position does not affect them. Each has its own mixer group, which lets a
    // cross-fade move the two levels separately.
    auto makeTrack = [this](const char* name, const std::shared_ptr<engine::AudioMixerGroup>& output) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(transform(), false);
        auto* src = go->AddComponent<engine::AudioSource>();
        src->spatialBlend(0.0f);
        src->loop(true);
        src->outputAudioMixerGroup(output);
        return src;
    };
    _asMusic1 = makeTrack("Music1", _mixerGroupMusicTrack1);
    _asMusic2 = makeTrack("Music2", _mixerGroupMusicTrack2);

    // A child named "Listener" placed in the scene is reused; otherwise one is created.
    // FollowListener moves this child, not the facade, so the pools and music sources under the
    // facade stay where they are.
    engine::Transform* listenerTf = transform()->Find("Listener");
    if (!listenerTf) {
        engine::GameObject* go = engine::GameObject::Create("Listener");
        go->transform()->SetParent(transform(), false);
        listenerTf = go->transform();
    }
    _listener = Extensions::EnsureComponent<engine::AudioListener>(listenerTf->gameObject());

    if (!_mixerGroupMusicTrack1) engine::Log::Error(std::string(LOG_TAG) + "mixerMusicTrack1 has not been set on SoundFacade", this);
    if (!_mixerGroupMusicTrack2) engine::Log::Error(std::string(LOG_TAG) + "mixerMusicTrack2 has not been set on SoundFacade", this);

    // Name lookups without allocation: sorted (name, index) pairs; a later entry of one name wins.
    auto fill = [](std::vector<Lookup>& lookup, auto& groups, auto nameOf) {
        lookup.clear();
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const std::string& n = nameOf(groups[i]);
            // A linear search, since the list is not sorted until it is complete. Names b, a, b
            // first give (b,0) and (a,1); the third entry then changes b's index to 2, and sorting
            // leaves (a,1), (b,2).
            auto it = std::find_if(lookup.begin(), lookup.end(), [&](const Lookup& l) { return l.name == n; });
            if (it != lookup.end()) it->index = i;
            else lookup.push_back(Lookup{n, i});
        }
        // FindLookup does a binary search and needs this order; anything that changes the lists
        // later has to sort again.
        std::sort(lookup.begin(), lookup.end(), [](const Lookup& a, const Lookup& b) { return a.name < b.name; });
    };
    fill(_musicLookup, _music, [](const SoundFacadeMusicInfo& m) -> const std::string& { return m.musicGroupName; });
    fill(_sfxLookup, _soundEffectGroups,
         [](const SoundFacadeSoundEffectInfo& s) -> const std::string& { return s.soundGroupName; });

    // Both tracks start silent, so the first cross-fade rises from the minimum.
    SetDb(MIXER_PARAM_VOL_MUSIC1, VOLUME_DB_MIN);
    SetDb(MIXER_PARAM_VOL_MUSIC2, VOLUME_DB_MIN);
    LoadData();
    // Set last, because OnUpdate uses the pools without a null check once this flag is true.
    _initialised = true;
}

namespace {
template <typename Lookups>
const typename Lookups::value_type* FindLookup(const Lookups& lookup, std::string_view id) {
    // lower_bound gives the first name not less than id, which may be a different name or the end,
    // hence the equality test after it. Comparing views avoids building a string for each lookup.
    auto it = std::lower_bound(lookup.begin(), lookup.end(), id,
                               [](const auto& l, std::string_view v) { return std::string_view(l.name) < v; });
    return it != lookup.end() && it->name == id ? &*it : nullptr;
}
}  // namespace

const SoundFacadeMusicInfo* SoundFacade::FindMusic(std::string_view id) const {
    const Lookup* l = FindLookup(_musicLookup, id);
    // The pointer leads into _music, and PlayMusic keeps it in _currentMusicGroup and compares it
    // by address. The list must therefore not be resized or reordered after Initialise.
    return l ? &_music[l->index] : nullptr;
}

const SoundFacadeSoundEffectInfo* SoundFacade::FindSfx(std::string_view id) const {
    const Lookup* l = FindLookup(_sfxLookup, id);
    return l ? &_soundEffectGroups[l->index] : nullptr;
}

float SoundFacade::_pRealTime() const { return RealTime(); }

void SoundFacade::OnUpdate() {
    if (!_initialised) return;
    // Fades are advanced here once per update from the elapsed time, so their length does not
    // depend on the frame rate.
    if (_isMusicFading) UpdateMusicFade();
    if (_isGameSfxFading) UpdateGameSFXFade();
    _oneShotPool->UpdateUsedElements();
    _loopingPool->UpdateUsedElements();
    // Works as a one-time request: the flag clears itself after the report is logged.
    if (_debugReportPoolStatus) {
        engine::Log::Info(_oneShotPool->ReportPools(), this);
        _debugReportPoolStatus = false;
    }
}

void SoundFacade::OnLateUpdate() {
    // Late updates are not held back by _initialised, so each pool is checked for existence here.
    if (_oneShotPool) _oneShotPool->LateUpdateUsedElements();
    if (_loopingPool) _loopingPool->LateUpdateUsedElements();
    FollowListener();
}

// ---------------------------------------------------------------------------
// 3. Saving and loading levels
// ---------------------------------------------------------------------------

void SoundFacade::SaveData() {
    // Awake creates all entries in one loop, so the first one stands for the rest.
    if (!_saveLevels || !_volumes[0]) return;
    // Keys carry the channel's number, so reordering eVolumeChannels would give saved levels to
    // other channels. Only the user's mute is stored; mutes asked for by requesters last no longer
    // than the running session.
    for (int n = 0; n < static_cast<int>(eVolumeChannels::NUM_CHANNELS); ++n) {
        const MixerGroupVolume& ch = *_volumes[static_cast<std::size_t>(n)];
        engine::PlayerPrefs::SetFloat(Key(PREFS_KEY_PREFIX_VOLUME, n), ch._volume);
        engine::PlayerPrefs::SetInt(Key(PREFS_KEY_PREFIX_MUTE, n), ch._userMute ? 1 : 0);
    }
}

void SoundFacade::LoadData() {
    if (!_saveLevels) return;
    for (int n = 0; n < static_cast<int>(eVolumeChannels::NUM_CHANNELS); ++n) {
        const auto channel = static_cast<eVolumeChannels>(n);
        MixerGroupVolume& ch = *_volumes[static_cast<std::size_t>(n)];
        const std::string muteKey = Key(PREFS_KEY_PREFIX_MUTE, n);
        // A missing key leaves the channel's default in place, so a first start, or a channel
        // added since the last save, needs no special case.
        if (engine::PlayerPrefs::HasKey(muteKey)) {
            // Written to the channel directly and then again through the static setter. The setter
            // does nothing without a mixer, and this way the saved value is kept in that case too;
            // with a mixer it also applies the level.
            ch._userMute = engine::PlayerPrefs::GetInt(muteKey) > 0;
            UserMuteChannel(channel, ch._userMute);
        }
        const std::string volumeKey = Key(PREFS_KEY_PREFIX_VOLUME, n);
        if (engine::PlayerPrefs::HasKey(volumeKey)) {
            const float stored = engine::PlayerPrefs::GetFloat(volumeKey, VOLUME_SCALAR_MAX);
            // A stored NaN or infinity becomes full level. A finite value outside the range is
            // clamped by SetVolumeLevel on the next line.
            ch._volume = std::isfinite(stored) ? stored : VOLUME_SCALAR_MAX;
            SetVolumeLevel(channel, ch._volume);
        }
    }
}

// ---------------------------------------------------------------------------
// 4. Music: cuts, cross-fades and fade-outs
// ---------------------------------------------------------------------------

void SoundFacade::PlayMusic(std::string_view soundGroupID, float crossFadeTime, bool allowRetrigger) {
    const SoundFacadeMusicInfo* group = FindMusic(soundGroupID);
    if (!group) {
        engine::Log::Error(std::string(LOG_TAG) + "No Music with Group ID Key: " + std::string(soundGroupID), this);
        return;
    }
    // Compares entries, not clips: asking for the current group again lets it play on, unless the
    // caller allows a restart.
    if (group == _currentMusicGroup && !allowRetrigger) return;
    if (!_asMusic1 || !_asMusic2) return;
    _currentMusicGroup = group;
    std::shared_ptr<engine::AudioClip> clip = group->GetClip();

    // Exactly zero means a hard cut. Handling it here also keeps a zero duration away from
    // UpdateMusicFade, which divides by it.
    if (crossFadeTime == 0.0f) {
        // The two tracks take turns. From NONE or TRACK2 the new clip goes to track 1, from TRACK1
        // to track 2, so the incoming clip is never loaded into the source that holds the current
        // one.
        const bool toTrack1 = _currentMusicState != eMusicState::TRACK1;
        engine::AudioSource* in = toTrack1 ? _asMusic1 : _asMusic2;
        engine::AudioSource* out = toTrack1 ? _asMusic2 : _asMusic1;
        in->clip(clip);
        // Two levels multiply: the source's volume carries the group's own loudness, while the
        // mixer parameter carries the cut or fade. That lets each group keep its balance whatever
        // the fade is doing.
        in->volume(group->volume);
        SetDb(toTrack1 ? MIXER_PARAM_VOL_MUSIC1 : MIXER_PARAM_VOL_MUSIC2, VOLUME_DB_MAX);
        SetDb(toTrack1 ? MIXER_PARAM_VOL_MUSIC2 : MIXER_PARAM_VOL_MUSIC1, VOLUME_DB_MIN);
        out->volume(0.0f);
        out->Stop();
        in->panStereo(group->pan);
        in->Play();
        _currentMusicState = toTrack1 ? eMusicState::TRACK1 : eMusicState::TRACK2;
        return;
    }

    // Reads the levels as they are now, so a fade that interrupts another goes on from there
    // without a jump. Example: A on track 1 is halfway through giving way to B on track 2 when C
    // is asked for. C takes over track 1 from A, and rises from the level A had reached, while B
    // falls from its own.
    _music1FadeStartDB = GetDb(MIXER_PARAM_VOL_MUSIC1);
    _music2FadeStartDB = GetDb(MIXER_PARAM_VOL_MUSIC2);
    _musicFadeStartTime = _pRealTime();
    _musicFadeDuration = crossFadeTime;
    const bool toTrack2 = _currentMusicState == eMusicState::TRACK1;
    engine::AudioSource* in = toTrack2 ? _asMusic2 : _asMusic1;
    // Names the track that is coming in, from the start of the fade on. UpdateMusicFade uses it to
    // tell which level rises and which falls.
    _currentMusicState = toTrack2 ? eMusicState::TRACK2 : eMusicState::TRACK1;
    in->clip(clip);
    in->panStereo(group->pan);
    in->volume(group->volume);
    in->Play();
    _isMusicFading = true;
}

void SoundFacade::UpdateMusicFade() {
    // The state picks the targets: the named track rises to the maximum and the other falls to the
    // minimum, or both fall when it is NONE. Interpolation runs in decibels from the levels stored
    // at the start, with one curve for rising and another for falling.
    const float t = _pRealTime() - _musicFadeStartTime;
    const float d = _musicFadeDuration;
    if (t / d < 1.0f) {
        const float rise = Easing::Ease(Easing::EaseType::EaseOutCircle, t, d, 0.0f, 1.0f);
        const float fall = Easing::Ease(Easing::EaseType::EaseInCircle, t, d, 0.0f, 1.0f);
        switch (_currentMusicState) {
            case eMusicState::TRACK1:
                SetDb(MIXER_PARAM_VOL_MUSIC1, Lerp01(_music1FadeStartDB, VOLUME_DB_MAX, rise));
                SetDb(MIXER_PARAM_VOL_MUSIC2, Lerp01(_music2FadeStartDB, VOLUME_DB_MIN, fall));
                break;
            case eMusicState::TRACK2:
                SetDb(MIXER_PARAM_VOL_MUSIC1, Lerp01(_music1FadeStartDB, VOLUME_DB_MIN, fall));
                SetDb(MIXER_PARAM_VOL_MUSIC2, Lerp01(_music2FadeStartDB, VOLUME_DB_MAX, rise));
                break;
            case eMusicState::NONE:
                SetDb(MIXER_PARAM_VOL_MUSIC1, Lerp01(_music1FadeStartDB, VOLUME_DB_MIN, fall));
                SetDb(MIXER_PARAM_VOL_MUSIC2, Lerp01(_music2FadeStartDB, VOLUME_DB_MIN, fall));
                break;
        }
        return;
    }
    // The last step before the end rarely lands on it: a fade of 1 s may see 0.98 and then 1.01.
    // So the final levels are set outright, and the track that is now silent is stopped so that it
    // does not play on unheard.
    switch (_currentMusicState) {
        case eMusicState::TRACK1:
            SetDb(MIXER_PARAM_VOL_MUSIC2, VOLUME_DB_MIN);
            SetDb(MIXER_PARAM_VOL_MUSIC1, VOLUME_DB_MAX);
            _asMusic2->Stop();
            break;
        case eMusicState::TRACK2:
            SetDb(MIXER_PARAM_VOL_MUSIC1, VOLUME_DB_MIN);
            SetDb(MIXER_PARAM_VOL_MUSIC2, VOLUME_DB_MAX);
            _asMusic1->Stop();
            break;
        case eMusicState::NONE:
            SetDb(MIXER_PARAM_VOL_MUSIC1, VOLUME_DB_MIN);
            SetDb(MIXER_PARAM_VOL_MUSIC2, VOLUME_DB_MIN);
            _asMusic1->Stop();
            _asMusic2->Stop();
            // From here on no group counts as current, so PlayMusic can start the same one again
            // without allowRetrigger.
            _currentMusicGroup = nullptr;
            break;
    }
    _isMusicFading = false;
}

void SoundFacade::FadeMusicOut(float fadeTime) {
    if (fadeTime != 0.0f) {
        // NONE makes UpdateMusicFade lower both tracks, which also covers a fade-out that begins
        // in the middle of a cross-fade. The sources play on until that fade ends and stops them.
        _currentMusicState = eMusicState::NONE;
        _isMusicFading = true;
        _musicFadeStartTime = _pRealTime();
        _musicFadeDuration = fadeTime;
        _music1FadeStartDB = GetDb(MIXER_PARAM_VOL_MUSIC1);
        _music2FadeStartDB = GetDb(MIXER_PARAM_VOL_MUSIC2);
        return;
    }
    for (engine::AudioSource* src : {_asMusic1, _asMusic2}) {
        // A fade time of zero may come before Initialise has created the sources.
        if (!src) continue;
        src->volume(0.0f);
        src->Stop();
    }
    SetDb(MIXER_PARAM_VOL_MUSIC1, VOLUME_DB_MIN);
    SetDb(MIXER_PARAM_VOL_MUSIC2, VOLUME_DB_MIN);
    _currentMusicGroup = nullptr;
    _currentMusicState = eMusicState::NONE;
}

// ---------------------------------------------------------------------------
// 5. The game sound-effect fade
// ---------------------------------------------------------------------------

void SoundFacade::FadeGameSFXOut(float fadeTime, bool resetFadeOnActiveSceneChange) {
    auto& changed = engine::SceneManager::activeSceneChanged();
    // Removing first keeps at most one subscription however often this is called. It also lets a
    // later call with false withdraw the scene-change reset that an earlier call asked for.
    changed.Remove(this, &SoundFacade::OnActiveSceneChanged);
    if (fadeTime != 0.0f) {
        _isGameSfxFading = true;
        _gameSfxFadeStartTime = _pRealTime();
        _gameSfxFadeDuration = fadeTime;
        // The fade writes only to the mixer parameter and leaves the channel's _volume and mutes
        // untouched; ResetGameSFXFade restores the level from them.
        _gameSfxFadeStartDB = GetDb(MIXER_PARAM_VOL_SFX_GAME);
    } else {
        SetDb(MIXER_PARAM_VOL_SFX_GAME, VOLUME_DB_MIN);
    }
    if (resetFadeOnActiveSceneChange) changed.Add(this, &SoundFacade::OnActiveSceneChanged);
}

void SoundFacade::UpdateGameSFXFade() {
    const float t = _pRealTime() - _gameSfxFadeStartTime;
    const float d = _gameSfxFadeDuration;
    // Follows the pattern of the music fade: elapsed time over duration, then an exact final level
    // once the ratio reaches 1. FadeGameSFXOut starts a fade only for a non-zero time, so d is not
    // zero here.
    if (t / d < 1.0f) {
        const float fall = Easing::Ease(Easing::EaseType::EaseInCircle, t, d, 0.0f, 1.0f);
        SetDb(MIXER_PARAM_VOL_SFX_GAME, Lerp01(_gameSfxFadeStartDB, VOLUME_DB_MIN, fall));
        return;
    }
    SetDb(MIXER_PARAM_VOL_SFX_GAME, VOLUME_DB_MIN);
    _isGameSfxFading = false;
}

void SoundFacade::OnActiveSceneChanged(engine::Scene, engine::Scene) {
    // Answers a single scene change: the handler takes itself off, and the next change leaves the
    // level alone unless another fade asks for a reset.
    engine::SceneManager::activeSceneChanged().Remove(this, &SoundFacade::OnActiveSceneChanged);
    ResetGameSFXFade();
}

void SoundFacade::ResetGameSFXFade() {
    // Repeated for callers that reset directly: a scene-change reset still waiting has nothing
    // left to do. Clearing the fading flag below stops UpdateGameSFXFade from lowering the
    // restored level again.
    engine::SceneManager::activeSceneChanged().Remove(this, &SoundFacade::OnActiveSceneChanged);
    _isGameSfxFading = false;
    // The channel's own level and mutes, not a flat 0 dB: a user-muted game channel stays muted.
    ApplyChannelVolume(eVolumeChannels::SFX_GAME);
}

// ---------------------------------------------------------------------------
// 6. Sound effects and the pools
// ---------------------------------------------------------------------------

engine::AudioSource* SoundFacade::PlaySFX(bool looping, std::string_view soundGroupID, const engine::Vector3& location,
                                          engine::Transform* followTarget, float delay,
                                          const DOnCompleted& onCompletedAction, std::string_view tagName,
                                          std::string_view spawnBehaviour) {
    // All the public play functions end up here. The group says what to play, the spawn behaviour
    // whether to take a new pool element or change one already in use, and looping which pool it
    // comes from. An unknown group or behaviour is logged and gives null, so callers must be ready
    // for a null source.
    const SoundFacadeSoundEffectInfo* group = FindSfx(soundGroupID);
    if (!group) {
        engine::Log::Error(std::string(LOG_TAG) + "No SFX with Group ID Key: " + std::string(soundGroupID), this);
        return nullptr;
    }
    SoundSpawnBehaviourBase* behaviour = SoundSpawnBehaviourBase::Find(spawnBehaviour);
    if (!behaviour) {
        engine::Log::Error(std::string(LOG_TAG) + "No spawn behaviour named: " + std::string(spawnBehaviour), this);
        return nullptr;
    }
    SoundFacadePool* pool = looping ? _loopingPool.get() : _oneShotPool.get();
    // Pools exist only after Initialise; a sound asked for earlier is dropped without a log entry.
    if (!pool) return nullptr;
    SoundFacadePooledElement* elem = nullptr;
    bool isModified = false;
    // CREATE_NEW takes a free element each time. MODIFY_THEN_CREATE_IF_NONE_EXIST first looks for
    // one of the same group and takes a free one only if there is none. ALWAYS_MODIFY takes no
    // free element, so it has no effect when the group has none in use. isModified tells LoadAudio
    // which of the two kinds it was given.
    switch (behaviour->_pCreationBehaviour()) {
        case SoundSpawnBehaviourBase::CREATION_BEHAVIOUR::CREATE_NEW:
            elem = pool->GetFreeElement(group->poolPriority);
            break;
        case SoundSpawnBehaviourBase::CREATION_BEHAVIOUR::MODIFY_THEN_CREATE_IF_NONE_EXIST:
            elem = pool->GetExistingElementByGroupName(soundGroupID);
            isModified = elem != nullptr;
            if (!elem) elem = pool->GetFreeElement(group->poolPriority);
            break;
        case SoundSpawnBehaviourBase::CREATION_BEHAVIOUR::ALWAYS_MODIFY:
            elem = pool->GetExistingElementByGroupName(soundGroupID);
            isModified = true;
            break;
        default:
            return nullptr;
    }
    if (!elem) {
        // Only a looping sound is reported; a one-shot that finds no element is dropped silently.
        if (looping) engine::Log::Error(std::string(LOG_TAG) + "No free elements!", this);
        return nullptr;
    }
    return elem->LoadAudio(*group, delay, pool->CompletionHandler(), onCompletedAction, tagName, behaviour, location,
                           followTarget, isModified, looping);
}

engine::AudioSource* SoundFacade::PlayOneShotSFX(std::string_view id, float delay, const DOnCompleted& cb,
                                                 std::string_view tag, std::string_view spawn) {
    // The overloads differ only in placement: no place passes the zero vector, a location passes
    // that point, and a follow target passes the zero vector with the transform.
    return PlaySFX(false, id, engine::Vector3::zero(), nullptr, delay, cb, tag, spawn);
}
engine::AudioSource* SoundFacade::PlayOneShotSFX(std::string_view id, const engine::Vector3& location, float delay,
                                                 const DOnCompleted& cb, std::string_view tag, std::string_view spawn) {
    return PlaySFX(false, id, location, nullptr, delay, cb, tag, spawn);
}
engine::AudioSource* SoundFacade::PlayOneShotSFX(std::string_view id, engine::Transform* followTarget, float delay,
                                                 const DOnCompleted& cb, std::string_view tag, std::string_view spawn) {
    return PlaySFX(false, id, engine::Vector3::zero(), followTarget, delay, cb, tag, spawn);
}
engine::AudioSource* SoundFacade::PlayLoopingSFX(std::string_view id, float delay, const DOnCompleted& cb,
                                                 std::string_view tag, std::string_view spawn) {
    return PlaySFX(true, id, engine::Vector3::zero(), nullptr, delay, cb, tag, spawn);
}
engine::AudioSource* SoundFacade::PlayLoopingSFX(std::string_view id, const engine::Vector3& location, float delay,
                                                 const DOnCompleted& cb, std::string_view tag, std::string_view spawn) {
    return PlaySFX(true, id, location, nullptr, delay, cb, tag, spawn);
}
engine::AudioSource* SoundFacade::PlayLoopingSFX(std::string_view id, engine::Transform* followTarget, float delay,
                                                 const DOnCompleted& cb, std::string_view tag, std::string_view spawn) {
    return PlaySFX(true, id, engine::Vector3::zero(), followTarget, delay, cb, tag, spawn);
}

void SoundFacade::StopAllLoopingAudio() {
    if (_loopingPool) _loopingPool->StopAll();
}
void SoundFacade::StopAllLoopingAudioByGroupName(std::string_view id) {
    if (_loopingPool) _loopingPool->StopAllByGroupName(id);
}
void SoundFacade::StopAllLoopingAudioByClipName(std::string_view clipName) {
    if (_loopingPool) _loopingPool->StopAllByClipName(clipName);
}
void SoundFacade::StopAllLoopingAudioByTag(std::string_view tagName) {
    if (_loopingPool) _loopingPool->StopAllByTag(tagName);
}
void SoundFacade::StopAllLoopingAudioByTrackedTransform(const engine::Transform* followTarget) {
    if (_loopingPool) _loopingPool->StopAllByTransform(followTarget);
}
void SoundFacade::StopLoopingAudioByAudioSource(engine::AudioSource* source) {
    // Works on the source alone, without going through the pool; a null or already destroyed
    // source is ignored.
    if (engine::IsAlive(source)) source->Stop();
}

engine::AudioSource* SoundFacade::GetPlayingAudioSourceByTag(std::string_view tagName) const {
    // Initialise creates both pools together, so testing one is enough. One-shots are searched
    // first and win when both pools hold a match.
    if (!_oneShotPool) return nullptr;
    if (auto* s = _oneShotPool->FindActiveAudioSourceByTag(tagName)) return s;
    return _loopingPool->FindActiveAudioSourceByTag(tagName);
}

engine::AudioSource* SoundFacade::GetPlayingAudioSourceByClipName(std::string_view clipName) const {
    if (!_oneShotPool) return nullptr;
    if (auto* s = _oneShotPool->FindActiveAudioSource(clipName)) return s;
    return _loopingPool->FindActiveAudioSource(clipName);
}

void SoundFacade::GetAllPlayingAudioSourcesByTag(std::string_view tagName, std::vector<engine::AudioSource*>& list) const {
    list.clear();
    if (!_oneShotPool) return;
    _oneShotPool->FindActiveAudioSourcesByTag(tagName, list, false);
    _loopingPool->FindActiveAudioSourcesByTag(tagName, list, false);
}

void SoundFacade::GetAllPlayingAudioSourcesByClipName(std::string_view clipName,
                                                      std::vector<engine::AudioSource*>& list) const {
    list.clear();
    if (!_oneShotPool) return;
    // Looping matches are gathered in a list of their own and appended, so the one-shot results
    // come first and do not depend on how the pool call treats a list that already has entries.
    std::vector<engine::AudioSource*> looping;
    _oneShotPool->FindActiveAudioSources(clipName, list);
    _loopingPool->FindActiveAudioSources(clipName, looping);
    list.insert(list.end(), looping.begin(), looping.end());
}

// ---------------------------------------------------------------------------
// 7. The listener
// ---------------------------------------------------------------------------

void SoundFacade::FollowListener() {
    engine::Transform* target = FollowSlot().get();
    // When the target is gone the listener keeps its last position and rotation, until another
    // transform is set.
    if (!target || !engine::IsAlive(_listener)) return;
    engine::Transform* t = _listener->transform();
    t->position(target->position());
    t->rotation(target->rotation());
}

engine::Coroutine SoundFacade::FrameEndListener() {
    for (;;) {
        // Follows once more at the end of the frame, after the pass in OnLateUpdate, so a target
        // moved later in the same frame does not leave the listener behind. The wait also gives
        // control back on every round of the endless loop.
        co_await engine::WaitForEndOfFrame();
        FollowListener();
    }
}

}  // namespace TrelkEngine
