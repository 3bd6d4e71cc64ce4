#include "content/sound/GameSounds.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "content/sound/GameSoundCues.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/object/Find.h"
#include "engine/object/Script.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "shell/sound/SoundFacade.h"

namespace content::GameSounds {

namespace {

using TrelkEngine::SoundFacade;
using TrelkEngine::SoundFacadeMusicInfo;
using TrelkEngine::SoundFacadeSoundEffectInfo;

constexpr const char* LOG_TAG = "[GameSounds] ";

// Tuning: levels of the groups (linear, 0..1) and how many effects may play at once.
constexpr float kMusicVolume = 0.6f;
constexpr float kEffectVolume = 0.9f;
constexpr float kDoorVolume = 0.7f;
constexpr int kOneShotPlayers = 32;
constexpr int kLoopingPlayers = 16;

constexpr const char* kMusicFrontEndFile = "MusicFrontEnd.ogg";
constexpr const char* kMusicLevelFile = "MusicLevel.ogg";

// Where a sound file is, under the given streaming-assets folder.
std::string FindIn(const std::string& streamingAssets, const std::string& fileName) {
    const std::string installed = streamingAssets + "/Sounds/" + fileName;
    if (std::filesystem::exists(installed)) return installed;
#ifdef KELVO_BUILD_SOUNDS_DIR
    // Programs run from the build tree (tests, benchmarks) use the generated folder.
    const std::string built = std::string(KELVO_BUILD_SOUNDS_DIR) + "/" + fileName;
    if (std::filesystem::exists(built)) return built;
#endif
    return installed;
}

std::string Find(const std::string& fileName) { return FindIn(engine::Application::streamingAssetsPath(), fileName); }

constexpr const char* kButtonClickFile = "ButtonClick.wav";
constexpr const char* kDoorSlideFile = "DoorSlide.wav";
constexpr const char* kGrabFile = "Grab.wav";
constexpr const char* kSlingshotLaunchFile = "SlingshotLaunch.wav";
constexpr const char* kPopupChimeFile = "PopupChime.wav";
constexpr const char* kUITapFile = "UITap.wav";
constexpr const char* kLeverPullFile = "LeverPull.wav";
constexpr const char* kReceiverPowerUpFile = "ReceiverPowerUp.wav";

std::string AssetName(const std::string& fileName) {
    return "Sounds/" + std::filesystem::path(fileName).stem().string();
}

// The files opened by loader threads ahead of the sound facade: each is read,
// checked and set decoding there; Clip turns a result into the clip (or logs its
// refusal) on the main thread, the first time it asks for that file, waiting
// only for the loader that has it. Each music file has a loader of its own (their
// headers take the longest, and their samples decode on threads of their own);
// the short effects are split between two loaders, which decode them themselves.
struct EarlyLoader {
    std::vector<std::string> files;
    bool decodeHere = false;
    std::thread thread;
    std::vector<std::pair<std::string, engine::AudioClip::PreparedPtr>> prepared;  // written by `thread` only
};

struct EarlyLoads {
    std::vector<std::unique_ptr<EarlyLoader>> loaders;
    ~EarlyLoads() {
        for (auto& l : loaders)
            if (l->thread.joinable()) l->thread.join();
    }
};

EarlyLoads& Early() {
    static EarlyLoads e;
    return e;
}

engine::AudioClip::PreparedPtr TakeEarly(const std::string& fileName) {
    for (auto& l : Early().loaders) {
        if (std::find(l->files.begin(), l->files.end(), fileName) == l->files.end()) continue;
        if (l->thread.joinable()) l->thread.join();
        for (auto& [file, prepared] : l->prepared)
            if (file == fileName && prepared) return std::move(prepared);
    }
    return nullptr;
}

SoundFacadeSoundEffectInfo Effect(const char* name, const char* file, std::shared_ptr<engine::AudioMixerGroup> group,
                                  int priority, float volume) {
    SoundFacadeSoundEffectInfo e;
    e.soundGroupName = name;
    if (auto clip = Clip(file)) e.audioClips.push_back(std::move(clip));
    e.mixer = std::move(group);
    e.poolPriority = priority;
    e.volume = volume;
    return e;
}

SoundFacadeMusicInfo Music(const char* name, const char* file) {
    SoundFacadeMusicInfo m;
    m.musicGroupName = name;
    Clip(file);  // registers the asset the path names
    m.resourceLoadedAudioClips = {std::string("Sounds/") + std::filesystem::path(file).stem().string()};
    m.volume = kMusicVolume;
    return m;
}

engine::GameObject* BuildSoundFacade() {
    auto* go = engine::GameObject::Create(kTemplateName);
    auto* f = go->AddComponent<SoundFacade>();
    auto mixer = engine::AudioMixer::Create("ProjectMixer");
    auto music = mixer->AddGroup("Music");
    auto music1 = mixer->AddGroup("Music1", music);
    auto music2 = mixer->AddGroup("Music2", music);
    auto sfx = mixer->AddGroup("SFX");
    auto gui = mixer->AddGroup("GUI", sfx);
    auto game = mixer->AddGroup("Game", sfx);
    mixer->ExposeVolume(SoundFacade::MIXER_PARAM_VOL_MASTER, mixer->master());
    mixer->ExposeVolume(SoundFacade::MIXER_PARAM_VOL_MUSIC_MASTER, music);
    mixer->ExposeVolume(SoundFacade::MIXER_PARAM_VOL_MUSIC1, music1);
    mixer->ExposeVolume(SoundFacade::MIXER_PARAM_VOL_MUSIC2, music2);
    mixer->ExposeVolume(SoundFacade::MIXER_PARAM_VOL_SFX_MASTER, sfx);
    mixer->ExposeVolume(SoundFacade::MIXER_PARAM_VOL_SFX_GUI, gui);
    mixer->ExposeVolume(SoundFacade::MIXER_PARAM_VOL_SFX_GAME, game);

    f->_saveLevels = true;
    f->_mixerProject = mixer;
    f->_mixerGroupMusicTrack1 = music1;
    f->_mixerGroupMusicTrack2 = music2;
    f->_oneShotPoolSize = kOneShotPlayers;
    f->_loopingPoolSize = kLoopingPlayers;
    f->_music = {Music(kMusicFrontEnd, kMusicFrontEndFile), Music(kMusicLevel, kMusicLevelFile)};
    // Interface sounds outrank game sounds when the pool runs out.
    f->_soundEffectGroups = {
        Effect(kButtonClick, kButtonClickFile, game, 1, kEffectVolume),
        Effect(kDoorSlide, kDoorSlideFile, game, 1, kDoorVolume),
        Effect(kGrab, kGrabFile, game, 0, kEffectVolume),
        Effect(kSlingshotLaunch, kSlingshotLaunchFile, game, 1, kEffectVolume),
        Effect(kPopupChime, kPopupChimeFile, gui, 2, kEffectVolume),
        Effect(kUITap, kUITapFile, gui, 2, kEffectVolume),
        Effect(kLeverPull, kLeverPullFile, game, 1, kEffectVolume),
        Effect(kReceiverPowerUp, kReceiverPowerUpFile, game, 1, kEffectVolume),
    };
    go->AddComponent<GameSoundCues>();
    return go;
}

// Starts a music group as soon as the sound facade has initialised and the
// sound device is open (a headless run opens it on a thread of its own).
class MusicStarter : public engine::Script {
public:
    std::string _group;
    float _crossFade = 0.0f;

protected:
    void OnUpdate() override {
        SoundFacade* f = SoundFacade::_pInstance();
        if (!f || !f->_pInitialised() || !engine::AudioSystem::deviceReady()) return;
        f->PlayMusic(_group, _crossFade);
        engine::Object::Destroy(gameObject());
    }
};

}  // namespace

void RegisterTemplates() { engine::Resources::RegisterTemplate(kTemplateName, BuildSoundFacade); }

void OpenSoundsEarly() {
    EarlyLoads& e = Early();
    if (!e.loaders.empty()) return;
    const std::string& streamingAssets = engine::Application::streamingAssetsPath();
    // Every file the sound facade opens: each music file alone, the effects in two halves.
    const std::vector<std::vector<std::string>> groups = {
        {kMusicFrontEndFile},
        {kMusicLevelFile},
        {kButtonClickFile, kDoorSlideFile, kGrabFile, kSlingshotLaunchFile},
        {kPopupChimeFile, kUITapFile, kLeverPullFile, kReceiverPowerUpFile}};
    for (const auto& files : groups) {
        auto loader = std::make_unique<EarlyLoader>();
        loader->files = files;
        loader->decodeHere = loader->files.size() > 1;
        EarlyLoader* l = loader.get();
        try {
            l->thread = std::thread([l, streamingAssets] {
                try {
                    for (const std::string& file : l->files) {
                        const std::string path = FindIn(streamingAssets, file);
                        // Files that are not there are left to Clip, which reports them.
                        if (!std::filesystem::exists(path)) continue;
                        l->prepared.emplace_back(file, engine::AudioClip::Prepare(path, AssetName(file), l->decodeHere));
                    }
                } catch (...) {
                    // What was not prepared is opened by Clip as before.
                }
            });
        } catch (const std::system_error&) {
            continue;  // no thread to be had: the sound facade opens these files itself
        }
        e.loaders.push_back(std::move(loader));
    }
}

void DropEarlySounds() {
    EarlyLoads& e = Early();
    for (auto& l : e.loaders)
        if (l->thread.joinable()) l->thread.join();
    e.loaders.clear();  // what nobody took joins its decode here
}

void PlaceSoundFacade() {
    if (SoundFacade::_pExists() || engine::FindObjectOfType<SoundFacade>(true)) return;
    if (auto* t = engine::Resources::LoadTemplate(kTemplateName)) engine::Instantiate(t);
}

std::shared_ptr<engine::AudioClip> Clip(const std::string& fileName) {
    const std::string asset = AssetName(fileName);
    if (auto clip = engine::Resources::LoadAssetAs<engine::AudioClip>(asset)) return clip;
    // Decoded in the background: the music alone would hold the start-up back.
    auto prepared = TakeEarly(fileName);
    auto clip = prepared ? engine::AudioClip::FromPrepared(std::move(prepared))
                         : engine::AudioClip::FromFileInBackground(Find(fileName), asset);
    if (!clip) {
        engine::Log::Error(std::string(LOG_TAG) + "The sound " + fileName + " is missing; it stays silent");
        return nullptr;
    }
    engine::Resources::RegisterAsset(asset, clip);
    return clip;
}

bool Play(std::string_view effect) {
    SoundFacade* f = SoundFacade::_pInstance();
    return f && f->PlayOneShotSFX(effect) != nullptr;
}

bool PlayAt(std::string_view effect, const engine::Vector3& position) {
    SoundFacade* f = SoundFacade::_pInstance();
    return f && f->PlayOneShotSFX(effect, position) != nullptr;
}

engine::GameObject* PlaceMusic(const char* musicGroup, float crossFade) {
    auto* go = engine::GameObject::Create(std::string("Music ") + musicGroup);
    auto* m = go->AddComponent<MusicStarter>();
    m->_group = musicGroup;
    m->_crossFade = crossFade;
    return go;
}

}  // namespace content::GameSounds
